#!/usr/bin/env bash
# scripts/play as a person runs it on this machine: it checks the packages,
# configures and builds the game (nothing left to build here), then starts
# it. Without a display it starts the headless game, which runs the start-up
# to the title and exits; with a display named it opens the window (on SDL's
# offscreen driver, so nothing shows), which reaches the title screen's
# gameplay scene and writes its last frame.
#   play-script.sh <source folder> <preset>
set -uo pipefail
root=$1
preset=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/vornak-play-XXXXXX")
trap 'rm -rf "$out"' EXIT
export VORNAK_PRESET=$preset VORNAK_JOBS=2

fail() {
  echo "play-script: $1" >&2
  echo "---- its output:" >&2
  cat "$2" >&2
  exit 1
}
expect() {  # <output file> <line the run must print>
  grep -qF -- "$2" "$1" || fail "the run never printed \"$2\"" "$1"
}

env -u DISPLAY -u WAYLAND_DISPLAY VORNAK_DATA_DIR="$out/headless-data" bash "$root/scripts/play" \
  >"$out/headless.txt" 2>&1 || fail "scripts/play without a display failed" "$out/headless.txt"
expect "$out/headless.txt" "setup: all"
expect "$out/headless.txt" "[Startup] gameplay scene started"
expect "$out/headless.txt" "[Headless] ran 300 frames"

status=0
env -u WAYLAND_DISPLAY DISPLAY="${DISPLAY:-:0}" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  VORNAK_DATA_DIR="$out/window-data" bash "$root/scripts/play" --frames 300 -seed=1 \
  --input "$root/tests/integration/title.input" --screenshot "$out/title.png" >"$out/window.txt" 2>&1 || status=$?
for cannot in "cannot start the video driver" "cannot open a window" "cannot create an OpenGL"; do
  if grep -qF "$cannot" "$out/window.txt"; then
    echo "play-script: no window on this machine ($cannot); the headless start passed"
    exit 0
  fi
done
[[ $status -eq 0 ]] || fail "scripts/play with a display ended with status $status" "$out/window.txt"
grep -q "starting the headless game instead" "$out/window.txt" && fail "the window did not open" "$out/window.txt"
expect "$out/window.txt" "[Startup] gameplay scene started"
[[ -s "$out/title.png" ]] || fail "the window wrote no picture of its last frame" "$out/window.txt"
echo "play-script: scripts/play started the headless game and the window, both to the title"
