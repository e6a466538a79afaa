#!/usr/bin/env bash
# Plays N seeded autopilot Classic matches headless (seeds 1 to N), each writing its match report,
# and prints a summary: the player's rank spread, duels per match, crown changes and how much of
# their time the rivals spent wandering, paused, chasing or dead.
#   scripts/matches.sh 50 [build/release/tidewhirl]
set -euo pipefail
count=${1:-50}
bin=${2:-build/release/tidewhirl}
cues=${CUES:-all}
command -v python3 >/dev/null || { echo "matches.sh: python3 is needed for the summary" >&2; exit 2; }
[ -x "$bin" ] || { echo "matches.sh: no game at $bin (build it first)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Through the boot and home screens, then one Classic match to its results.
printf 'wait 4\nset mode Classic\nload Main\nwait 127\nquit\n' >"$dir/match.txt"
report="$dir/reports.jsonl"
for seed in $(seq 1 "$count"); do
  "$bin" --headless --autopilot --seed "$seed" --cues "$cues" --data-dir "$dir/data$seed" \
    --script "$dir/match.txt" --report "$report" >/dev/null 2>"$dir/err$seed" ||
    { echo "matches.sh: seed $seed failed:" >&2; cat "$dir/err$seed" >&2; exit 1; }
done
python3 - "$report" "$count" <<'PY'
import json, sys, statistics as st
path, wanted = sys.argv[1], int(sys.argv[2])
games = [json.loads(line) for line in open(path) if line.strip()]
if len(games) != wanted:
    print(f"expected {wanted} reports, found {len(games)}", file=sys.stderr)
    sys.exit(1)
def spread(values):
    return f"{min(values)} / {st.median(values):g} / {st.mean(values):.1f} / {max(values)}"
ranks = [g["playerRank"] for g in games]
duels = [len(g["duels"]) for g in games]
crowns = [max(0, len(g["crown"]) - 1) for g in games]
player_kills = [sum(w["kills"] for w in g["whirlpools"] if w["player"]) for g in games]
player_deaths = [sum(w["deaths"] for w in g["whirlpools"] if w["player"]) for g in games]
def share(key):
    tot = part = 0.0
    for g in games:
        for w in g["whirlpools"]:
            if w["player"]:
                continue
            t = w["chasing"] + w["wandering"] + w["paused"] + w["dead"]
            tot += t
            part += w[key]
    return 100.0 * part / tot if tot else 0.0
print(f"{len(games)} seeded autopilot Classic matches (seeds 1-{len(games)})")
print()
print("| measure | min / median / mean / max |")
print("|---|---|")
print(f"| player's rank (1 best of 8) | {spread(ranks)} |")
print(f"| duels per match | {spread(duels)} |")
print(f"| crown changes per match | {spread(crowns)} |")
print(f"| player's kills per match | {spread(player_kills)} |")
print(f"| player's deaths per match | {spread(player_deaths)} |")
print()
print("| rank | matches |")
print("|---|---|")
for r in range(1, 9):
    print(f"| {r} | {ranks.count(r)} |")
print()
print("| rivals' time | share |")
print("|---|---|")
for key in ("chasing", "wandering", "paused", "dead"):
    print(f"| {key} | {share(key):.1f} % |")
print(f"| idle (wandering + paused) | {share('wandering') + share('paused'):.1f} % |")
PY
