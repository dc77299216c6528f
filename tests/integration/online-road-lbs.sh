#!/usr/bin/env bash
# Last bot standing online as four players meet it: vornak-backend on a fresh
# store and a loopback port of its own starts vornak-server for the private
# match its host makes; four vornak-headless players, each in a fresh data
# folder, play the road from the title screen. Ada creates the match and
# shows its invite code, which is passed on to Bea, Cal and Dee, who type it on
# the join screen; all connect, Ada starts the game, and they play it to its
# result screen by their keys and mouse and leave. Every player exits 0 with
# no error logged and tells the same kills and winner (Ada, the striker, who
# fells Bea, Cal and Dee in turn), and the match server ends by itself once
# they left. The match is played <runs> times (default 2) with the same seed,
# and each player tells the same road every time. Every process is ended when
# the test ends; logs are kept on failure.
#   online-road-lbs.sh <vornak-backend> <vornak-server> <vornak-headless> [seed] [runs]
set -u
backend="$1"
server="$2"
game="$3"
seed="${4:-1}"
runs="${5:-2}"
players=(Ada Bea Cal Dee)
work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-online-lbs-XXXXXX")
pids=()
keep=0
cleanup() {
  for p in "${pids[@]}"; do
    # The match server the backend started (under the time limit's process), then the process itself.
    for child in $(pgrep -P "$p" 2>/dev/null); do
      for grandchild in $(pgrep -P "$child" 2>/dev/null); do kill "$grandchild" 2>/dev/null; done
      kill "$child" 2>/dev/null
    done
    kill "$p" 2>/dev/null
  done
  wait 2>/dev/null
  if [ "$keep" = 1 ]; then echo "online-road-lbs: logs kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  keep=1
  echo "online-road-lbs: $1"
  for f in "$run"/*.out; do
    echo "== $f"
    grep -v 'OnlineRoadTrace' "$f" | tail -40
  done
  exit 1
}

# One match in $work/run-<n>: each player's road lines end up in <name>.road.
play_match() {
  run="$work/run-$1"
  mkdir -p "$run"
  # Each process also has a time limit of its own, so none outlives a test that was itself killed.
  timeout $((590 * ${VORNAK_TEST_TIMEOUT_SCALE:-1})) "$backend" --data="$run/backend" --local-games-service --match-server="$server" >"$run/backend.out" 2>&1 &
  local backend_pid=$!
  pids+=("$backend_pid")
  local url="" code="" who pid i
  for _ in $(seq 1 100); do
    url=$(sed -n 's/^vornak-backend: serving on \(http:[^ ]*\)$/\1/p' "$run/backend.out")
    [ -n "$url" ] && break
    sleep 0.1
  done
  [ -n "$url" ] || fail "the backend did not start"

  play() {
    VORNAK_DATA_DIR="$run/game-$1" timeout $((570 * ${VORNAK_TEST_TIMEOUT_SCALE:-1})) "$game" --online-road=lbs --backend="$url" --games-account="$1" \
      -seed="$seed" "${@:2}" >"$run/$1.out" 2>&1
  }
  local player_pids=()
  play Ada &
  player_pids+=($!)
  pids+=($!)
  for _ in $(seq 1 900); do
    code=$(sed -n 's/^invite code: \([A-Z0-9]*\)$/\1/p' "$run/Ada.out")
    [ -n "$code" ] && break
    kill -0 "${player_pids[0]}" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$code" ] || fail "Ada's match showed no invite code"
  for who in Bea Cal Dee; do
    play "$who" --invite-code="$code" &
    player_pids+=($!)
    pids+=($!)
    sleep 1
  done
  for i in 0 1 2 3; do
    who=${players[i]}
    pid=${player_pids[i]}
    wait "$pid" || fail "$who's road exited with status $? (run $1)"
  done

  for who in "${players[@]}"; do
    for event in "last bot standing card" "private match" "connected" "lbs InWaitingArea" "lbs FightingStarted" \
      "lbs MatchSettled" "winner Ada" "result screen: Ada" "main menu clicked" "left the match"; do
      grep -q "^road: $event" "$run/$who.out" || fail "$who's road never told \"$event\" (run $1)"
    done
    # The game's own lines of a robot's death come where the network puts them among the server's kill news:
    # left out of the road compared from run to run (each elimination is in it). The server tells a kill once it
    # knows both names, which on a loaded machine can be after the match is settled and its result shown: the
    # kills, in their order, and the winner are compared apart from the road.
    grep '^road: ' "$run/$who.out" | grep -v -E '^road: (player died|robot killed |kill )' >"$run/$who.road"
    { grep '^road: kill ' "$run/$who.out"; grep '^road: winner ' "$run/$who.out"; } >"$run/$who.result"
  done
  grep -q '^road: create match$' "$run/Ada.road" || fail "Ada did not create the match (run $1)"
  for who in Bea Cal Dee; do
    grep -q '^road: invite code typed$' "$run/$who.road" || fail "$who did not type the invite code (run $1)"
    grep -q '^road: eliminated$' "$run/$who.road" || fail "$who was never told of his elimination (run $1)"
  done
  printf 'road: kill Ada Bea\nroad: kill Ada Cal\nroad: kill Ada Dee\nroad: winner Ada\n' >"$run/expected.result"
  for who in "${players[@]}"; do
    cmp -s "$run/expected.result" "$run/$who.result" || {
      diff "$run/expected.result" "$run/$who.result"
      fail "$who tells other kills or another winner than Ada felling Bea, Cal and Dee (run $1)"
    }
  done
  # The match server the matchmaker started ends by itself once they left.
  for _ in $(seq 1 300); do
    grep -q '^vornak-server: shutting down' "$run/backend.out" && break
    sleep 0.1
  done
  grep -q '^vornak-server: shutting down' "$run/backend.out" || fail "the match server did not end by itself (run $1)"
  grep '^vornak-server: shutting down' "$run/backend.out"
  kill "$backend_pid" 2>/dev/null
  wait "$backend_pid" 2>/dev/null
}

for ((n = 1; n <= runs; n++)); do
  play_match "$n"
  if [ "$n" = 1 ]; then
    for who in "${players[@]}"; do
      echo "$who:"
      sed 's/^/    /' "$run/$who.road"
    done
  else
    for who in "${players[@]}"; do
      cmp -s "$work/run-1/$who.road" "$run/$who.road" || {
        diff "$work/run-1/$who.road" "$run/$who.road"
        fail "$who's road in run $n differs from run 1 with the same seed"
      }
    done
  fi
done
echo "online-road-lbs: last bot standing was played $runs times to its result screen, every player tells the same" \
  "kills and winner, and each the same road every time"
