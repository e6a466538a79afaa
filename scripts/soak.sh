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
# boot screen, then home
printf 'wait 4\n' >>"$script"
for i in $(seq 1 "$count"); do
  # a Classic match from home (loaded directly: a new-map tip may cover the home screen), countdown,
  # 120 s match, results; the continue button goes home or, after a swallowed chest, to the chest
  # page: open the chest and take its plain gold, then home
  printf 'set mode Classic\nload Main\nwait 0.1\n' >>"$script"
  printf 'wait 126\nvalue ranking\nvalue memory\nvalue objects\ntap Canvas/ClassicMode/GameOver/TimeOut/CoutinueButton\nwait 1\n' >>"$script"
  printf 'tap Canvas/CasePage/Closed/CaseBox\nwait 0.5\ntap Canvas/CasePage/HandleBtn/NoAdButton\nwait 3\n' >>"$script"
done
echo quit >>"$script"
"$bin" --headless --autopilot --seed 11 --data-dir "$dir/data" --script "$script"
rm -rf "$dir"
