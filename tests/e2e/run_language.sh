#!/usr/bin/env bash
# The language pick across a restart, headless on one fresh data directory: the first run starts on
# a traditional Chinese device and picks Arabic; the second starts on a simplified Chinese device.
set -euo pipefail
bin=$1 checks=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --seed 1 --data-dir "$dir" --lang ChineseTw --script "$checks/language_pick.txt"
"$bin" --headless --seed 1 --data-dir "$dir" --lang Chinese --script "$checks/language_restart.txt"
