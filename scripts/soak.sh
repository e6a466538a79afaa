#!/usr/bin/env bash
# Plays N back-to-back headless autopilot Classic matches (the scene reloaded each time) and prints
# resident memory after each. Use a sanitizer build to look for memory faults:
#   cmake --preset asan && cmake --build --preset asan --target tidewhirl
#   scripts/soak.sh build/asan/tidewhirl 50
set -euo pipefail
bin=${1:-build/release/tidewhirl}
count=${2:-50}
dir=$(mktemp -d)
script="$dir/soak.txt"
for i in $(seq 1 "$count"); do
  # countdown, 120 s match, results; the continue button goes home (which starts the next match)
  # or, after a swallowed chest, to the chest page: open the chest and take its plain gold
  printf 'wait 126\nvalue ranking\nvalue memory\nvalue objects\ntap Canvas/ClassicMode/GameOver/TimeOut/CoutinueButton\nwait 1\n' >>"$script"
  printf 'tap Canvas/CasePage/Closed/CaseBox\nwait 0.5\ntap Canvas/CasePage/HandleBtn/NoAdButton\nwait 3\n' >>"$script"
done
echo quit >>"$script"
"$bin" --headless --autopilot --seed 11 --data-dir "$dir/data" --script "$script"
rm -rf "$dir"
