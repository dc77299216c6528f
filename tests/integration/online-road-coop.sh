#!/usr/bin/env bash
# Co-op online as two players meet it: vornak-backend on a fresh store and a
# loopback port of its own starts vornak-server for the match; two
# vornak-headless players, each in a fresh data folder, play the road from
# the title screen in one of three kinds of match:
# - invite (endless co-op by invite): Ada creates the match, shows its invite
#   code and starts the game from her settings panel; the code is passed on
#   to Bea, who types it on the join screen; once both stand in the waiting
#   room Ada starts the match from the pause menu;
# - random (endless co-op's quick match): Ada asks for a quick match and is
#   put in a new one, Bea asks after her and joins it; nobody hosts it, and
#   its server starts the match once they have waited a while;
# - challenge (a co-op challenge by invite): as by invite, from the "Co-op
#   challenges" card, Ada picking the challenge from the list her "Create
#   match" opens.
# Together they fight the waiting room's enemies and the first level's, then
# stand until the enemies have them: the team has lost, and both leave by the
# result screen's main-menu button. Both exit 0 with no error logged, both
# tell the same kills in the same order, and the match server ends by itself
# once they left. The match is played <matches> times side by side (default
# 2), each with a backend of its own, with the same seed, given to the
# players and to the match servers: each player tells the same road every
# time, and the same enemies felled in each level won beyond the waiting room.
# Who felled which one (whose blow landed last) and how many the waiting room
# sent before the match started (which depends on how long the second player
# took to come) are left out of that comparison. Every process is ended when
# the test ends; logs are kept on failure.
#   online-road-coop.sh <vornak-backend> <vornak-server> <vornak-headless> [seed] [matches] [invite|random|challenge]
set -u
backend="$1"
server="$2"
game="$3"
seed="${4:-1}"
matches="${5:-2}"
kind="${6:-invite}"
players=(Ada Bea)
case $kind in
  invite) online_road=coop ;;
  random) online_road=coop-random ;;
  challenge) online_road=coop-challenge ;;
  *)
    echo "online-road-coop: no kind of match named $kind"
    exit 2
    ;;
esac
source "$(dirname "$0")/road-runs.sh"

stop() { online_road_stop online-road-coop "$1"; }

# One match in $work/match-<n>; its players' road lines end up in <name>.road, their kills in <name>.kills.
play_match() {
  local match="$work/match-$1" url code="" ada bea who
  road_backend "$match" "$backend" "$server" --match-server-seed="$seed" || {
    echo "the backend did not start" >"$match/failed"
    return
  }
  url=$road_backend_url
  play() {
    VORNAK_DATA_DIR="$match/game-$1" VORNAK_CACHE_DIR="$match/cache-$1" timeout "$(road_time 480)" "$game" --online-road="$online_road" \
      --backend="$url" --games-account="$1" -seed="$seed" "${@:2}" >"$match/$1.out" 2>&1
  }
  play Ada &
  ada=$!
  # Bea comes once Ada's match is there to join: by its invite code, or after Ada asked for a quick match.
  for _ in $(seq 1 900); do
    if [[ $kind == random ]]; then
      grep -q '^road: quick match$' "$match/Ada.out" && code=none && break
    else
      code=$(sed -n 's/^invite code: \([A-Z0-9]*\)$/\1/p' "$match/Ada.out")
      [[ -n $code ]] && break
    fi
    kill -0 "$ada" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z $code ]]; then
    echo "Ada's match showed no invite code, or she asked for no quick match" >>"$match/failed"
  else
    if [[ $kind == random ]]; then
      sleep 2
      play Bea &
    else
      play Bea --invite-code="$code" &
    fi
    bea=$!
    wait "$bea" || echo "Bea's road exited with status $?" >>"$match/failed"
  fi
  wait "$ada" || echo "Ada's road exited with status $?" >>"$match/failed"
  for who in "${players[@]}"; do
    # The game's own lines of a robot's death come where the network puts them among the server's kill news. Its
    # own line of a level won is left out too: the waiting room of a quick match can be won in the very update that
    # starts the match, and that line may then come before the road tells the start (the road's own "waiting room
    # won" and "level won (<n> won)" come in order).
    grep '^road: ' "$match/$who.out" | grep -v -E '^road: (player died|robot killed |level won$)' >"$match/$who.all"
    grep '^road: kill ' "$match/$who.all" >"$match/$who.kills"
    grep -v '^road: kill ' "$match/$who.all" >"$match/$who.road"
    # The enemies felled in each level won beyond the waiting room, without their killers: a robot that falls off
    # the arena or burns has none ("kill  [Archer]"). A kill is told where the network puts it, which may be after
    # the level's win, but always before the next level is spawned. The level the team loses is left out: how many
    # of its enemies fall first is the fight's course.
    awk '/^road: waiting room won/ { beyond = 1; next }
      /^road: level spawned/ { if (beyond) level++; next }
      /^road: level won \(/ { if (level > 0) won[level] = 1; next }
      level > 0 && /^road: kill / && match($0, /\[[^]]*\]$/) { n++; at[n] = level; felled[n] = substr($0, RSTART) }
      END { for (i = 1; i <= n; i++) if (won[at[i]]) print "level " at[i] ": " felled[i] }' \
      "$match/$who.all" | sort >"$match/$who.felled"
  done
  # The match server the matchmaker started ends by itself once both left.
  for _ in $(seq 1 300); do
    grep -q '^vornak-server: shutting down' "$match/backend.out" && break
    sleep 0.1
  done
  grep -q '^vornak-server: shutting down' "$match/backend.out" ||
    echo "the match server did not end by itself" >>"$match/failed"
}

