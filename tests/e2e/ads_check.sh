#!/usr/bin/env bash
# Plays the chest claim through the test advert network on a fresh data directory and checks the
# gold: "watched" pays five times the chest (and a fresh start reads it from the store), "early"
# pays nothing for the advert, "nofill" offers no advert; the no-advert button pays the chest once.
set -euo pipefail
bin=$1 checks=$2 case=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
gold() { grep -o 'profile = .* gold=[0-9]*' | sed 's/.*gold=//'; }
fail() { echo "FAIL: $*"; exit 1; }
case $case in
  watched) script=ads_chest.txt ads=fill ;;
  early) script=ads_early.txt ads=early-close ;;
  nofill) script=ads_nofill.txt ads=nofill ;;
  *) fail "unknown case $case" ;;
esac
"$bin" --headless --seed 7 --autopilot --ads "$ads" --data-dir "$dir/d" --script "$checks/$script" >"$dir/out"
cat "$dir/out"
golds=($(gold <"$dir/out"))
before=${golds[0]} after=${golds[-1]}
if [ "$case" = watched ]; then
  chest=$(grep -o 'CaseReward/Content = +[0-9]*' "$dir/out" | sed 's/.*+//')
else
  chest=$(grep -o 'chest = .* gold=[0-9]*' "$dir/out" | head -1 | sed 's/.*gold=//')
fi
[ -n "$chest" ] || fail "no chest gold shown"
case $case in
  watched)
    [ "$after" -eq $((before + 5 * chest)) ] || fail "gold $before -> $after for a chest of $chest"
    grep -q 'ok ads = .*onScreen=1 .*timeScale=0' "$dir/out" || fail "game time ran while the advert showed"
    printf 'wait 4\nexpect-value scene Home\nvalue profile\nquit\n' >"$dir/again.txt"
    stored=$("$bin" --headless --seed 1 --ads fill --data-dir "$dir/d" --script "$dir/again.txt" | gold)
    [ "$stored" -eq "$after" ] || fail "the store holds $stored, expected $after"
    ;;
  early)
    grep -q 'ok ads = .*onScreen=0 .*rewards=0 timeScale=1 music=1' "$dir/out" || fail "time or music not back"
    [ "${golds[1]}" -eq "$before" ] || fail "the early close paid ${golds[1]} - $before"
    [ "$after" -eq $((before + chest)) ] || fail "gold $before -> $after for a chest of $chest"
    ;;
  nofill)
    grep -q 'chest = claim=0 noAd=1' "$dir/out" || fail "the claim was offered without an advert"
    [ "$after" -eq $((before + chest)) ] || fail "gold $before -> $after for a chest of $chest"
    ;;
esac
echo "ads $case: gold $before -> $after, chest $chest"
