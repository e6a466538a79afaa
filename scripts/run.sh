#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target tidewhirl
exec ./build/release/tidewhirl "$@"
