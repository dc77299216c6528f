#!/usr/bin/env bash
# A random duel followed into the match as a person runs it: vornak-backend
# starts vornak-server for the match its matchmaker creates; two
# vornak-headless players signed in as Ada and Bea ask for a random duel with
# a script of their hands and print each matchmaking state and then each step
# of the duel. Once the duel is under way Bea's game is ended: the server
# settles the duel for Ada, whose game prints "MatchSettled" with her as the
# winner and ends well. Logs are kept on failure.
# usage: online-duel-left.sh <vornak-backend> <vornak-server> <vornak-headless> <script>
set -u
backend="$1"
server="$2"
game="$3"
script="$4"
source "$(dirname "$0")/road-runs.sh"
stop() { online_run_stop online-duel-left "$1"; }

road_backend "$work" "$backend" "$server" || stop "the backend did not start"
url=$road_backend_url

play() {
  VORNAK_DATA_DIR="$work/game-$1" exec "$game" --backend="$url" --games-account="$1" --online=RandomDuel \
    --input "$script" > "$work/$1.out" 2>&1
}
play Ada &
ada=$!
road_pids+=("$ada")
sleep 1
play Bea &
bea=$!
road_pids+=("$bea")

online_duel_under_way "$ada" Ada Bea || stop "the duel never got under way for both"
kill "$bea"
wait "$ada" || stop "Ada's game did not end well"

grep '^online: ' "$work/Ada.out"
for state in PingingRegions SendingMatchMakingRequest Connecting Connected; do
  grep -q "^online: $state$" "$work/Ada.out" || stop "Ada's game never told $state"
done
grep -q '^online: duel MatchSettled$' "$work/Ada.out" || stop "Ada never saw the duel settled"
grep -q '^online: winner Ada$' "$work/Ada.out" || stop "the one who stayed did not win"
grep -q '^vornak-server: Ready$' "$work/backend.out" || stop "the match server never told it was ready"
echo "online-duel-left: the duel settled for the player who stayed"
