#!/usr/bin/env bash
# Refused command lines and refused script settings, as a table: the exit code, a fragment of the
# message, then the arguments after --headless (or "set ..." for a one-line script, or "[ARGS] run
# LINE;LINE;..." for a script run to its end without a frame count). Every command-line error ends
# with 2, whatever kind it is; a refused setting fails the run like any other, and so does a run
# whose game time stands still.
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
# Scripts no run should read: a line past the bound, and a file past the size bound (@dir@ in a row).
printf 'print %05000d\nquit\n' 0 >"$dir/long.txt"
head -c 1100000 /dev/zero | tr '\0' '#' >"$dir/big.txt"

while IFS='|' read -r want_code want args; do
  [ -z "$want_code" ] && continue
  want_code=${want_code// /}
  want=$(sed 's/^ *//; s/ *$//' <<<"$want")
  args=$(sed 's/^ *//; s/ *$//' <<<"$args")
  args=${args//@dir@/$dir}
  frames=(--frames 2)
  if [[ $args == set\ * ]]; then
    printf '%s\nquit\n' "$args" >"$dir/script.txt"
    argv=(--script "$dir/script.txt")
  elif [[ " $args" == *" run "* ]]; then
    read -ra argv <<<"${args%%run *}"
    tr ';' '\n' <<<"${args#*run }" >"$dir/script.txt"
    argv+=(--script "$dir/script.txt")
    frames=()
  else
    read -ra argv <<<"$args"
  fi
  out=$(timeout 60 "$bin" --headless "${frames[@]}" --data-dir "$dir/data" "${argv[@]}" 2>&1)
  code=$?
  if [ "$code" -ne "$want_code" ] || ! grep -qF -- "$want" <<<"$out"; then
    echo "FAIL: $args -> exit $code, wanted $want_code and '$want' in:"
    echo "$out" | tail -3
    failed=1
  else
    echo "ok: $args -> exit $code"
  fi
done <<'EOF'
2 | The following argument was not expected: --bogus                        | --bogus
2 | --width: Value abc                                                       | --width abc
2 | --seed: 1 required                                                       | --seed
2 | --script: File does not exist                                            | --script /no/such/script.txt
2 | --headless excludes --screenshot                                         | --screenshot shot.png
2 | --cues: unknown cue 'bogus'; the choices: all, none, or a list of labels | --cues bogus
2 | --cues: unknown cue 'nope'                                               | --cues labels,nope
2 | --lang: unknown language 'Klingon'; the choices: English, Chinese        | --lang Klingon
1 | set gold: gold is a whole number from 0 to 100000000, not 'nan'          | set gold nan
1 | set gold: gold is a whole number from 0 to 100000000, not '1e20'         | set gold 1e20
1 | set gold: gold is a whole number from 0 to 100000000, not '-5'           | set gold -5
1 | set shells: shells is a whole number from 0 to 100000, not 'nan'         | set shells nan
1 | set shells: shells is a whole number from 0 to 100000, not '1e20'        | set shells 1e20
1 | set shells: shells is a whole number from 0 to 100000, not '-5'          | set shells -5
1 | set upgrades: upgrades is a whole number from 0 to 1000, not 'nan'       | set upgrades nan
1 | set upgrades: upgrades is a whole number from 0 to 1000, not '1e20'      | set upgrades 1e20
1 | set upgrades: upgrades is a whole number from 0 to 1000, not '-5'        | set upgrades -5
2 | is not a file or a pipe                                               | --script /dev/zero
2 | Script line 1: longer than 4096 bytes                                    | --script @dir@/long.txt
2 | is larger than 1048576 bytes                                             | --script @dir@/big.txt
1 | game time has stood still for 7200 frames (paused                        | run wait 4;until scene Home;tap Canvas/ClassicMode;wait 8;tap Canvas/ClassicMode/GamePlay/PauseButton;wait 5;quit
1 | game time has stood still for 7200 frames (paused                        | --seed 7 --autopilot --ads viewer-closes=0 run wait 4;tap Canvas/ClassicMode;wait 126;until ads loaded=1;tap Canvas/ClassicMode/GameOver/TimeOut/CoutinueButton;wait 0.2;tap Canvas/CasePage/Closed/CaseBox;wait 1;tap Canvas/CasePage/HandleBtn/ClaimButton;until ads onScreen=1;until ads onScreen=0;quit
EOF
exit $failed
