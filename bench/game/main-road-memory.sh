#!/usr/bin/env bash
# The peak memory of a headless main-road run (target: at most 400 MB).
#   bench/game/main-road-memory.sh <vornak-headless> [seed]
# Runs the main road from a fresh data folder and prints the child's peak
# resident size, as getrusage reports it, with the run's exit status.
set -uo pipefail
headless=${1:?usage: main-road-memory.sh <vornak-headless> [seed]}
seed=${2:-1}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
VORNAK_DATA_DIR="$data" python3 - "$headless" "$seed" <<'PY'
import resource, subprocess, sys
run = subprocess.run([sys.argv[1], "--main-road", "-seed=" + sys.argv[2]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
print(f"main road, seed {sys.argv[2]}: exit status {run.returncode}, peak resident memory {peak:.1f} MB (target 400 MB)")
PY
