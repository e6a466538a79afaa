#!/usr/bin/env bash
# Which shared libraries a run loads, as a table. A headless run (its first frame, a match) loads no
# window, GL, text, sound or display library, nor the game's window module; a windowed run loads
# the module and, with it, GL, the text stack and SDL. The loader's own log names every library.
# Usage: libraries.sh BIN headless|window
set -uo pipefail
bin=$1 mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
[ "$mode" = window ] && export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
window_libraries="libtidewhirl_window libepoxy libharfbuzz libfreetype libfontconfig libfribidi libSDL2"

# name | arguments | script (lines split on ;) | libraries that must be loaded | that must not
if [ "$mode" = window ]; then
  cases=(
    "first frame|--width 390 --height 844|wait 0.2;quit|$window_libraries|"
  )
else
  cases=(
    "first frame|--headless|quit||$window_libraries libSDL2_mixer libGL libglib"
    "a match|--headless --autopilot|set mode Classic;load Main;wait 3;quit||$window_libraries libSDL2_mixer libGL libglib"
  )
fi

for row in "${cases[@]}"; do
  IFS='|' read -r name args script wanted unwanted <<<"$row"
  tr ';' '\n' <<<"$script" >"$dir/script.txt"
  rm -rf "$dir/data"
  # shellcheck disable=SC2086
  LD_DEBUG=files timeout 60 "$bin" $args --seed 1 --data-dir "$dir/data" --script "$dir/script.txt" \
    >"$dir/out" 2>"$dir/loader"
  code=$?
  if [ $code -ne 0 ]; then
    echo "FAIL $name: exit $code"; cat "$dir/out"; failed=1; continue
  fi
  for lib in $wanted; do
    grep -q "file=[^ ]*$lib[-.]" "$dir/loader" || { echo "FAIL $name: $lib was not loaded"; failed=1; }
  done
  for lib in $unwanted; do
    if grep -q "file=[^ ]*$lib[-.]" "$dir/loader"; then
      echo "FAIL $name: $lib was loaded: $(grep -m1 "file=[^ ]*$lib[-.]" "$dir/loader")"; failed=1
    fi
  done
  [ $failed -eq 0 ] && echo "ok $name"
done
exit $failed
