#!/usr/bin/env bash
# The browser test: builds the web page (bash scripts/web.sh --build-only) and plays it by touch in
# the system's headless Chromium under phone emulation (tests/web/play.mjs). Runs only where
# Chromium, emscripten and node are installed; otherwise it says so and succeeds, as a skip.
# Screenshots and the report (frame rate, download size) go to build/web/browser-test.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
command -v chromium > /dev/null || missing+=(chromium)
command -v emcc > /dev/null || missing+=(emscripten)
command -v node > /dev/null || missing+=(node)
command -v npm > /dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-test: SKIPPED, the browser test needs ${missing[*]} (install with: bash scripts/web-deps.sh)"
  exit 0
fi
bash scripts/web.sh --build-only
# puppeteer-core drives the system's Chromium; it never downloads a browser of its own.
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node tests/web/play.mjs --site build/web/site --out build/web/browser-test
# The whole browser play-through is one test (it stops at its first failed step, exit code 1).
echo "web-test: 1 passed, 0 failed"
