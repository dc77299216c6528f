#!/usr/bin/env bash
# Runs both executables with the command lines the README lists and checks the
# exit status and a line of the output of each.
#   command-lines.sh <vornak-headless> <vornak>
set -uo pipefail
headless=$1
window=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0

# expect <status> <text the output must contain, or ""> <command...>
expect() {
  local want=$1 text=$2
  shift 2
  "$@" >"$out/log" 2>&1
  local got=$?
  if [[ $got -ne $want ]] || { [[ -n "$text" ]] && ! grep -qF -- "$text" "$out/log"; }; then
    echo "FAIL: $* -> status $got (wanted $want${text:+, output with \"$text\"})"
    sed 's/^/    /' "$out/log" | tail -15
    failures=$((failures + 1))
  else
    echo "ok:   $*"
  fi
}

expect 0 "ran 3 frames" "$headless" --frames=3
expect 0 "ran 3 frames" "$headless" --frames 3
expect 0 "frames, 0.5" "$headless" --seconds=0.5
expect 0 "frames, 0.5" "$headless" --seconds 0.5
expect 0 "ran 2 frames" "$headless" --frames 2 --realtime
expect 0 "ran 3 frames" "$headless" --frames=3 -game_mode=2 -coop_challenge_id=c1 -google_play_pc=false -seed=7
expect 0 "spawned 5 pieces" "$headless" --demo
expect 0 "gameplay scene started (2)" "$headless" --startup --exit-to-menu --seconds=3
expect 0 "usage: vornak-headless" "$headless" --help
expect 2 "unknown option --bogus" "$headless" --bogus
expect 2 "usage: vornak-headless" "$headless" --bogus=1
expect 2 "--frames needs a whole number" "$headless" --frames=lots
expect 2 "--seconds needs a number" "$headless" --seconds -1
expect 2 "--frames needs a value" "$headless" --frames
expect 2 "-seed needs a whole number" "$headless" --frames=3 -seed=soon
printf '1 key_down Space\n' >"$out/input.txt"
expect 0 "ran 3 frames" "$headless" --frames 3 --input="$out/input.txt"
expect 0 "ran 3 frames" "$headless" --frames 3 --input "$out/input.txt"
expect 1 "cannot use the input script" "$headless" --frames 3 --input "$out/missing.txt"

expect 0 "usage: vornak" "$window" --help
expect 2 "unknown option --bogus" "$window" --bogus
expect 2 "-seed needs a whole number" "$window" --frames 1 -seed=soon
expect 2 "--input needs a value" "$window" --input
expect 1 "cannot use the input script" "$window" --frames 1 --input "$out/missing.txt"
# The window itself, where this machine can make a GL context.
if "$window" --frames 1 >"$out/probe" 2>&1; then
  expect 0 "" "$window" --frames=2
  expect 0 "screenshot written" "$window" --screenshot "$out/a.png"
  expect 0 "screenshot written" "$window" --frames 3 --screenshot="$out/b.png" -game_mode=1
  # A script with no count of frames ends on the frame after its last event.
  expect 0 "screenshot written" "$window" --input "$out/input.txt" --screenshot "$out/d.png" -seed=3
  [[ -s "$out/a.png" && -s "$out/b.png" && -s "$out/d.png" ]] || { echo "FAIL: the screenshots are missing"; failures=$((failures + 1)); }
  expect 1 "cannot write the image" "$window" --screenshot "$out/no/such/folder/c.png"
  expect 3 "no display server answers at DISPLAY=\":64999\"" \
    env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:64999 "$window" --frames 1
else
  echo "skipped: the window cases (no GL context here: $(tail -1 "$out/probe"))"
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures command lines failed"
  exit 1
fi
echo "every command line behaved"
