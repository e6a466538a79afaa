#!/usr/bin/env bash
# The browser test: builds the web page (bash scripts/web.sh --build-only, which first installs what
# the web build and this test need, as scripts/install-deps.sh does for the desktop) and plays it
# (tests/web/play.mjs) in the system's Chromium, headless under phone emulation by touch, and in
# the system's Firefox, windowed under a virtual display by mouse. Screenshots and a report per
# browser (frame rate, bytes moved on a first and a second visit) go to build/web/browser-test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only
# puppeteer-core drives the system's browsers; it never downloads a browser of its own.
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
OUT=build/web/browser-test
passed=0
failed=0
# Each browser's play-through is one test (it stops at its first failed step).
if node tests/web/play.mjs --site build/web/site --out "$OUT/chromium"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
if xvfb-run -a -s "-screen 0 1280x1024x24" node tests/web/play.mjs --browser firefox --site build/web/site \
  --out "$OUT/firefox"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
echo "web-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
