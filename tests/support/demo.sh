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
  # A short console session against the demo; the password travels in the environment, never on
  # a command line where other users could read it.
  export TVNHOME="$work/tvnhome"
  session=(-server "127.0.0.1:$port" -name alice -database Main)
  echo
  echo "== tvncmd -command GetDatabases"
  TVNPASSWORD=$password "$bin/tvncmd" -command GetDatabases "${session[@]}" || true
  echo "== tvncmd -command GetProjectTree"
  TVNPASSWORD=$password "$bin/tvncmd" -command GetProjectTree "${session[@]}" -project '$/' || true
  echo
  echo "  try it yourself: TVNPASSWORD=<the password above> $bin/tvncmd -command GetProjectTree ${session[*]} -project '\$/'"
  echo "  or the interactive prompt: TVNPASSWORD=... $bin/tvncmd -command Interactive ${session[*]}"
fi
echo "Press Ctrl-C to stop."
wait $server
