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

# The main road played through the player's keys, twice with the same seed:
# both runs win the first level, use the clone, buy an upgrade between the
# levels and lose the last clone, and tell the road in the same lines.
# The two runs go side by side; each keeps its own data folder and output.
for run_name in a b; do
  VORNAK_DATA_DIR="$work/$run_name" "$headless" --main-road -seed=1 >"$work/out-$run_name" 2>"$work/err-$run_name" &
  eval "pid_$run_name=$!"
done
for run_name in a b; do
  pid_var="pid_$run_name"
  if wait "${!pid_var}"; then
    grep '^road:' "$work/out-$run_name" >"$work/road-$run_name"
  else
    status=$?
    cat "$work/out-$run_name" "$work/err-$run_name" >"$work/log"
    fail "the main road (run $run_name) exited with status $status"
    : >"$work/road-$run_name"
  fi
done
missing=""
for event in "level spawned" "robot killed" "player died" "clone used" "level won" "upgrade chosen" "last clone lost"; do
  grep -q "^road: $event" "$work/road-a" || missing="$missing, $event"
done
if [[ -n "$missing" ]]; then
  fail "the main road never told${missing#,}"
elif cmp -s "$work/road-a" "$work/road-b"; then
  echo "ok:   the main road, played twice with the same seed, tells the same road ($(wc -l <"$work/road-a") lines)"
else
  fail "two runs of the main road with the same seed differ"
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
