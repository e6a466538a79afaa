#!/usr/bin/env bash
# Plays N seeded Classic matches headless (seeds 1 to N) with each autopilot, each match writing its
# report, and prints a summary per autopilot: the player's places and score, crown changes (also
# after 90 s), how long each size went with nothing to eat, how long the player's own screen held
# nothing it could swallow, how idle the rivals were and how often a whirlpool coming back was
# swallowed again within 3 s. Seed 1 is also played a second time with
# each autopilot: the two reports must be the same.
#   scripts/matches.sh 50 [build/release/tidewhirl]
#   RULES=original scripts/matches.sh 50       the original match (--rules original)
#   PILOTS=casual scripts/matches.sh 50        one autopilot only (expert, casual or both)
#   UPGRADES=4 scripts/matches.sh 50           the three growth values set first ("set upgrades 4")
#   JOBS=3                                     matches played at once
#   KEEP=DIR                                   the reports are kept there (expert.jsonl, casual.jsonl)
set -euo pipefail
count=${1:-50}
bin=${2:-build/release/tidewhirl}
cues=${CUES:-all}
rules=${RULES:-tuned}
pilots=${PILOTS:-expert casual}
jobs=${JOBS:-3}
upgrades=${UPGRADES:-}
command -v python3 >/dev/null || { echo "matches.sh: python3 is needed for the summary" >&2; exit 2; }
[ -x "$bin" ] || { echo "matches.sh: no game at $bin (build it first)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Through the boot and home screens, then one Classic match to its results.
{
  echo 'wait 4'
  echo 'set mode Classic'
  [ -n "$upgrades" ] && echo "set upgrades $upgrades"
  echo 'load Main'
  echo 'wait 127'
  echo 'quit'
} >"$dir/match.txt"
play() {  # pilot seed tag
  "$bin" --headless --autopilot "$1" --rules "$rules" --seed "$2" --cues "$cues" --data-dir "$dir/data-$1-$2-$3" \
    --script "$dir/match.txt" --report "$dir/$1-$2-$3.jsonl" >/dev/null 2>"$dir/err-$1-$2-$3" ||
    { echo "matches.sh: $1 seed $2 failed:" >&2; cat "$dir/err-$1-$2-$3" >&2; return 1; }
}
export -f play
export bin rules cues dir
for pilot in $pilots; do
  { seq 1 "$count" | sed "s/^/$pilot /; s/\$/ a/"; echo "$pilot 1 b"; }
done | xargs -P "$jobs" -n 3 bash -c 'play "$0" "$1" "$2"'
for pilot in $pilots; do
  cmp -s "$dir/$pilot-1-a.jsonl" "$dir/$pilot-1-b.jsonl" ||
    { echo "matches.sh: seed 1 played twice by the $pilot autopilot gave two different reports" >&2; exit 1; }
  for seed in $(seq 1 "$count"); do cat "$dir/$pilot-$seed-a.jsonl"; done >"$dir/$pilot.jsonl"
done
if [ -n "${KEEP:-}" ]; then
  mkdir -p "$KEEP"
  for pilot in $pilots; do cp "$dir/$pilot.jsonl" "$KEEP/"; done
fi
python3 - "$dir" "$count" "$rules" $pilots <<'PY'
import json, sys, statistics as st
folder, wanted, rules, pilots = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
RESPAWN = 4.0  # seconds a swallowed whirlpool stays away

def pct(n, d):
    return f"{100.0 * n / d:.0f} %" if d else "-"

def spread(values):
    if not values:
        return "-"
    return f"{min(values):g} / {st.median(values):g} / {st.mean(values):.1f} / {max(values):g}"

def crown_after(g, t0):
    return sum(1 for c in g["crown"][1:] if c["t"] > t0)

def leader_at(g, t0):
    name = None
    for c in g["crown"]:
        if c["t"] <= t0:
            name = c["name"]
    return name

def comebacks(g):
    """(comebacks, swallowed again within 3 s) from the duels: a loser comes back 4 s later."""
    deaths = {}
    for d in g["duels"]:
        deaths.setdefault(d["loser"], []).append(d["t"])
    back = eaten = 0
    for times in deaths.values():
        times.sort()
        for i, t in enumerate(times):
            if t + RESPAWN >= g["duration"]:
                continue
            back += 1
            if i + 1 < len(times) and times[i + 1] - (t + RESPAWN) <= 3.0:
                eaten += 1
    return back, eaten

print(f"{wanted} seeded Classic matches per autopilot (seeds 1-{wanted}), rules: {rules}; "
      f"seed 1 played twice by each autopilot gave the same report")
summary = {}
for pilot in pilots:
    games = [json.loads(l) for l in open(f"{folder}/{pilot}.jsonl") if l.strip()]
    if len(games) != wanted:
        print(f"{pilot}: expected {wanted} reports, found {len(games)}", file=sys.stderr)
        sys.exit(1)
    me = [next(w for w in g["whirlpools"] if w["player"]) for g in games]
    ranks = [g["playerRank"] for g in games]
    scores = [w["score"] for w in me]
    crowns = [max(0, len(g["crown"]) - 1) for g in games]
    late = [crown_after(g, 90.0) for g in games]
    late_podium = [sum(1 for p in g.get("podium", [])[1:] if p["t"] > 90.0) for g in games]
    held = sum(1 for g in games if g["crown"] and leader_at(g, 90.0) == g["crown"][-1]["name"])
    rivals = [w for g in games for w in g["whirlpools"] if not w["player"]]
    idle = [w["idle"] for w in rivals]
    paused = [w["paused"] / g["duration"] for g in games for w in g["whirlpools"] if not w["player"]]
    wander = [w["wandering"] / g["duration"] for g in games for w in g["whirlpools"] if not w["player"]]
    back = eaten = 0
    for g in games:
        b, e = comebacks(g)
        back += b
        eaten += e
    sizes = sorted({int(s) for g in games for s in g["seaDry"]})
    sea_dry = {s: [g["seaDry"][str(s)] for g in games] for s in sizes}
    sight_dry = {s: [g["sightDry"][str(s)] for g in games] for s in sizes}
    l1 = list(zip(*[g["level1At"][:5] for g in games if len(g["level1At"]) >= 5]))
    summary[pilot] = st.median(scores)
    print()
    print(f"### {pilot} autopilot")
    print()
    print("| measure | value |")
    print("|---|---|")
    print(f"| player in the top 3 | {sum(r <= 3 for r in ranks)} of {len(games)} ({pct(sum(r <= 3 for r in ranks), len(games))}) |")
    print(f"| player 1st | {ranks.count(1)} of {len(games)} ({pct(ranks.count(1), len(games))}) |")
    print(f"| player's score, min / median / mean / max | {spread(scores)} |")
    print(f"| player's place, min / median / mean / max | {spread(ranks)} |")
    print(f"| crown changes per match, min / median / mean / max | {spread(crowns)} |")
    print(f"| matches without a crown change | {sum(c == 0 for c in crowns)} |")
    print(f"| matches with a crown change after 90 s | {sum(c > 0 for c in late)} of {len(games)} ({pct(sum(c > 0 for c in late), len(games))}) |")
    print(f"| crown changes after 90 s per match, mean | {st.mean(late):.2f} |")
    print(f"| leader at 90 s wins | {held} of {len(games)} |")
    print(f"| matches with a change in the first three places after 90 s | {sum(c > 0 for c in late_podium)} of {len(games)} ({pct(sum(c > 0 for c in late_podium), len(games))}) |")
    print(f"| player's seconds with nothing on its screen, median / max | {st.median([w['dry'] for w in me]):g} / {max(w['dry'] for w in me):g} |")
    print(f"| player's longest with nothing on its screen, median / max (s) | {st.median([w['longestDry'] for w in me]):g} / {max(w['longestDry'] for w in me):g} |")
    print(f"| matches where some size had nothing in the sea for 20 s or more | {sum(any(sea_dry[s][i] >= 20 for s in sizes) for i in range(len(games)))} |")
    print(f"| comebacks swallowed again within 3 s | {eaten} of {back} ({100.0 * eaten / back if back else 0:.1f} %) |")
    print(f"| rivals' idle share, min / median / mean / max | {spread([round(100 * x, 1) for x in idle])} % |")
    print(f"| rival-matches idle more than 10 % | {sum(x > 0.10 for x in idle)} of {len(idle)} |")
    print(f"| rivals' paused share (the pause after a lost prey), mean / max | {100 * st.mean(paused):.1f} / {100 * max(paused):.1f} % |")
    print(f"| rivals' wandering share, mean / max | {100 * st.mean(wander):.1f} / {100 * max(wander):.1f} % |")
    if l1:
        print(f"| live Level-1 objects at 0 / 30 / 60 / 90 / 120 s, median | {' / '.join(f'{st.median(v):g}' for v in l1)} |")
    print()
    print("| size | longest with nothing in the sea, max over matches (s) | matches with 20 s or more | longest with nothing on its screen, median / max (s) |")
    print("|---|---|---|---|")
    for s in sizes:
        if max(sea_dry[s]) == 0 and max(sight_dry[s]) == 0:
            continue
        print(f"| {s} | {max(sea_dry[s]):g} | {sum(v >= 20 for v in sea_dry[s])} | {st.median(sight_dry[s]):g} / {max(sight_dry[s]):g} |")
    print()
    print("| place | matches |")
    print("|---|---|")
    print("| " + " | ".join(f"{r}: {ranks.count(r)}" for r in range(1, 9)) + " |")
PY
