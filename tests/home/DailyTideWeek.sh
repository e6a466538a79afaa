#!/usr/bin/env bash
# The daily tide end to end, headless: two players on one day meet one sea and another day differs;
# a week on one data folder (a replay, a day skipped, a clock set back, a tide that runs past
# midnight) keeps streak and bests; a date that is no calendar day is refused.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$dir/sea.txt" <<'S'
until scene Home
wait 1
tap Canvas/DailyTide
until scene Main
wait 1
value sea
quit
S
sea() { "$bin" --headless --seed "$1" --data-dir "$dir/$2" --date "$3" --script "$dir/sea.txt" 2>&1 | sed -n 's/.*sea = //p'; }
a=$(sea 1 phoneA 2027-03-01)
b=$(sea 99 phoneB 2027-03-01)
c=$(sea 1 phoneC 2027-03-02)
echo "phone A 2027-03-01: $a"
echo "phone B 2027-03-01: $b"
echo "phone C 2027-03-02: $c"
[[ $a == map=* && $a == *layout=* ]] || fail "no sea printed"
[[ $a == "$b" ]] || fail "two phones on one day met different seas"
[[ $a != "$c" ]] || fail "two days met the same sea"

# One tide; $2 is a script line run mid-match (or a comment). Prints "daily" and "match". Every
# map is open, so that no new-map tip covers the card.
cat >"$dir/tide.txt" <<'S'
until scene Home
set map 6
wait 1
tap Canvas/DailyTide
until scene Main
wait 60
MIDMATCH
wait 66
value daily
value match
quit
S
week="$dir/week"
tide() {
  sed "s/^MIDMATCH$/${2:-# nothing}/" "$dir/tide.txt" >"$dir/run.txt"
  "$bin" --headless --autopilot --seed 1 --data-dir "$week" --date "$1" --script "$dir/run.txt" 2>&1 |
    sed -n 's/.*\(daily\|match\) = /\1: /p'
}
field() { sed -n "s/^$1: .*\b$2=\([^ ]*\).*/\1/p" <<<"$3"; }
check() {  # day, output, expected streak, expected last day
  local s l
  s=$(field daily streak "$2") l=$(field daily last "$2")
  echo "$1: streak=$s last=$l best=$(field daily best "$2") chests=$(field match chests "$2") history=$(field daily history "$2")"
  [[ $s == "$3" && $l == "$4" ]] || fail "$1: streak $s, last $l; wanted $3, $4"
}

d1=$(tide 2027-03-01); check "day 1" "$d1" 1 2027-03-01
r1=$(tide 2027-03-01); check "day 1 again" "$r1" 1 2027-03-01
[[ $(field daily best "$r1") == "$(field daily best "$d1")" ]] || fail "a replay changed the day's best"
# The same sea and input play the same match: only the first tide's extra chest differs.
(($(field match chests "$d1") == $(field match chests "$r1") + 1)) || fail "the first tide of the day paid no extra chest"
d2=$(tide 2027-03-02); check "day 2" "$d2" 2 2027-03-02
d4=$(tide 2027-03-04); check "day 4 (day 3 skipped)" "$d4" 1 2027-03-04
back=$(tide 2027-03-03); check "clock set back to day 3" "$back" 1 2027-03-04
[[ $(field daily history "$back") == "$(field daily history "$d4")" ]] || fail "a date before the last tide changed the record"
d5=$(tide 2027-03-05); check "day 5" "$d5" 2 2027-03-05
# A tide started on day 6 ends after midnight: it counts for day 6.
d6=$(tide 2027-03-06 "set date 2027-03-07"); check "day 6, ending on day 7" "$d6" 3 2027-03-06
hist=$(field daily history "$d6")
days=$(tr ',' '\n' <<<"$hist" | cut -d: -f1 | tr '\n' ' ')
[[ $days == "2027-03-01 2027-03-02 2027-03-04 2027-03-05 2027-03-06 " ]] || fail "history days: $days"

# Dates that are no calendar day are refused like any other bad command line.
for bad in 2027-02-29 2027-13-01 27-03-01 2027-3-1 today ""; do
  set +e
  "$bin" --headless --date "$bad" --frames 1 >/dev/null 2>&1
  rc=$?
  set -e
  ((rc == 2)) || fail "--date '$bad' ended with $rc, not 2"
done
echo "daily tide: all checks passed"
