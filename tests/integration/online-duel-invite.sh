#!/usr/bin/env bash
# A private duel by invite code followed into the match: vornak-backend
# starts vornak-server for the match Ada creates with --online
# =DuelInviteCodeCreate, whose game prints its invite code; Bea joins with
# --online=DuelInviteCodeJoin and that code. Both play a script of their
# hands and print each step of the duel. Once it is under way Bea's game is
# ended: the server settles the duel for Ada, whose game prints
# "MatchSettled", her as the winner, the settled line with the rematch count
# (nobody asked yet), and the server's end of the match. Logs are kept on
# failure.
# usage: online-duel-invite.sh <vornak-backend> <vornak-server> <vornak-headless> <script>
set -u
backend="$1"
server="$2"
game="$3"
script="$4"
source "$(dirname "$0")/road-runs.sh"
stop() { online_run_stop online-duel-invite "$1"; }

road_backend "$work" "$backend" "$server" || stop "the backend did not start"
url=$road_backend_url

play() {
  VORNAK_DATA_DIR="$work/game-$1" exec "$game" --backend="$url" --games-account="$1" --online="$2" \
    --input "$script" "${@:3}" > "$work/$1.out" 2>&1
}
play Ada DuelInviteCodeCreate &
ada=$!
road_pids+=("$ada")
code=""
for _ in $(seq 1 "$(road_time 600)"); do
  code=$(sed -n 's/^online: invite code \([A-Za-z0-9]*\)$/\1/p' "$work/Ada.out" | head -1)
  [ -n "$code" ] && break
  kill -0 "$ada" 2>/dev/null || break
  sleep 0.1
done
[ -n "$code" ] || stop "Ada's game printed no invite code"
play Bea DuelInviteCodeJoin --invite-code="$code" &
bea=$!
road_pids+=("$bea")

online_duel_under_way "$ada" Ada Bea || stop "the duel never got under way for both"
grep -q '^online: duel WaitingForOpponent$' "$work/Ada.out" || stop "Ada never waited for her opponent"
kill "$bea"
wait "$ada" || stop "Ada's game did not end well"

grep '^online: ' "$work/Ada.out"
grep -q '^online: Connected$' "$work/Bea.out" || stop "Bea never joined by the code"
grep -q '^online: duel MatchSettled$' "$work/Ada.out" || stop "Ada never saw the duel settled"
grep -q '^online: winner Ada$' "$work/Ada.out" || stop "the one who stayed did not win"
grep -q '^online: settled Ada, rematch 0/2$' "$work/Ada.out" || stop "no settled line with the rematch count"
# Every step told once, in order.
steps=$(grep -E '^online: duel ' "$work/Ada.out" | tr '\n' ' ')
case "$steps" in
  *"WaitingForOpponent "*"SelectingUpgrades "*"MatchSettled "*) ;;
  *) stop "Ada's steps came out of order: $steps" ;;
esac
echo "online-duel-invite: the private duel settled for the player who stayed"
