#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors, and runs every test: the headless ones,
# then the window tests under a virtual display. Where clang is installed the code is also built
# with it (the web build's compiler, which rejects some code GCC takes) and the headless tests run
# on that build too; the window tests only once, as they exercise the same code on the same driver.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The layers first: an include against them fails the run before any build.
python3 scripts/check-layers.py
cmake --preset ci
cmake --build --preset ci
export SDL_AUDIODRIVER=dummy
ctest --preset ci --label-exclude gui
if ctest --test-dir build/ci -N -L gui | grep -q "Total Tests: [1-9]"; then
  xvfb-run -a -s "-screen 0 720x1280x24" ctest --preset ci --label-regex gui
fi
if command -v clang++ >/dev/null 2>&1; then
  cmake --preset clang
  cmake --build --preset clang
  ctest --preset clang --label-exclude gui
else
  echo "clang++ not installed: the clang build is skipped"
fi
# The web build played in Chromium and Firefox; it installs the web toolchain and the browsers
# itself, and builds the WebAssembly libraries once into a cache outside the tree.
bash scripts/web-test.sh
