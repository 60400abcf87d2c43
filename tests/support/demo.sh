#!/usr/bin/env bash
# Starts the reference server on a demo database on 127.0.0.1 and shows how to reach it.
set -euo pipefail
bin=$1
[ -x "$bin/tvnserver" ] || { echo "tvnserver is not built" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tvndemo.XXXXXX")
password=${TVN_DEMO_PASSWORD:-$(head -c 9 /dev/urandom | base64 | tr -d '/+=')}
exec 3< <("$bin/tvnserver" --db "$work/demo.db" --init-demo --demo-password "$password" --port 0)
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
read -r port <&3
echo "tvnserver listens on 127.0.0.1:$port (users alice and bob, password: $password)"
echo "Press Ctrl-C to stop."
wait $server
