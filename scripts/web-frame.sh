#!/usr/bin/env bash
# The game's own milliseconds a frame in the browser at device scales 1, 2 and 3 (home and a Classic
# match), read from the page by tests/web/frame-bench.mjs in the system's headless Chromium. Builds
# the page first (bash scripts/web.sh --build-only). Prints the figures; it is no test of speed.
#   bash scripts/web-frame.sh [--scales 1,2,3] [--seconds 6]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node tests/web/frame-bench.mjs --site build/web/site "$@"
