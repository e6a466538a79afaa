#!/usr/bin/env bash
# The skin shop across a restart, headless on one fresh data directory.
set -euo pipefail
bin=$1 checks=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --seed 5 --data-dir "$dir" --script "$checks/skins.txt"
"$bin" --headless --seed 5 --data-dir "$dir" --script "$checks/skins_restart.txt"