# A team can lose the first level's fight before it wins it: that is the
# course of a fight (who is struck first hangs on the processes' timing; on a
# loaded machine the first level's two swordsmen win it now and then), not a
# fault, so the matches are then played again, at most twice more, and said
# so. Any other failure, or a third such loss, fails the road.
# The lines of the way into the match that every player tells, by the kind of match.
case $kind in
  invite) card=("co-op card" "private match") ;;
  random) card=("co-op card" "quick match") ;;
  challenge) card=("co-op challenges card" "private match") ;;
esac

for attempt in 1 2 3; do
  road_play_matches "$matches" play_match
  lost_early=""
  for ((m = 1; m <= matches; m++)); do
    for who in "${players[@]}"; do
      road="$work/match-$m/$who.road"
      if [[ ! -f $work/match-$m/failed ]] && ! grep -q '^road: level won (' "$road" 2>/dev/null &&
        grep -q '^road: the team lost' "$road" 2>/dev/null; then
        lost_early=$m
      fi
    done
  done
  [[ -z $lost_early || $attempt == 3 ]] && break
  echo "online-road-coop: the team of match $lost_early lost the first level before it won it; the matches are played again"
  rm -rf "$work"/match-*
  road_pids=()
done

for ((m = 1; m <= matches; m++)); do
  match="$work/match-$m"
  [[ -f $match/failed ]] && stop "match $m: $(tr '\n' ' ' <"$match/failed")"
  for who in "${players[@]}"; do
    for event in "${card[@]}" "connected" "in the waiting room" "match started" "waiting room won" "level won (" \
      "the team lost" "result screen" "main menu clicked" "left the match"; do
      grep -q "^road: $event" "$match/$who.road" || stop "match $m: $who's road never told \"$event\""
    done
    # The kills: the two players' robots among them, each struck down once.
    for victim in Ada Bea; do
      [[ $(grep -c " $victim\$" "$match/$who.kills") == 1 ]] ||
        stop "match $m: $who does not tell $victim struck down once"
    done
    grep -q -E '^road: kill (Ada|Bea) \[' "$match/$who.kills" || stop "match $m: $who tells no enemy felled by a player"
  done
  if [[ $kind == random ]]; then
    grep -q '^road: quick match$' "$match/Bea.road" || stop "match $m: Bea did not ask for a quick match"
    grep -q -E '^road: (create match|start game clicked|pause menu)' "$match/Ada.road" "$match/Bea.road" &&
      stop "match $m: a player hosted the quick match"
  else
    grep -q '^road: create match$' "$match/Ada.road" || stop "match $m: Ada did not create the match"
    grep -q '^road: start game clicked$' "$match/Ada.road" || stop "match $m: Ada did not start the game"
    grep -q '^road: pause menu: Start Match!$' "$match/Ada.road" || stop "match $m: Ada was not offered the start"
    grep -q '^road: invite code typed$' "$match/Bea.road" || stop "match $m: Bea did not type the invite code"
  fi
  if [[ $kind == challenge ]]; then
    grep -q '^road: challenge picked GauntletCoop$' "$match/Ada.road" || stop "match $m: Ada did not pick the challenge"
  fi
  cmp -s "$match/Ada.kills" "$match/Bea.kills" || {
    diff "$match/Ada.kills" "$match/Bea.kills"
    stop "match $m: Ada and Bea tell other kills"
  }
  for who in "${players[@]}"; do
    if ((m > 1)) && ! cmp -s "$work/match-1/$who.road" "$match/$who.road"; then
      diff "$work/match-1/$who.road" "$match/$who.road"
      stop "$who told another road in match $m than in match 1 with the same seed"
    fi
    if ((m > 1)) && ! cmp -s "$work/match-1/$who.felled" "$match/$who.felled"; then
      diff "$work/match-1/$who.felled" "$match/$who.felled"
      stop "$who told other enemies felled in match $m than in match 1 with the same seed"
    fi
  done
  [[ -s $match/Ada.felled ]] || stop "match $m: Ada tells no enemy felled beyond the waiting room"
done
for who in "${players[@]}"; do
  echo "$who:"
  sed 's/^/    /' "$work/match-1/$who.all"
done
grep -h '^vornak-server: shutting down' "$work"/match-*/backend.out
echo "online-road-coop: co-op ($kind) was played $matches times to the team's loss and its result screen; both" \
  "players tell the same kills, and each the same road and the same enemies felled every time"
