#!/usr/bin/env bash
# The online duel as two players meet it: vornak-backend on a fresh store and
# a loopback port of its own starts vornak-server for the match its
# matchmaker makes; two vornak-headless players, Ada and Bea, each in a fresh
# data folder, play the road from the title screen: they log in, ask for a
# quick duel, connect, fight it to its result screen by their keys and mouse
# and leave. Both exit 0 with no error logged, both tell the same winner and
# the same kills, the winner is the striker Ada, and the match server ends by
# itself once they left. The duel is played <matches> times side by side
# (default 2), each with a backend of its own, with the same seed: each
# player tells the same road every time. Options after the count go to every
# player (--net-loss=0.05 --net-latency=0.08: the lossy duel). Every process
# is ended when the test ends; logs are kept on failure.
#   online-road.sh <vornak-backend> <vornak-server> <vornak-headless> [seed] [matches] [player options...]
set -u
backend="$1"
server="$2"
game="$3"
seed="${4:-1}"
matches="${5:-2}"
shift $(($# < 5 ? $# : 5))
options=("$@")
source "$(dirname "$0")/road-runs.sh"

stop() { online_road_stop online-road "$1"; }

# One duel in $work/match-<n>; its players' road lines end up in <name>.road.
play_match() {
  local match="$work/match-$1" url pid
  road_backend "$match" "$backend" "$server" || {
    echo "the backend did not start" >"$match/failed"
    return
  }
  url=$road_backend_url
  play() {
    VORNAK_DATA_DIR="$match/game-$1" VORNAK_CACHE_DIR="$match/cache-$1" timeout "$(road_time 480)" "$game" --online-road=duel --backend="$url" --games-account="$1" \
      -seed="$seed" "${options[@]}" >"$match/$1.out" 2>&1
  }
  play Ada &
  local ada=$!
  sleep 1
  play Bea &
  local bea=$!
  wait "$ada" || echo "Ada's road exited with status $?" >>"$match/failed"
  wait "$bea" || echo "Bea's road exited with status $?" >>"$match/failed"
  for who in Ada Bea; do grep '^road: ' "$match/$who.out" >"$match/$who.road"; done
  # The match server the matchmaker started ends by itself once both left.
  for _ in $(seq 1 300); do
    grep -q '^vornak-server: shutting down' "$match/backend.out" && break
    sleep 0.1
  done
  grep -q '^vornak-server: shutting down' "$match/backend.out" ||
    echo "the match server did not end by itself" >>"$match/failed"
}

road_play_matches "$matches" play_match

# The result of every duel, however bad the link: Ada fells each of Bea's three clones and her last robot.
printf 'road: kill Ada Bea\n%.0s' 1 2 3 4 >"$work/expected.result"
echo 'road: winner Ada' >>"$work/expected.result"
for ((m = 1; m <= matches; m++)); do
  match="$work/match-$m"
  [[ -f $match/failed ]] && stop "duel $m: $(tr '\n' ' ' <"$match/failed")"
  for who in Ada Bea; do
    for event in "quick duel card" "connected" "duel Fighting" "duel MatchSettled" "winner Ada" "result screen" \
      "main menu clicked" "left the match"; do
      grep -q "^road: $event" "$match/$who.road" || stop "duel $m: $who's road never told \"$event\""
    done
    grep -E '^road: (kill|winner) ' "$match/$who.road" >"$match/$who.result"
    cmp -s "$work/expected.result" "$match/$who.result" || {
      diff "$work/expected.result" "$match/$who.result"
      stop "duel $m: $who tells other kills or another winner"
    }
    if ((m > 1)) && ! cmp -s "$work/match-1/$who.road" "$match/$who.road"; then
      diff "$work/match-1/$who.road" "$match/$who.road"
      stop "$who told another road in duel $m than in duel 1 with the same seed"
    fi
  done
done
for who in Ada Bea; do
  echo "$who:"
  sed 's/^/    /' "$work/match-1/$who.road"
done
grep -h '^vornak-server: shutting down' "$work"/match-*/backend.out
echo "online-road: the duel was played $matches times to its result screen; both players tell Ada's four kills and" \
  "her win, and each the same road every time"
