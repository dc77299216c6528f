#!/bin/sh
# The platform services end to end: vornak-backend on a loopback port with a
# log route token, the game signed in to its games service as Ada with the
# same token; the run prints its sign-in, the cloud load and save, an
# achievement unlocked on the service, the analytics event the backend took,
# the assistant robot's states, a 5 s performance test and a refused admin
# command.
# usage: platform-run.sh <vornak-backend> <vornak-headless>
set -u
backend="$1"
game="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-platform-run-XXXXXX")
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
VORNAK_LOG_TOKEN=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export VORNAK_LOG_TOKEN

"$backend" --data="$work/backend" --local-games-service > "$work/backend.out" 2>&1 &
pid=$!
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^vornak-backend: serving on \(http:[^ ]*\)$/\1/p' "$work/backend.out")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "platform-run: the backend did not start"; cat "$work/backend.out"; exit 1; }

VORNAK_DATA_DIR="$work/game" "$game" --platform --backend="$url" --games-account=Ada > "$work/run.out" 2>&1 \
  || { echo "platform-run: the run failed"; tail -30 "$work/run.out"; exit 1; }
grep '^platform: ' "$work/run.out"
for expected in 'sign-in Success as "Ada"' 'cloud load of vornak_save ended' 'cloud save of [0-9]* bytes in vornak_save' \
  'achievement firstSteps unlocked on the games service' 'the backend took the analytics event' \
  'assistant robot Idle' 'assistant robot MovingToPlayer' 'performance test of 5 s' \
  'a match server refused StartMatch'; do
  grep -q "^platform: .*$expected" "$work/run.out" || { echo "platform-run: no line \"$expected\""; exit 1; }
done
if grep -q "$VORNAK_LOG_TOKEN" "$work/run.out"; then
  echo "platform-run: the log token appeared in the game's output"
  exit 1
fi
echo "platform-run: ok"
