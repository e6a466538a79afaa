#!/usr/bin/env bash
# Records headless autopilot matches of seeds 1..N (Classic and Single, several maps, upgrade levels,
# cue sets and a player named like a rival), plays each recording back with --replay, and compares
# the two match report lines: they must be the same, byte for byte. Prints a table of the runs.
# Then a recording of another build version and a damaged one must be refused with exit code 2.
#   tests/e2e/replay_check.sh build/release/tidewhirl 20
set -euo pipefail
bin=$1
count=${2:-20}
command -v python3 >/dev/null || { echo "replay_check: python3 is needed" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
printf '| seed | mode | map | upgrades | cues | player score | rank | frames | file bytes | reports |\n'
printf '|---|---|---|---|---|---|---|---|---|---|\n'
for seed in $(seq 1 "$count"); do
  mode=Classic
  [ $((seed % 2)) -eq 0 ] && mode=Single
  maps=$((1 + seed % 5))
  upgrades=$((1 + seed % 4))
  cues=all
  [ $((seed % 3)) -eq 0 ] && cues=none
  name=""
  [ $((seed % 7)) -eq 0 ] && name="set name Eddy"
  # The newcomer's autopilot and the original rules are played back too.
  pilot=expert
  [ $((seed % 5)) -eq 0 ] && pilot=casual
  rules=tuned
  [ $((seed % 4)) -eq 3 ] && rules=original
  printf 'wait 4\nset mode %s\nset map %s\nset upgrades %s\nset rules %s\n%s\nload Main\nwait 127\nquit\n' \
    "$mode" "$maps" "$upgrades" "$rules" "$name" >"$dir/match$seed.txt"
  "$bin" --headless --autopilot "$pilot" --seed "$seed" --cues "$cues" --data-dir "$dir/data$seed" \
    --script "$dir/match$seed.txt" --report "$dir/played$seed.jsonl" >"$dir/out$seed" 2>&1 ||
    { echo "seed $seed: the recorded run failed:"; tail -5 "$dir/out$seed"; exit 1; }
  rec="$dir/data$seed/replay-last.twr"
  [ -f "$rec" ] || { echo "seed $seed: no recording was kept"; exit 1; }
  # Another data folder: the replay needs nothing but the file.
  "$bin" --headless --replay "$rec" --data-dir "$dir/fresh$seed" --report "$dir/replayed$seed.jsonl" \
    >"$dir/rout$seed" 2>&1 || { echo "seed $seed: the replay failed:"; tail -5 "$dir/rout$seed"; exit 1; }
  verdict=identical
  if ! cmp -s "$dir/played$seed.jsonl" "$dir/replayed$seed.jsonl"; then
    verdict=DIFFERENT
    failed=1
  fi
  python3 - "$dir/played$seed.jsonl" "$rec" "$seed" "$mode" "$upgrades" "$cues" "$verdict" <<'PY'
import json, struct, sys
report, rec, seed, mode, upgrades, cues, verdict = sys.argv[1:]
lines = [l for l in open(report) if l.strip()]
r = json.loads(lines[0]) if len(lines) == 1 else {}
player = next((w for w in r.get("whirlpools", []) if w["player"]), {"score": "?"})
data = open(rec, "rb").read()
# The frame count follows the fixed part of the header; read it by walking the header.
at = 5
def s():
    global at
    n = struct.unpack_from("<H", data, at)[0]; at += 2 + n
s(); at += 9; s(); at += 20; s(); s(); s(); at += 1; s(); s(); at += 8 + 32 + 8 + 8
frames = struct.unpack_from("<I", data, at)[0]
print(f"| {seed} | {mode} | {r.get('map', '?')} | {upgrades} | {cues} | {player['score']} | "
      f"{r.get('playerRank', '?')} | {frames} | {len(data)} | {verdict} ({len(lines)} line) |")
PY
done
[ "$failed" -eq 0 ] || { echo "some replays ended with another report"; exit 1; }

# Refusals: the recording of seed 1 with another version written in (checksum made good), then
# the same recording cut short.
rec="$dir/data1/replay-last.twr"
python3 - "$rec" "$dir/other.twr" "$dir/cut.twr" <<'PY'
import struct, sys
src, other, cut = sys.argv[1:]
data = open(src, "rb").read()[:-4]
n = struct.unpack_from("<H", data, 5)[0]
body = data[:5] + struct.pack("<H", 3) + b"0.1" + data[7 + n:]
h = 2166136261
for b in body:
    h = ((h ^ b) * 16777619) & 0xffffffff
open(other, "wb").write(body + struct.pack("<I", h))
open(cut, "wb").write(open(src, "rb").read()[: len(data) // 2])
PY
for bad in other cut; do
  set +e
  "$bin" --headless --replay "$dir/$bad.twr" --data-dir "$dir/refused" >"$dir/$bad.out" 2>&1
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || { echo "the $bad recording: exit code $rc, not 2"; cat "$dir/$bad.out"; exit 1; }
  echo "the $bad recording is refused (exit code 2): $(grep -- '--replay' "$dir/$bad.out" | head -1)"
done
echo "$count recordings replayed with identical reports"
