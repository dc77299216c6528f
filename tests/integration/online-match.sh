#!/usr/bin/env bash
# Finding and joining an online match end to end: vornak-backend on a loopback
# port starts vornak-server for the match its matchmaker creates; two
# vornak-headless players signed in as Ada and Bea ask for a random duel, go
# through the region pings and the matchmaker and connect to that server with
# their tickets. The server reports Ready, admits both, each with his record
# (his name and the games service's platform, 21), and ends after they left.
# Logs are kept on failure.
# usage: online-match.sh <vornak-backend> <vornak-server> <vornak-headless>
set -u
backend="$1"
server="$2"
game="$3"
source "$(dirname "$0")/road-runs.sh"
stop() { online_run_stop online-match "$1"; }

road_backend "$work" "$backend" "$server" || stop "the backend did not start"
url=$road_backend_url

play() {
  VORNAK_DATA_DIR="$work/game-$1" "$game" --backend="$url" --games-account="$1" --online=RandomDuel \
    > "$work/$1.out" 2>&1
}
play Ada &
ada=$!
road_pids+=("$ada")
sleep 1
play Bea &
bea=$!
road_pids+=("$bea")
wait "$ada" || stop "Ada did not join"
wait "$bea" || stop "Bea did not join"

for who in Ada Bea; do
  grep -q '^online: PingingRegions$' "$work/$who.out" || stop "$who never pinged the regions"
  grep -q '^online: SendingMatchMakingRequest$' "$work/$who.out" || stop "$who never asked the matchmaker"
  grep -q '^online: Connected$' "$work/$who.out" || stop "$who never connected"
done
grep '^online: ' "$work/Ada.out"
# The server the matchmaker started for them: ready, both admitted, gone after they left.
for _ in $(seq 1 300); do
  grep -q 'vornak-server: shutting down' "$work/backend.out" && break
  sleep 0.1
done
grep '^vornak-server: ' "$work/backend.out"
grep -q '^vornak-server: Ready$' "$work/backend.out" || stop "the match server never got ready"
[ "$(grep -c '^vornak-server: admitted ' "$work/backend.out")" = 2 ] || stop "the server did not admit both players"
for who in Ada Bea; do
  grep -q "^vornak-server: admitted [0-9A-F]* as \"$who\", platform 21, 0 wins$" "$work/backend.out" ||
    stop "the server made no record of $who's name and platform"
done
grep -q '^vornak-server: shutting down: the last player left$' "$work/backend.out" ||
  stop "the server did not end after the players left"
echo "online-match: both players joined the match server the matchmaker started"
