#!/usr/bin/env bash
# The main road with the player at a client: one vornak-headless serves the
# endless game on UDP, a second joins it and plays the player's seat, both
# sides of the link losing 5 % of their datagrams and taking 80 ms each way.
# The server's "road:" lines are the outcome: the same road as in one process
# (a level won, the upgrade bought between the levels, deaths, a clone, the
# last clone lost and the result); the client tells that it loaded the levels
# the server played, held the seats and that the server corrected its
# predictions.
#   main-road-net.sh <vornak-headless>
set -uo pipefail
headless=$1
work=$(mktemp -d)
server_pid=""
client_pid=""
cleanup() {
  [[ -n "$client_pid" ]] && kill "$client_pid" 2>/dev/null
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
link=(--net-loss=0.05 --net-latency=0.08 --pace=2 --hands="$work/hands")
# Both ends are paced to the wall clock; the road takes 250-400 s of game time.
bound=$((600 * ${VORNAK_TEST_TIMEOUT_SCALE:-1}))

show() {
  echo "--- $1"
  tail -n 25 "$work/$1.out" "$work/$1.err" | sed 's/^/    /'
}

# Each side runs in a folder of its own, where a crash leaves its core; gdb, when installed, tells where it stopped.
ulimit -c unlimited 2>/dev/null || true
mkdir -p "$work/server.cwd" "$work/client.cwd"
backtrace() {
  local core
  core=$(find "$work/$1.cwd" -maxdepth 1 -name 'core*' | head -n 1)
  [[ -n "$core" ]] || return 0
  if command -v gdb >/dev/null; then
    echo "--- where the $1 stopped"
    gdb -batch -ex "thread apply all bt 25" "$headless" "$core" 2>/dev/null | grep -E '^(#|Thread)' | head -n 80 |
      sed 's/^/    /'
  else
    echo "--- the $1 left a core, and no gdb is installed to read it"
  fi
}

(cd "$work/server.cwd" &&
  VORNAK_DATA_DIR="$work/server" exec timeout "$bound" "$headless" --main-road --serve=0 "${link[@]}" -seed=1) \
  >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
port=""
for _ in $(seq 1 300); do
  port=$(sed -n 's/^net: serving on port \([0-9]*\).*/\1/p' "$work/server.out")
  [[ -n "$port" ]] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.2
done
if [[ -z "$port" ]]; then
  echo "FAIL: the server never said its port"
  show server
  exit 1
fi
(cd "$work/client.cwd" &&
  VORNAK_DATA_DIR="$work/client" exec timeout "$bound" "$headless" --main-road --join="127.0.0.1:$port" "${link[@]}") \
  >"$work/client.out" 2>"$work/client.err" &
client_pid=$!

wait "$server_pid"
server_status=$?
server_pid=""
wait "$client_pid"
client_status=$?
client_pid=""

failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}
[[ $server_status -eq 0 ]] || {
  fail "the server exited with status $server_status"
  show server
  backtrace server
}
[[ $client_status -eq 0 ]] || {
  fail "the client exited with status $client_status"
  show client
  backtrace client
}

grep '^road:' "$work/server.out" >"$work/road"
missing=""
for event in "level spawned" "robot killed" "level won" "upgrade chosen" "player died" "clone used" "last clone lost"; do
  grep -q "^road: $event" "$work/road" || missing="$missing, $event"
done
[[ -z "$missing" ]] || fail "the server's road never told${missing#,}"
# The milestones in the road's order.
order=$(grep -oE '^road: (level won|upgrade chosen|last clone lost)' "$work/road" | uniq | tr '\n' '|')
[[ "$order" == "road: level won|road: upgrade chosen|road: last clone lost|" ]] ||
  fail "the road's milestones came in another order: $order"

seats=$(grep -c '^net: the client takes the seat' "$work/server.out")
[[ $seats -ge 2 ]] || fail "the server handed the seat $seats time(s); a clone's seat goes to the client too"
grep -q '^net: the seat is ours' "$work/client.out" || fail "the client never held the seat"
levels=$(grep -c '^net: the server.s level stands here' "$work/client.out")
[[ $levels -ge 2 ]] || fail "the client loaded $levels of the server's levels; the road plays two"
grep -q '^net: the server ended the game' "$work/client.out" || fail "the client did not see the server end the game"
predicted=$(sed -n 's/^net: \([0-9]*\) commands predicted, \([0-9]*\) corrected.*/\1 \2/p' "$work/client.out")
read -r made corrected <<<"${predicted:-0 0}"
if [[ $made -lt 1000 || $corrected -lt 1 ]]; then
  fail "the client predicted $made commands and the server corrected $corrected"
fi

if [[ $failures -ne 0 ]]; then
  show server
  show client
  echo "$failures check(s) failed"
  exit 1
fi
echo "ok:   the main road over a lossy link: $(wc -l <"$work/road") road lines from the server," \
  "$levels levels loaded and $seats seats played by the client, $made commands predicted and $corrected corrected"
