#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors, and runs every test: the headless ones,
# then the window tests under a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
export SDL_AUDIODRIVER=dummy
ctest --preset ci --label-exclude gui
if ctest --test-dir build/ci -N -L gui | grep -q "Total Tests: [1-9]"; then
  xvfb-run -a -s "-screen 0 720x1280x24" ctest --preset ci --label-regex gui
fi
# The web build played in headless Chromium, where Chromium and the web toolchain are installed
# (it says so plainly when it skips).
bash scripts/web-test.sh
