#!/usr/bin/env bash
# The layer check refuses what it must: a screen including a screen, the match including its own
# screens, two headers including each other; and passes a tree that keeps the layers.
set -euo pipefail
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir"/{platform/core,match,match_ui,home,island,game}
echo '#pragma once' >"$dir/platform/core/Engine.h"
echo '#include "platform/core/Engine.h"' >"$dir/match/GameManager.h"
printf '#include "match/GameManager.h"\n#include "platform/core/Engine.h"\n' >"$dir/match_ui/MenuManager.cpp"
printf '#include "match/GameManager.h"\n#include "match_ui/MenuManager.h"\n' >"$dir/game/Game.cpp"
echo '#pragma once' >"$dir/match_ui/MenuManager.h"
python3 "$check" "$dir" >/dev/null || { echo "a tree that keeps the layers was refused"; exit 1; }

expect_refused() {  # file, include, the fault line expected
  printf '#include "%s"\n' "$2" >>"$dir/$1"
  if out=$(python3 "$check" "$dir"); then echo "not refused: $1 including $2"; exit 1; fi
  grep -qF "$3" <<<"$out" || { echo "refused without saying why: $out"; exit 1; }
  sed -i '$d' "$dir/$1"
}
expect_refused match/GameManager.cpp match_ui/MenuManager.h "match may not include match_ui/MenuManager.h"
touch "$dir/home/HomeManager.h"
expect_refused island/BuildCanvas.cpp ../home/HomeManager.h "island may not include home/HomeManager.h"
expect_refused island/BuildCanvas.cpp home/HomeManager.h "island may not include home/HomeManager.h"
touch "$dir/game/Game.h"
expect_refused platform/core/Engine.cpp game/Game.h "platform may not include game/Game.h"
echo '#include "platform/core/Engine.h"' >"$dir/platform/core/Time.h"
expect_refused platform/core/Engine.h platform/core/Time.h "include each other"
echo "planted includes refused"
