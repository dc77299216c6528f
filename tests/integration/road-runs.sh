# What the road scripts share, sourced by each: a work folder removed at the
# end (kept, and told, when road_keep is 1), the road's runs side by side
# (each in a data folder and a cache folder of its own, the data fresh or
# holding the saved files of road_saves, all ended with the script, also when
# it fails or is stopped), the checks that a road told the events it must and
# that its runs told the same road, and the backend of the online roads.
#   source road-runs.sh
#   road_runs <what> <count> <vornak-headless> <arguments...>
#   road_tells <what> <event...>
#   road_repeats <what>
#   road_verdict
#   road_backend <folder> <vornak-backend> <vornak-server> [backend option...]
#   road_time <seconds>
#   road_play_matches <count> <play>
#   online_run_stop <name> <why>
#   online_duel_under_way <pid> <player> <player>
work=$(mktemp -d)
# A folder of saved files every run's data folder starts with; empty: fresh data folders.
road_saves=""
road_pids=()
road_count=0
road_keep=0
failures=0

# A time limit of a road's process, stretched by the build's factor on test time limits (builds whose code runs
# several times slower, such as the sanitizers' build, set VORNAK_TEST_TIMEOUT_SCALE).
road_time() {
  echo $(($1 * ${VORNAK_TEST_TIMEOUT_SCALE:-1}))
}

# Ends a process and every process under it, the deepest first (a backend's match server runs under it).
road_end() {
  local child
  for child in $(pgrep -P "$1" 2>/dev/null); do road_end "$child"; done
  kill "$1" 2>/dev/null
}

road_cleanup() {
  local pid
  for pid in "${road_pids[@]}"; do road_end "$pid"; done
  wait 2>/dev/null
  if [[ $road_keep == 1 ]]; then echo "logs kept in $work"; else rm -rf "$work"; fi
}
trap road_cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# Runs the road <count> times at once; run i's road lines go to $work/road-i.
# Stops an online road's script ($1, its name): tells why ($2), shows the end of every output of its matches
# (players' games, backends and match servers) and keeps the logs.
online_road_stop() {
  road_keep=1
  echo "$1: $2"
  for f in "$work"/match-*/*.out; do
    echo "== $f"
    grep -v 'OnlineRoadTrace' "$f" | tail -40
  done
  exit 1
}

# Stops an online run's script ($1, its name) whose processes write $work/<name>.out: tells why ($2), shows the
# end of every output and keeps the logs.
online_run_stop() {
  road_keep=1
  echo "$1: $2"
  for f in "$work"/*.out; do
    echo "== $f"
    tail -40 "$f"
  done
  exit 1
}

# Waits while the game <pid> runs until both duel players' games ($work/<name>.out) are in the duel's upgrade
# choice or later: the duel is under way. Fails when it never got there.
online_duel_under_way() {
  local pid=$1 first=$2 second=$3 _
  under_way() { grep -qE '^online: duel (SelectingUpgrades|CountingDownToStart|Fighting)$' "$work/$1.out"; }
  for _ in $(seq 1 "$(road_time 1200)"); do
    under_way "$first" && under_way "$second" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  under_way "$first" && under_way "$second"
}

# Plays an online road's <count> matches side by side, each by <play> <n> in
# $work/match-<n> of its own, and waits for them all.
road_play_matches() {
  local count=$1 play=$2 m
  for ((m = 1; m <= count; m++)); do
    mkdir -p "$work/match-$m"
    "$play" "$m" &
    road_pids+=($!)
  done
  wait
}

road_runs() {
  local what=$1 count=$2 i status
  shift 2
  road_count=$count
  road_pids=()
  for ((i = 1; i <= count; i++)); do
    mkdir -p "$work/data-$i" "$work/cache-$i"
    [[ -n $road_saves ]] && cp -R "$road_saves"/. "$work/data-$i"/
    VORNAK_DATA_DIR="$work/data-$i" VORNAK_CACHE_DIR="$work/cache-$i" "$@" >"$work/out-$i" 2>"$work/err-$i" &
    road_pids+=($!)
  done
  for ((i = 1; i <= count; i++)); do
    if wait "${road_pids[i - 1]}"; then
      grep '^road:' "$work/out-$i" >"$work/road-$i"
    else
      status=$?
      fail "$what (run $i) exited with status $status"
      cat "$work/out-$i" "$work/err-$i" | tail -30 | sed 's/^/    /'
      : >"$work/road-$i"
    fi
  done
}

# The first run told every event, in any order, each at the start of a road line.
road_tells() {
  local what=$1 event missing=""
  shift
  for event in "$@"; do
    grep -q "^road: $event" "$work/road-1" || missing="$missing, $event"
  done
  if [[ -n "$missing" ]]; then
    fail "$what never told${missing#,}"
    sed 's/^/    /' "$work/road-1" | tail -40
    return 1
  fi
}

# Every run told the first run's road, line for line.
road_repeats() {
  local what=$1 i
  for ((i = 2; i <= road_count; i++)); do
    if ! cmp -s "$work/road-1" "$work/road-$i"; then
      fail "$what: runs 1 and $i with the same seed differ"
      diff "$work/road-1" "$work/road-$i" | head -20
      return 1
    fi
  done
  echo "ok:   $what, played $road_count times with the same seed, tells the same road ($(wc -l <"$work/road-1") lines)"
}

road_verdict() {
  [[ $failures -eq 0 ]] || { echo "$failures check(s) failed"; exit 1; }
  echo "all checks passed"
}

# vornak-backend on a fresh store in <folder>/backend and a loopback port of its own, its log in
# <folder>/backend.out, starting <vornak-server> for the matches its matchmaker makes (the options after it are
# the backend's own, e.g. --match-server-seed=<n>); under a time limit of its own, so that it never outlives a
# test that was itself ended, and ended with the script. Sets road_backend_url once it serves; fails when it did
# not within 10 s.
road_backend() {
  local folder=$1 backend=$2 server=$3 _
  mkdir -p "$folder"
  timeout "$(road_time 570)" "$backend" --data="$folder/backend" --local-games-service --match-server="$server" "${@:4}" \
    >"$folder/backend.out" 2>&1 &
  road_pids+=($!)
  road_backend_url=""
  for _ in $(seq 1 100); do
    road_backend_url=$(sed -n 's/^vornak-backend: serving on \(http:[^ ]*\)$/\1/p' "$folder/backend.out")
    [[ -n $road_backend_url ]] && return 0
    sleep 0.1
  done
  return 1
}
