#!/usr/bin/env bash
# A story chapter as a player meets it: vornak-headless plays it from the
# title screen in a fresh data folder, twice with the same seed; both runs
# exit 0 and tell the same road, which passes the chapter's scenes, its
# speech with subtitles and its end panel into the next chapter.
#   story-road.sh <vornak-headless> <chapter>
set -uo pipefail
headless=$1
chapter=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

for run_name in a b; do
  VORNAK_DATA_DIR="$work/$run_name" "$headless" --story-road="$chapter" -seed=1 \
    >"$work/out-$run_name" 2>"$work/err-$run_name" &
  eval "pid_$run_name=$!"
done
for run_name in a b; do
  pid_var="pid_$run_name"
  if wait "${!pid_var}"; then
    grep '^road:' "$work/out-$run_name" >"$work/road-$run_name"
  else
    status=$?
    fail "the story road of chapter $chapter (run $run_name) exited with status $status"
    cat "$work/out-$run_name" "$work/err-$run_name" | tail -30 | sed 's/^/    /'
    : >"$work/road-$run_name"
  fi
done

case $chapter in
  1) expected=("chapter select" "chapter 1" "level Story-Awakening" "speech EmperorSpeech1"
               "progress 1" "level Story-Escape" "speech GhostLowerForcefield" "cutscene entered"
               "progress 2" "speech GhostVictory1" "panel GhostWinUI" "panel button clicked"
               "next chapter begins in Story-Foundry") ;;
  *) fail "no road is written down for chapter $chapter"; expected=() ;;
esac
missing=""
for event in "${expected[@]}"; do
  grep -q "^road: $event" "$work/road-a" || missing="$missing, $event"
done
if [[ -n "$missing" ]]; then
  fail "the story road of chapter $chapter never told${missing#,}"
  sed 's/^/    /' "$work/road-a" | tail -40
elif cmp -s "$work/road-a" "$work/road-b"; then
  echo "ok:   chapter $chapter, played twice with the same seed, tells the same road ($(wc -l <"$work/road-a") lines)"
else
  fail "two runs of chapter $chapter with the same seed differ"
  diff "$work/road-a" "$work/road-b" | head -20
fi

[[ $failures -eq 0 ]] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
