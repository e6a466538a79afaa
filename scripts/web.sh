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

PREFIX=$(bash scripts/web-deps.sh | tail -1)
export TW_WEB_PREFIX="$PREFIX"
# The JS optimiser needs Debian's acorn, which a node from elsewhere does not see by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

BUILD=build/web
bash scripts/web-fonts.sh "$BUILD/fonts"
# Small code over fast code: the download is the page's cost; a frame's work is well under a
# millisecond either way.
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DTW_WERROR=ON -DTW_WEB_PREFIX="$PREFIX" \
  > "$BUILD.configure.log" || { cat "$BUILD.configure.log"; exit 1; }
cmake --build "$BUILD" --target tidewhirl
SITE="$BUILD/site"
# The service worker's version and file list (the page then works from any static host, offline too).
node web/site.mjs "$SITE"
echo "web: page in $SITE ($(du -sh "$SITE" | cut -f1))"
[ "$BUILD_ONLY" -eq 1 ] && exit 0
exec node web/serve.mjs "$SITE" "${PORT:-8080}"
