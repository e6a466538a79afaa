#!/usr/bin/env bash
# Prepares everything the WebAssembly build needs, from Debian's packages only:
#   - the emscripten toolchain, node's acorn (for the JS optimiser), chromium and firefox-esr with a
#     virtual display (browser test), fonttools (font subsetting);
#   - the C libraries the game links (SDL2, SDL2_mixer, FreeType, HarfBuzz, FriBidi, Bullet, SQLite),
#     built for WebAssembly from Debian's own source packages;
#   - the header-only libraries, copied include dir by include dir into a staging prefix.
# Everything lands in a cache outside the build tree (TIDEWHIRL_WEB_CACHE, default
# ~/.cache/tidewhirl-web), stamped by source version, so a second run only checks the stamps.
# Safe to run again, also two at once (they take turns on the cache). Prints the prefix on its last
# line.
set -euo pipefail

CACHE="${TIDEWHIRL_WEB_CACHE:-$HOME/.cache/tidewhirl-web}"
PREFIX="$CACHE/prefix"
SRC="$CACHE/src"
WORK="$CACHE/build"
STAMPS="$CACHE/stamps"
JOBS="${TW_WEB_JOBS:-$(nproc)}"
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$SRC" "$WORK" "$STAMPS"

# One run at a time on the cache: a second build waits here until the first has finished with it
# (the lock goes with this process, however it ends).
exec 9> "$CACHE/lock"
if ! flock -n 9; then
  echo "web-deps: another build is using $CACHE; waiting for it" >&2
  flock 9
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

log() { echo "web-deps: $*"; }

# --- Debian packages --------------------------------------------------------------------------
PACKAGES=(emscripten node-acorn chromium firefox-esr xvfb xauth fonttools dpkg-dev tcl cmake ninja-build make xz-utils gzip
  fonts-noto-core fonts-noto-cjk fonts-unifont libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libcli11-dev libstb-dev)
# The page's server and the browser test's client run on node (any node; Debian's when there is none).
command -v node > /dev/null || PACKAGES+=(nodejs)
command -v npm > /dev/null || PACKAGES+=(npm)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The JS optimiser needs acorn; a node that is not Debian's does not look in Debian's module dir.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- deb-src entry for the archive this machine already uses -----------------------------------
have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if ! have_deb_src; then
  log "adding deb-src entries that mirror the machine's Debian sources"
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Only Debian's own archive: other vendors' lists carry no sources we want.
    grep -qE 'debian-archive-keyring|deb\.debian\.org|snapshot\.debian\.org' "$f" || continue
    sed -E 's/^Types:.*$/Types: deb-src/' "$f" >> "$tmp"
    echo >> "$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | grep -E 'debian' |
      sed -E 's/^deb[[:space:]]/deb-src /' > "$tmp.list" || true
  fi
  [ -s "$tmp" ] && $SUDO cp "$tmp" /etc/apt/sources.list.d/tidewhirl-deb-src.sources
  [ -s "$tmp.list" ] 2>/dev/null && $SUDO cp "$tmp.list" /etc/apt/sources.list.d/tidewhirl-deb-src.list
  rm -f "$tmp" "$tmp.list"
  $SUDO apt-get update -qq
fi

# --- sources ----------------------------------------------------------------------------------
# Unpacks Debian's source package $1 (with Debian's patches) under $SRC; sets SRCDIR and SRCVER.
fetch() {
  local pkg=$1
  SRCVER=$(apt-cache showsrc "$pkg" | awk '/^Version:/{print $2; exit}')
  [ -n "$SRCVER" ] || { echo "web-deps: no source package '$pkg'" >&2; exit 1; }
  local upstream=${SRCVER#*:}
  upstream=${upstream%-*}
  SRCDIR=$(ls -d "$SRC/$pkg/"*"-$upstream" 2>/dev/null | head -1 || true)
  if [ -z "$SRCDIR" ] || [ ! -f "$SRC/$pkg/.done-$SRCVER" ]; then
    log "fetching the source of $pkg $SRCVER"
    rm -rf "$SRC/$pkg"
    mkdir -p "$SRC/$pkg"
    (cd "$SRC/$pkg" && apt-get source -qq "$pkg=$SRCVER" > /dev/null)
    SRCDIR=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
    touch "$SRC/$pkg/.done-$SRCVER"
  fi
}

# The game runs threads (the advert network's stand-in and its hand-offs), so every library is built
# for shared memory: objects without it cannot be linked into a threaded module.
EMFLAGS="-O2 -pthread"
FLAVOUR="pthread"
stamped() { [ -f "$STAMPS/$1-$SRCVER-$FLAVOUR" ]; }
stamp() { rm -f "$STAMPS/$1"-*; touch "$STAMPS/$1-$SRCVER-$FLAVOUR"; }

CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_C_FLAGS="$EMFLAGS"
  -DCMAKE_CXX_FLAGS="$EMFLAGS" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)

cmake_build() {
  local name=$1
  shift
  local dir="$WORK/$name"
  rm -rf "$dir"
  emcmake cmake -S "$SRCDIR" -B "$dir" "${CMAKE_COMMON[@]}" "$@" > "$WORK/$name.configure.log" 2>&1 ||
    { tail -40 "$WORK/$name.configure.log"; exit 1; }
  cmake --build "$dir" -j"$JOBS" > "$WORK/$name.build.log" 2>&1 || { tail -40 "$WORK/$name.build.log"; exit 1; }
  cmake --install "$dir" > "$WORK/$name.install.log" 2>&1 || { tail -40 "$WORK/$name.install.log"; exit 1; }
}

build_sdl2() {
  fetch libsdl2
  stamped sdl2 && return
  log "building SDL2 $SRCVER"
  cmake_build sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  stamp sdl2
}

