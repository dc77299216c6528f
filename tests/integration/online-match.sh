#!/bin/sh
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
work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-online-match-XXXXXX")
pid=""
keep=0
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  if [ "$keep" = 1 ]; then echo "online-match: logs kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
  keep=1
  echo "online-match: $1"
  for f in "$work"/*.out; do echo "== $f"; tail -40 "$f"; done
  exit 1
}

"$backend" --data="$work/backend" --local-games-service --match-server="$server" > "$work/backend.out" 2>&1 &
pid=$!
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^vornak-backend: serving on \(http:[^ ]*\)$/\1/p' "$work/backend.out")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || fail "the backend did not start"

play() {
  VORNAK_DATA_DIR="$work/game-$1" "$game" --backend="$url" --games-account="$1" --online=RandomDuel \
    > "$work/$1.out" 2>&1
}
play Ada &
ada=$!
sleep 1
play Bea &
bea=$!
wait "$ada" || fail "Ada did not join"
wait "$bea" || fail "Bea did not join"

for who in Ada Bea; do
  grep -q '^online: PingingRegions$' "$work/$who.out" || fail "$who never pinged the regions"
  grep -q '^online: SendingMatchMakingRequest$' "$work/$who.out" || fail "$who never asked the matchmaker"
  grep -q '^online: Connected$' "$work/$who.out" || fail "$who never connected"
done
grep '^online: ' "$work/Ada.out"
# The server the matchmaker started for them: ready, both admitted, gone after they left.
for _ in $(seq 1 300); do
  grep -q 'vornak-server: shutting down' "$work/backend.out" && break
  sleep 0.1
done
grep '^vornak-server: ' "$work/backend.out"
grep -q '^vornak-server: Ready$' "$work/backend.out" || fail "the match server never got ready"
[ "$(grep -c '^vornak-server: admitted ' "$work/backend.out")" = 2 ] || fail "the server did not admit both players"
for who in Ada Bea; do
  grep -q "^vornak-server: admitted [0-9A-F]* as \"$who\", platform 21, 0 wins$" "$work/backend.out" ||
    fail "the server made no record of $who's name and platform"
done
grep -q '^vornak-server: shutting down: the last player left$' "$work/backend.out" ||
  fail "the server did not end after the players left"
echo "online-match: both players joined the match server the matchmaker started"
