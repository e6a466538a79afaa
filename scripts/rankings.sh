#!/usr/bin/env bash
# Plays, through the boot and home screens, one headless autopilot Classic match for each of seeds
# 1..N and prints its final ranking, whirlpools and match values. The same build gives the same
# lines; compare two builds' output to check that a change leaves matches as they were:
#   scripts/rankings.sh build/release/tidewhirl 20 > after.txt
# A third argument passes the match rules (--rules): `original` plays the match as first designed.
#   scripts/rankings.sh build/release/tidewhirl 20 original
set -euo pipefail
bin=${1:-build/release/tidewhirl}
count=${2:-20}
rules=${3:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args=()
[ -n "$rules" ] && args=(--rules "$rules")
printf 'wait 4\nset mode Classic\nload Main\nwait 126\nvalue ranking\nvalue whirlpools\nvalue match\nquit\n' >"$dir/match.txt"
for seed in $(seq 1 "$count"); do
  out=$("$bin" --headless --autopilot --seed "$seed" "${args[@]}" --data-dir "$dir/data$seed" --script "$dir/match.txt")
  echo "seed $seed: $(grep -o 'ranking = .*' <<<"$out")"
  echo "seed $seed: $(grep -o 'whirlpools = .*' <<<"$out")"
  echo "seed $seed: $(grep -o 'match = .*' <<<"$out")"
done