build_mixer() {
  fetch libsdl2-mixer
  stamped mixer && return
  log "building SDL2_mixer $SRCVER (no codecs: the game's clips are made in code)"
  cmake_build mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_INSTALL=ON -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  stamp mixer
}

build_freetype() {
  fetch freetype
  stamped freetype && return
  log "building FreeType $SRCVER"
  cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  stamp freetype
}

build_harfbuzz() {
  fetch harfbuzz
  stamped harfbuzz && return
  log "building HarfBuzz $SRCVER"
  # The single-file build: one translation unit, FreeType font functions on.
  local out="$WORK/harfbuzz"
  rm -rf "$out"
  mkdir -p "$out" "$PREFIX/include/harfbuzz"
  em++ -std=c++11 $EMFLAGS -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$PREFIX/include/freetype2" \
    -c "$SRCDIR/src/harfbuzz.cc" -o "$out/harfbuzz.o"
  emar rcs "$PREFIX/lib/libharfbuzz.a" "$out/harfbuzz.o"
  cp "$SRCDIR"/src/hb.h "$SRCDIR"/src/hb-*.h "$PREFIX/include/harfbuzz/"
  stamp harfbuzz
}

build_fribidi() {
  fetch fribidi
  stamped fribidi && return
  log "building FriBidi $SRCVER"
  local out="$WORK/fribidi"
  rm -rf "$out"
  mkdir -p "$out"
  # The Unicode tables are generated by small host programs; build those with the host compiler,
  # then compile the library itself for WebAssembly.
  (cd "$out" && cp -r "$SRCDIR"/. src && cd src &&
    ./configure --disable-shared --enable-static --disable-docs > "$out/host.log" 2>&1 &&
    make -C gen.tab > "$out/gen.log" 2>&1 && make -C lib fribidi-unicode-version.h fribidi-config.h \
      >> "$out/gen.log" 2>&1 || true)
  local lib="$out/src/lib"
  ls "$lib"/*.tab.i > /dev/null || { echo "web-deps: fribidi tables were not generated" >&2; exit 1; }
  local objs=()
  for c in "$lib"/fribidi*.c; do
    emcc $EMFLAGS -w -DHAVE_CONFIG_H -DFRIBIDI_LIB_STATIC -I"$out/src" -I"$lib" -c "$c" -o "$out/$(basename "$c" .c).o"
    objs+=("$out/$(basename "$c" .c).o")
  done
  rm -f "$PREFIX/lib/libfribidi.a"
  emar rcs "$PREFIX/lib/libfribidi.a" "${objs[@]}"
  mkdir -p "$PREFIX/include/fribidi"
  cp "$lib"/fribidi*.h "$PREFIX/include/fribidi/"
  stamp fribidi
}

build_bullet() {
  fetch bullet
  stamped bullet && return
  log "building Bullet $SRCVER (collision and linear math only)"
  cmake_build bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_DOUBLE_PRECISION=OFF
  stamp bullet
}

build_sqlite() {
  fetch sqlite3
  stamped sqlite && return
  log "building SQLite $SRCVER"
  local out="$WORK/sqlite"
  rm -rf "$out"
  mkdir -p "$out"
  # The amalgamation is generated by the host build (needs tclsh); then compiled once for the web.
  (cd "$out" && "$SRCDIR/configure" --disable-tcl > "$out/host.log" 2>&1 && make sqlite3.c > "$out/gen.log" 2>&1) ||
    { tail -30 "$out/gen.log" "$out/host.log"; exit 1; }
  # One thread, no extension loading; the browser file system has no shared memory for WAL, so
  # keep WAL's index in heap memory (exclusive locking is what the single page needs anyway).
  emcc $EMFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$PREFIX/include/" 2> /dev/null || cp "$out/sqlite3.h" "$PREFIX/include/"
  stamp sqlite
}

# Header-only libraries: copy just their include dirs from Debian's packages.
# Restaged only when a package changes, and with the files' own times, so builds see no change.
stage_headers() {
  local inc="$PREFIX/include"
  local versions
  versions=$(dpkg-query -W -f='${Package}=${Version} ' libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev \
    libcli11-dev libstb-dev | md5sum | cut -c1-16)
  [ -f "$STAMPS/headers-$versions" ] && return
  for d in glm nlohmann spdlog fmt CLI stb; do
    rm -rf "${inc:?}/$d"
    cp -a "/usr/include/$d" "$inc/$d"
  done
  rm -f "$STAMPS"/headers-*
  touch "$STAMPS/headers-$versions"
  # Debian's spdlog is configured for an external, compiled fmt; the web build uses both as
  # header-only libraries, so the tweak that forces a compiled fmt library stays as it is and the
  # build defines FMT_HEADER_ONLY.
}

if ! command -v emcc > /dev/null; then
  echo "web-deps: emcc not found after installing emscripten" >&2
  exit 1
fi

# Builds that do not depend on each other run side by side; arguments pick some of them (sdl, text,
# fribidi, bullet, sqlite), by default all.
ONLY=("$@")
[ ${#ONLY[@]} -gt 0 ] || ONLY=(sdl text fribidi bullet sqlite)
pids=()
for part in "${ONLY[@]}"; do
  case "$part" in
    sdl) (build_sdl2 && build_mixer) & ;;
    text) (build_freetype && build_harfbuzz) & ;;
    fribidi) build_fribidi & ;;
    bullet) build_bullet & ;;
    sqlite) build_sqlite & ;;
    *) echo "web-deps: unknown part '$part'" >&2; exit 2 ;;
  esac
  pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || { echo "web-deps: a library failed to build (logs in $WORK)" >&2; exit 1; }
stage_headers

log "ready"
echo "$PREFIX"
