#!/bin/sh
# vornak-server --agones against a recording stand-in of the Agones SDK
# sidecar: the server says Ready once its match stands, Health while it runs
# and Shutdown when it is told to stop (SIGTERM), and exits 0. Without a
# backend its backend reports fail and the match goes on.
# usage: agones-sidecar.sh <vornak-server>
set -u
server="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-agones-XXXXXX")
sidecar=""
spid=""
keep=0
cleanup() {
  [ -n "$spid" ] && kill -9 "$spid" 2>/dev/null
  [ -n "$sidecar" ] && kill "$sidecar" 2>/dev/null
  if [ "$keep" = 1 ]; then echo "agones-sidecar: logs kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
  keep=1
  echo "agones-sidecar: $1"
  tail -30 "$work/server.out"
  cat "$work/calls.txt" 2>/dev/null
  exit 1
}

python3 - "$work" > "$work/sidecar.out" 2>&1 <<'PY' &
import http.server, sys, os
work = sys.argv[1]
class Sidecar(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.rfile.read(length)
        with open(os.path.join(work, "calls.txt"), "a") as calls:
            calls.write(self.path + "\n")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.end_headers()
        self.wfile.write(b"{}")
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Sidecar)
print("port", server.server_address[1], flush=True)
server.serve_forever()
PY
sidecar=$!
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^port \([0-9]*\)$/\1/p' "$work/sidecar.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the sidecar stand-in did not start"

VORNAK_DATA_DIR="$work/data" AGONES_SDK_HTTP_PORT="$port" "$server" --agones -game_mode=Normal \
  -exclusivity=CrossNetwork -server_id=agones-test > "$work/server.out" 2>&1 &
spid=$!
for _ in $(seq 1 300); do
  grep -q '^vornak-server: Ready$' "$work/server.out" && break
  sleep 0.1
done
grep -q '^vornak-server: Ready$' "$work/server.out" || fail "the server never got ready"
sleep 3
kill -TERM "$spid"
wait "$spid"
status=$?
spid=""
[ "$status" = 0 ] || fail "the server exited with $status"
cat "$work/calls.txt"
grep -q '^/ready$' "$work/calls.txt" || fail "no Ready on the sidecar"
grep -q '^/health$' "$work/calls.txt" || fail "no Health on the sidecar"
grep -q '^/shutdown$' "$work/calls.txt" || fail "no Shutdown on the sidecar"
echo "agones-sidecar: Ready, Health and Shutdown reached the sidecar"
