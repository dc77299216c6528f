#!/bin/sh
# The backend login end to end: vornak-backend on a loopback port, the game
# signed in to its games service as Ada logs in and prints its player id and
# block list; the backend is killed with SIGKILL and started again on the same
# data folder, and a second run prints the same id and block list.
# usage: backend-login.sh <vornak-backend> <vornak-headless>
set -u
backend="$1"
game="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-backend-login-XXXXXX")
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_backend() {
  "$backend" --data="$work/backend" --local-games-service > "$work/backend.out" 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    url=$(sed -n 's/^vornak-backend: serving on \(http:[^ ]*\)$/\1/p' "$work/backend.out")
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  echo "backend-login: the backend did not start"; cat "$work/backend.out"; exit 1
}

login() {
  VORNAK_DATA_DIR="$work/game-$1" "$game" --backend="$url" --games-account=Ada --login-check > "$work/run-$1.out" 2>&1 \
    || { echo "backend-login: run $1 failed"; tail -20 "$work/run-$1.out"; exit 1; }
  grep '^login: ' "$work/run-$1.out"
}

start_backend
first=$(login 1)
echo "$first"
echo "$first" | grep -q '^login: PlayfabLoginSuccess$' || { echo "backend-login: no success"; exit 1; }
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=""
start_backend
second=$(login 2)
echo "$second"
[ "$first" = "$second" ] || { echo "backend-login: the second run differs"; exit 1; }
echo "backend-login: the same player and block list after a kill -9"
