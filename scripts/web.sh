#!/usr/bin/env bash
# Builds the game for the browser and serves it on localhost.
#   bash scripts/web.sh               install what is needed, build, serve (prints the address)
#   bash scripts/web.sh --build-only  the same without serving
#   PORT=9000 bash scripts/web.sh     serve on another port
# The WebAssembly libraries are built once into a cache outside the tree (see scripts/web-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_ONLY=0
for a in "$@"; do
  case "$a" in
    --build-only) BUILD_ONLY=1 ;;
    *) echo "usage: bash scripts/web.sh [--build-only]" >&2; exit 2 ;;
  esac
done

BUILD=build/web
# One build at a time in this tree's build folder (web-deps.sh takes its own turn on the libraries).
mkdir -p build
exec 8> "$BUILD.lock"
if ! flock -n 8; then
  echo "web: another build is using $BUILD; waiting for it" >&2
  flock 8
fi

PREFIX=$(bash scripts/web-deps.sh 8>&- | tail -1)
export TW_WEB_PREFIX="$PREFIX"
# The JS optimiser needs Debian's acorn, which a node from elsewhere does not see by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

bash scripts/web-fonts.sh "$BUILD/fonts"
# Small code over fast code: the download is the page's cost; a frame's work is well under a
# millisecond either way.
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DTW_WERROR=ON -DTW_WEB_PREFIX="$PREFIX" \
  > "$BUILD.configure.log" || { cat "$BUILD.configure.log"; exit 1; }
cmake --build "$BUILD" --target tidewhirl tw_icons
# The app icons, drawn by the game's art code.
mkdir -p "$BUILD/module/icons"
# (This emscripten's loader would take node's own fetch for a browser's; without it, it reads the file.)
node --no-experimental-fetch "$BUILD/tw_icons.js" "$BUILD/module/icons"
# The served site: hashed names, the manifest, the service worker, compressed copies.
SITE="$BUILD/site"
node web/site.mjs "$BUILD/module" "$BUILD/fonts-lazy" "$SITE"
echo "web: page in $SITE ($(du -sh "$SITE" | cut -f1))"
[ "$BUILD_ONLY" -eq 1 ] && exit 0
exec 8>&-
exec node web/serve.mjs "$SITE" "${PORT:-8080}"
