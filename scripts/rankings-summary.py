#!/usr/bin/env python3
"""Sums up what scripts/rankings.sh printed for many seeds, one line per file: the mean and spread of
the winner's score, all scores together, the player's score and place, kills, chests and the mean
whirlpool size. Two builds whose matches differ in their details (not their rules) give lines that
agree within the spread:
  scripts/rankings.sh build-a/tidewhirl 100 > a.txt; scripts/rankings.sh build-b/tidewhirl 100 > b.txt
  scripts/rankings-summary.py a.txt b.txt
"""
import re
import statistics as st
import sys

PLAYER = "RizedAdaverovo"  # the default player name of a fresh profile


def load(path):
    rows = []
    for line in open(path, encoding="utf-8"):
        m = re.match(r"seed (\d+): (\w+) = (.*)", line)
        if not m:
            continue
        _, kind, value = m.groups()
        if kind == "ranking":
            entries = value.split(", ")
            scores = [int(e.rsplit(":", 1)[-1]) for e in entries]
            place = next((i for i, e in enumerate(entries) if PLAYER in e), None)
            rows.append({"top": scores[0], "all": sum(scores),
                         "player": scores[place] if place is not None else 0,
                         "place": place + 1 if place is not None else len(scores) + 1})
        elif kind == "whirlpools" and rows:
            rows[-1]["size"] = st.mean(int(s) for s in re.findall(r"scale=(\d+)", value))
        elif kind == "match" and rows:
            fields = dict(re.findall(r"(\w+)=(\d+)", value))
            rows[-1]["kills"] = int(fields.get("kills", 0))
            rows[-1]["chests"] = int(fields.get("chests", 0))
    return rows


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    for path in sys.argv[1:]:
        rows = load(path)
        if len(rows) < 2:
            print(f"{path}: fewer than two matches")
            continue
        parts = []
        for key in ("top", "all", "player", "place", "kills", "chests", "size"):
            values = [r.get(key, 0) for r in rows]
            parts.append(f"{key} {st.mean(values):.1f} ± {st.stdev(values):.1f}")
        print(f"{path} ({len(rows)} matches): " + ", ".join(parts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
