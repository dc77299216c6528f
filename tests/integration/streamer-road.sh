#!/usr/bin/env bash
# Streamer mode as a streamer meets it: each run gets a chat server of its own
# from this script (ngircd, its configuration in the run's folder, a free
# loopback port), then vornak-headless plays the streamer road from the title
# screen against it in a fresh data folder; two runs with the same seed side
# by side both exit 0 and tell the same road. A run ends its chat server and
# its game also when it fails or is stopped.
#   streamer-road.sh <vornak-headless>
set -uo pipefail
headless=$1
source "$(dirname "$0")/road-runs.sh"
# ngircd reads its configuration as an unprivileged user.
chmod 755 "$work"

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# One run: its chat server, then the road against it (the run's data folder comes from road_runs).
streamer_run() {
  local folder="$VORNAK_DATA_DIR-chat" port chat game status
  mkdir -p "$folder"
  chmod 755 "$folder"
  port=$(free_port)
  cat >"$folder/ngircd.conf" <<CONF
[Global]
Name = irc.vornak.test
Info = loopback chat
Listen = 127.0.0.1
Ports = $port
Password = oauth:headlessstreamer
MotdPhrase = hello
[Limits]
MaxNickLength = 25
[Options]
PAM = no
DNS = no
Ident = no
CONF
  ngircd --nodaemon -f "$folder/ngircd.conf" >"$folder/log" 2>&1 &
  chat=$!
  game=
  trap 'kill $chat $game 2>/dev/null; exit 1' INT TERM
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.05
  done
  "$headless" --streamer-road -seed=1 --pace=2 "-twitch_chat=127.0.0.1:$port" &
  game=$!
  wait "$game"
  status=$?
  kill "$chat" 2>/dev/null
  wait "$chat" 2>/dev/null
  return $status
}

road_runs "the streamer road" 2 streamer_run

expected=("title screen" "streamer card" "login page" "login name typed: VornakStreamer"
          "chat token typed: as written" "settings page for vornakstreamer"
          "new viewers get 1000 coins and earn 1 a minute" "audience robots a round: 1 - 7" "enemy settings closed"
          "ann joined #vornakstreamer" "bob joined #vornakstreamer" "start clicked" "streamer game started"
          "chat< Ann - You have 1000 Zarnik Coins!" "chat< Bob - You have 1000 Zarnik Coins!"
          "chat< Ann Will spawn swordsman!" "chat< Bob Will spawn swordsman!" "dee opened the extension"
          "dee applied 50 bits in the extension" "extension< dee Will spawn swordsman!"
          "spawn queue: dee (50 bits), Ann (0 bits), Bob (0 bits)" "chat< Ann DxCat Bet Placed! DxCat"
          "chat< Bob DxCat Bet Placed! DxCat" "coins ann 870 besides earned"
          "enemy vote: a card for each of the level's enemy kinds, the first lettered A"
          "enemy vote: ann's vote counts on card A"
          "enemy vote: bob changed to card A, which has 2 votes; the other cards have 0"
          "enemy vote closed: the audience voted for card A with 2 votes"
          "in the arena"
          "an audience robot lands in the arena" "spawn queue: Ann (0 bits), Bob (0 bits)"
          "cheer pool: 50 / 100" "spawn queue: Ann (0 bits), Bob (0 bits), Ann (100 bits)"
          "the player is struck down by swordsman" "result screen" "payouts: ann +85, bob +58, dee +53"
          "ann earned coins watching" "bob earned coins watching" "coins ann 955 besides earned"
          "coins bob 943 besides earned" "coins dee 953 besides earned")
road_tells "the streamer road" "${expected[@]}" && road_repeats "the streamer road"
road_verdict
