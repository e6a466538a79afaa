#!/usr/bin/env bash
# The settings for hands and eyes driven by script lines, headless: each "set" is stored and read
# back by the next run; with vibration off a whole match asks the device for nothing, with it on the
# kills, size steps and rewards of the same match do; a value a setting refuses fails the run.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { "$bin" --headless --seed 2 --data-dir "$dir/data" --script "$dir/s.txt" "$@" 2>&1; }

cat >"$dir/s.txt" <<'S'
until scene Home
set joystick fixed
set joystick-side right
set reduced-motion on
set larger-text on
set vibration off
S
run >/dev/null
cat >"$dir/s.txt" <<'S'
until scene Home
value settings
S
got=$(run | sed -n 's/.*settings = //p')
echo "after a restart: $got"
for want in vibration=0 reducedMotion=1 largerText=1 textScale=1.25 joystick=fixed side=right; do
  [[ " $got " == *" $want "* ]] || fail "the restart lost $want"
done

# One autopilot Classic match; prints the vibration value at its end.
cat >"$dir/s.txt" <<'S'
until scene Home
SWITCH
tap Canvas/ClassicMode
until scene Main
wait 125
value vibration
S
match() {
  sed -i "2s/.*/set vibration $1/" "$dir/s.txt"
  run --autopilot | sed -n 's/.*\] vibration = //p'
}
off=$(match off)
on=$(match on)
echo "vibration off: $off"
echo "vibration on:  $on"
[[ $off == *" asked=0 "* ]] || fail "with vibration off the device was asked"
[[ $on != *" asked=0 "* && $on == on=1* ]] || fail "with vibration on a match asked nothing"

for line in "set joystick sideways" "set joystick-side up" "set reduced-motion yes" "set larger-text 1.25" \
  "set vibration" "set date 2027-02-30"; do
  printf 'until scene Home\n%s\n' "$line" >"$dir/s.txt"
  set +e
  run >/dev/null
  rc=$?
  set -e
  ((rc != 0)) || fail "'$line' was taken"
done
echo "settings script: all checks passed"
