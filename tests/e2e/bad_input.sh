#!/usr/bin/env bash
# Wrong command lines and wrong scripts end at once with a clear message and a failing exit code;
# none of them may hang or crash. Each case: expected message, then the arguments.
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

expect_refused() {
  local want=$1
  shift
  local out code
  out=$(timeout 60 "$bin" --data-dir "$dir/data" "$@" 2>&1)
  code=$?
  if [ "$code" -eq 0 ] || [ "$code" -ge 124 ] || ! grep -qF -- "$want" <<<"$out"; then
    echo "FAIL: $* -> exit $code, wanted '$want' in:"
    echo "$out" | tail -5
    failed=1
  else
    echo "ok: $* -> exit $code: $(grep -F -m1 -- "$want" <<<"$out")"
  fi
}

script() {
  printf "$2" >"$dir/$1.txt"
  echo "$dir/$1.txt"
}

expect_refused "a number from 1 to 1000" --headless --fps nan
expect_refused "a number from 1 to 1000" --headless --fps inf
expect_refused "a number from 1 to 1000" --headless --fps 0
expect_refused "a whole number from 0 to 18446744073709551615" --headless --seed 99999999999999999999
expect_refused "a whole number from 0 to 18446744073709551615" --headless --seed -1
expect_refused "a whole number from 0" --headless --frames -5
expect_refused "a whole number from 0" --headless --frames 1e20
expect_refused "a number from 0 to 86400" --headless --screenshot-time nan
expect_refused "--headless excludes --screenshot" --headless --screenshot "$dir/shot.png"

expect_refused "line 3: unknown command 'bogus'" --headless --script "$(script formfeed 'wait 1\n\f\v\r\nbogus\n')"
expect_refused "line 1: frames needs a whole number" --headless --script "$(script frames 'frames -5\n')"
expect_refused "line 1: frames needs a whole number" --headless --script "$(script big 'frames 1e20\n')"
expect_refused "line 1: wait needs seconds" --headless --script "$(script inf 'wait inf\n')"
expect_refused "line 1: wait needs seconds" --headless --script "$(script huge 'wait 1e20\n')"
expect_refused "line 2: drag needs a start" --headless --script "$(script drag 'frames 1\ndrag 100 100 1e30 0\n')"
# The first number past the last map is refused, naming the last map, however many maps there are.
last=1
while [ "$last" -lt 100 ] &&
  timeout 60 "$bin" --headless --data-dir "$dir/probe" --script "$(script map "set map $((last + 1))\nquit\n")" >/dev/null 2>&1; do
  last=$((last + 1))
done
expect_refused "set map: the map is a whole number from 1 to $last" --headless --script "$(script map "set map $((last + 1))\n")"
expect_refused "set mode: the mode is Classic or Single" --headless --script "$(script mode 'set mode Arcade\n')"

# Whitespace of every kind separates words: this script is fine.
out=$(timeout 60 "$bin" --headless --data-dir "$dir/data" --script "$(script spaces 'set\vname\fTide\r\nframes\t2\nexpect-value\vprofile mode=Classic name=Tide gold=0 shells=0 map=1 skin=skin_blue arrow=arrow_0 level=1 size=1 growth=1 speed=1 settings={"music":true,"sound":true}\n')" 2>&1)
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAIL: a script with odd whitespace -> exit $code"
  echo "$out" | tail -5
  failed=1
else
  echo "ok: a script with odd whitespace runs"
fi
exit $failed
