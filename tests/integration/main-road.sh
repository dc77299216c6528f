#!/usr/bin/env bash
# The game as a player meets it, without any device: vornak-headless runs the
# real start-up from a fresh data folder, and its "road:" lines and exit
# status are checked.
#   main-road.sh <vornak-headless> <folder of this script>
set -uo pipefail
headless=$1
here=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  [[ -f "$work/log" ]] && sed 's/^/    /' "$work/log" | tail -20
  failures=$((failures + 1))
}

# run <data folder> <arguments...>: the game's stdout in $work/out, both streams in $work/log.
run() {
  local data=$1
  shift
  VORNAK_DATA_DIR="$data" "$headless" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  cat "$work/out" "$work/err" >"$work/log"
  return $status
}

# A fresh start reaches the gameplay scene with nothing logged as an error.
if run "$work/fresh" --seconds=6 -seed=1; then
  grep -q "gameplay scene started" "$work/log" && echo "ok:   a fresh start reaches the game" ||
    fail "a fresh start never reached the gameplay scene"
else
  fail "a fresh start exited with status $?"
fi

# The same seed and input give the same main-road lines, twice.
run "$work/a" --input="$here/title.input" -seed=42 && grep '^road:' "$work/out" >"$work/road-a" || true
run "$work/b" --input="$here/title.input" -seed=42 && grep '^road:' "$work/out" >"$work/road-b" || true
if cmp -s "$work/road-a" "$work/road-b"; then
  echo "ok:   two runs with the same seed and input tell the same road"
else
  fail "two runs with the same seed and input differ"
  diff "$work/road-a" "$work/road-b" | head -20
fi

# Saved data the game cannot read, with no backup: the game plays on and the
# damaged file is still there for the reset offer.
mkdir -p "$work/damaged"
run "$work/damaged" --seconds=3 || true  # writes the first saves
saved=$(find "$work/damaged" -maxdepth 1 -type f ! -name '*.bak' ! -name '*.damaged-*' | head -1)
if [[ -z "$saved" ]]; then
  fail "a first run wrote no saved record to damage"
else
  printf '{"broken": [1, 2' >"$saved"
  find "$work/damaged" -name '*.bak' -delete
  if run "$work/damaged" --seconds=6; then
    if ! grep -q "gameplay scene started" "$work/log"; then
      fail "damaged saved data: the game did not start"
    elif [[ "$(cat "$saved")" != '{"broken": [1, 2' ]]; then
      fail "damaged saved data: the damaged file was written over before the reset offer was answered"
    elif ! grep -q "reset offer" "$work/log"; then
      fail "damaged saved data: nothing says the file waits for the reset offer"
    else
      echo "ok:   damaged saved data with no backup: the game plays on and the file waits for the reset offer"
    fi
  else
    fail "damaged saved data: exited with status $?"
  fi
fi

[[ $failures -eq 0 ]] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
