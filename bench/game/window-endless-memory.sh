#!/usr/bin/env bash
# The window game's resident memory over ten minutes of endless play (target:
# at most 1.5 GiB, and not growing between minute 5 and minute 10).
#   bench/game/window-endless-memory.sh <vornak> [minutes...]
# For each count of minutes (default 5 and 10) the window game runs that many
# minutes of game time (60 frames of 1/60 s a minute) on SDL's offscreen driver
# at 480x270, from a fresh data folder: Single player, the Endless card, then
# a swing every second and a half for the rest of the run. Prints each run's
# peak resident size, as getrusage reports it, with its exit status; the runs
# go side by side. A peak at ten minutes above the one at five is growth.
set -uo pipefail
vornak=${1:?usage: window-endless-memory.sh <vornak> [minutes...]}
shift
minutes=("$@")
[[ ${#minutes[@]} -gt 0 ]] || minutes=(5 10)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")/../.." && pwd)

# The player's hands: the title's Single player and Endless, then swings.
python3 - "$work/endless.input" <<'PY'
import sys
lines = ["1 screen_size 480 270", "400 mouse_move 64 193", "420 mouse_down 0", "426 mouse_up 0",
         "480 mouse_move 156 128", "500 mouse_down 0", "506 mouse_up 0", "1849 mouse_move 240 135"]
frame = 1900
while frame < 60 * 60 * 60:
    lines += [f"{frame} mouse_down 0", f"{frame + 12} mouse_up 0"]
    frame += 90
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY

for m in "${minutes[@]}"; do
  (
    mkdir -p "$work/data-$m"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VORNAK_DATA_DIR="$work/data-$m" \
      VORNAK_CONTENT_DIR="${VORNAK_CONTENT_DIR:-$here/data}" python3 - "$vornak" "$work/endless.input" "$m" <<'PY'
import resource, subprocess, sys
vornak, script, minutes = sys.argv[1], sys.argv[2], int(sys.argv[3])
run = subprocess.run([vornak, "--input", script, "--frames", str(minutes * 3600)],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
print(f"window endless, {minutes} min of game time: exit status {run.returncode}, "
      f"peak resident memory {peak:.1f} MB (target 1536 MB, no growth from minute 5)")
PY
  ) &
done
wait
