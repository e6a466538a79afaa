#!/usr/bin/env bash
# Odd things at the stored paths, as a table: a junk file, a pipe, a link to another program's
# database, a folder, at the preference store, its log and shared-memory files, and (in a window,
# where pictures are cached) an art-cache file. For each the game starts (a pipe must not hold it),
# saves gold and reads it back on a second start; the odd thing is kept as "<path>.bad" as it was,
# and the link's target is untouched. Also: a temporary file left by a killed island save is gone
# after a start.
# Usage: odd_files.sh BIN headless|window
set -uo pipefail
bin=$1 mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# Under the address sanitizer the software GL driver, unloaded as the window closes, leaves a few
# small blocks whose allocating frames can no longer be named (the library is gone), so no
# suppression can pick them out; the leak check of these game runs is left off. Every other test,
# the window tests among them, keeps it.
[ "$mode" = window ] && export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

run() {  # data-dir script-lines...
  local data=$1
  shift
  printf '%s\n' "$@" >"$dir/script.txt"
  if [ "$mode" = window ]; then
    timeout 60 "$bin" --width 390 --height 844 --data-dir "$data" --script "$dir/script.txt" >"$dir/out" 2>&1
  else
    timeout 60 "$bin" --headless --data-dir "$data" --script "$dir/script.txt" >"$dir/out" 2>&1
  fi
}

# Another program's database, made afresh for each row: a link's target, which must never be written.
theirs() {
  rm -f "$dir/theirs.db"
  python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('CREATE TABLE theirs(x)'); \
c.execute(\"INSERT INTO theirs VALUES('keep')\"); c.commit()" "$dir/theirs.db"
  sha256sum <"$dir/theirs.db"
}

make() {  # kind path
  case $1 in
    file) printf 'junk that is no file of ours' >"$2" ;;
    pipe) mkfifo "$2" ;;
    link) ln -s "$dir/theirs.db" "$2" ;;
    folder) mkdir "$2" && echo inside >"$2/inside" ;;
  esac
}

kept() {  # kind aside-path: the thing moved aside as it was
  case $1 in
    pipe) [ -p "$2" ] ;;
    link) [ -L "$2" ] && [ "$(readlink "$2")" = "$dir/theirs.db" ] ;;
    folder) [ -d "$2" ] && [ "$(cat "$2/inside")" = inside ] ;;
  esac
}

row() {  # where kind
  local where=$1 kind=$2 data="$dir/data-$1-$2"
  rm -rf "$data"
  mkdir -p "$data"
  local path="$data/$where"
  if [ "$where" = art ]; then
    # A first start fills the cache; the odd thing takes one picture's place.
    run "$data" 'wait 5' 'quit'
    local pic
    pic=$(ls "$data/art-cache" | grep '\.px$' | head -1)
    [ -n "$pic" ] || { echo "FAIL: art $kind: no picture was cached"; failed=1; return; }
    path="$data/art-cache/$pic"
    rm -f "$path"
  fi
  local before
  before=$(theirs)
  make "$kind" "$path"
  local why=""
  run "$data" 'wait 5' 'set gold 321' 'quit' || why="first start exited $?"
  cp "$dir/out" "$dir/first"
  if [ -z "$why" ]; then
    run "$data" 'wait 5' 'expect-value home.gold 321' 'quit' || why="second start exited $? ($(grep -m1 FAIL "$dir/out"))"
  fi
  [ "$(sha256sum <"$dir/theirs.db")" = "$before" ] || why="${why:+$why; }the link's target was changed"
  if [ "$kind" != file ]; then
    kept "$kind" "$path.bad" || why="${why:+$why; }not kept as $path.bad"
    grep -qF "is a $kind, not " "$dir/first" && grep -qF "; moved aside as $path.bad" "$dir/first" ||
      why="${why:+$why; }no line said so"
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $where $kind: $why"
    tail -3 "$dir/out"
    failed=1
  else
    echo "ok: $where $kind"
  fi
}

if [ "$mode" = window ]; then
  for kind in file pipe link folder; do row art "$kind"; done
else
  for where in prefs.db prefs.db-wal prefs.db-shm; do
    for kind in file pipe link folder; do row "$where" "$kind"; done
  done
  # A killed save's temporary file: removed at the next start (on the home screen, before the island
  # is opened) once it is a minute old; a fresh one may be another copy's write in progress.
  data="$dir/data-temp"
  mkdir -p "$data/build_SaveData"
  stale="$data/build_SaveData/.buildData.text.tmp-Ab12Cd"
  fresh="$data/build_SaveData/.buildData.text.tmp-Ef34Gh"
  printf 'half a save' >"$stale"
  printf 'a save in progress' >"$fresh"
  touch -d '2 minutes ago' "$stale"
  run "$data" 'wait 1' 'quit'
  if [ -e "$stale" ] || [ ! -e "$fresh" ]; then
    echo "FAIL: stale temporary file left ($( [ -e "$stale" ] && echo yes || echo no)), fresh one removed ($( [ -e "$fresh" ] && echo no || echo yes))"
    failed=1
  else
    echo "ok: stale temporary file removed at start, a fresh one kept"
  fi
fi
exit $failed
