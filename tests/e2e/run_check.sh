#!/usr/bin/env bash
# Runs the game headless on a fresh data directory with a check script; with "twice", runs it a
# second time and requires the same output (the same seed gives the same run).
set -euo pipefail
bin=$1 script=$2 seed=$3 mode=${4:-once}
shift 4 || shift $#
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --seed "$seed" --data-dir "$dir/a" --script "$script" "$@" >"$dir/a.out"
cat "$dir/a.out"
if [ "$mode" = twice ]; then
  "$bin" --headless --seed "$seed" --data-dir "$dir/b" --script "$script" "$@" >"$dir/b.out"
  diff "$dir/a.out" "$dir/b.out"
  echo "same output for seed $seed"
fi
