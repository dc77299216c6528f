#!/usr/bin/env bash
# The online duel as two players meet it: vornak-backend on a fresh store and
# a loopback port of its own starts vornak-server for the match its
# matchmaker makes; two vornak-headless players, Ada and Bea, each in a fresh
# data folder, play the road from the title screen: they log in, ask for a
# quick duel, connect, fight it to its result screen by their keys and mouse
# and leave. Both exit 0 with no error logged, both tell the same winner and
# the same kills, the winner is the striker Ada, and the match server ends by
# itself once they left. Every process is ended when the test ends; logs are
# kept on failure.
#   online-road.sh <vornak-backend> <vornak-server> <vornak-headless> [seed]
set -u
backend="$1"
server="$2"
game="$3"
seed="${4:-1}"
work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-online-road-XXXXXX")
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
  if [ "$keep" = 1 ]; then echo "online-road: logs kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
  keep=1
  echo "online-road: $1"
  for f in "$work"/*.out; do echo "== $f"; grep -v 'OnlineRoadTrace' "$f" | tail -40; done
  exit 1
}

# Each process also has a time limit of its own, so none outlives a test that was itself killed.
timeout 570 "$backend" --data="$work/backend" --local-games-service --match-server="$server" >"$work/backend.out" 2>&1 &
backend_pid=$!
pids+=("$backend_pid")
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^vornak-backend: serving on \(http:[^ ]*\)$/\1/p' "$work/backend.out")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || fail "the backend did not start"

play() {
  VORNAK_DATA_DIR="$work/game-$1" timeout 480 "$game" --online-road=duel --backend="$url" --games-account="$1" -seed="$seed" \
    >"$work/$1.out" 2>&1
}
play Ada &
ada=$!
pids+=("$ada")
sleep 1
play Bea &
bea=$!
pids+=("$bea")
wait "$ada" || fail "Ada's road exited with status $?"
wait "$bea" || fail "Bea's road exited with status $?"

for who in Ada Bea; do
  for event in "quick duel card" "connected" "duel Fighting" "duel MatchSettled" "winner Ada" "result screen" \
    "main menu clicked" "left the match"; do
    grep -q "^road: $event" "$work/$who.out" || fail "$who's road never told \"$event\""
  done
  grep '^road: ' "$work/$who.out" | grep -E '^road: (kill|winner) ' >"$work/$who.result"
  grep -q '^road: kill Ada Bea$' "$work/$who.result" || fail "$who heard of no kill by Ada"
done
cmp -s "$work/Ada.result" "$work/Bea.result" || {
  diff "$work/Ada.result" "$work/Bea.result"
  fail "the two players tell different kills or winners"
}
# The match server the matchmaker started ends by itself once both left.
for _ in $(seq 1 300); do
  grep -q '^vornak-server: shutting down' "$work/backend.out" && break
  sleep 0.1
done
grep -q '^vornak-server: shutting down' "$work/backend.out" || fail "the match server did not end by itself"
for who in Ada Bea; do
  echo "$who:"
  grep '^road: ' "$work/$who.out" | sed 's/^/    /'
done
grep '^vornak-server: shutting down' "$work/backend.out"
echo "online-road: the duel was played to its result screen, both players tell the same kills and winner"
