#!/usr/bin/env bash
# Starts the reference server on a fresh demo database on 127.0.0.1 and shows how to reach it.
# The server picks a random password for the demo users; it is shown here and never passed on a
# command line. Ctrl-C stops the server and removes the demo database.
set -euo pipefail
bin=$1
[ -x "$bin/tvnserver" ] || { echo "tvnserver is not built" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tvndemo.XXXXXX")
exec 3< <(exec "$bin/tvnserver" --db "$work/demo.db" --init-demo --listen 127.0.0.1 \
                --port "${TVN_DEMO_PORT:-0}" --log-requests "$work/requests.jsonl" \
                2>"$work/server.log")
server=$!
trap 'kill -TERM $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 0' INT TERM
if ! read -r port <&3; then
  cat "$work/server.log" >&2
  exit 1
fi
password=$(sed -n 's/^demo password: //p' "$work/server.log")
cat <<TEXT
tvnserver listens on 127.0.0.1:$port
  databases: Main (alias main), Test (alias sandbox)
  users:     alice (both databases), bob (Main), carol (Main, read only)
  password:  $password
  requests are logged to $work/requests.jsonl
TEXT
if [ -x "$bin/tvncmd" ]; then
  echo "  console client: $bin/tvncmd -command GetProjectTree -server 127.0.0.1:$port -name alice -database Main -password <the password above>"
fi
echo "Press Ctrl-C to stop."
wait $server
