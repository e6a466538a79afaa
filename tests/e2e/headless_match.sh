#!/usr/bin/env bash
# A headless run with neither a script nor a frame count plays one Classic match from the home
# screen to its end: the report gets exactly one line, a whole Classic match of the player's.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --autopilot --seed 5 --data-dir "$dir/data" --report "$dir/report.jsonl" >"$dir/out" 2>&1 ||
  { echo "the run failed:"; tail -5 "$dir/out"; exit 1; }
[ -f "$dir/report.jsonl" ] || { echo "no match report was written"; exit 1; }
lines=$(wc -l <"$dir/report.jsonl")
[ "$lines" -eq 1 ] || { echo "expected one match report, found $lines"; exit 1; }
grep -q '"mode":"Classic","duration":120.0' "$dir/report.jsonl" ||
  { echo "not one whole Classic match:"; head -c 300 "$dir/report.jsonl"; exit 1; }
echo "one Classic match played"
