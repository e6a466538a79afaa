#!/usr/bin/env bash
# Runs the island checks headless on one fresh data directory: the first script builds and
# upgrades, the second runs after a restart on the same profile and save file.
set -euo pipefail
bin=$1 checks=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --seed 1 --data-dir "$dir" --script "$checks/island_build.txt"
test -s "$dir/build_SaveData/buildData.text"
"$bin" --headless --seed 1 --data-dir "$dir" --script "$checks/island_restart.txt"
