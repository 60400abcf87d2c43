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
# The graphical client, when there is a display to show it on: a private settings folder in
# which this server and the user alice are remembered, so the client connects at once and asks
# only for the password.
if [ -x "$bin/tvn" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  config="$work/config"
  mkdir -p "$config/Telvane" "$work/data"
  printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\SOFTWARE\Telvane\Telvane\Settings]' \
    '"Auto Connect"="on"' \
    "\"Connection0\"=\"127.0.0.1|$port|alice|Main\"" \
    '"Last Server"="127.0.0.1"' > "$config/Telvane/HKEY_CURRENT_USER.reg"
  echo
  echo "Opening tvn: it connects to the demo server and asks for alice's password (shown above)."
  echo "Close its window to stop the server."
  XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$work/data" "$bin/tvn" || true
  exit 0
fi
if [ -x "$bin/tvn" ]; then
  echo
  echo "No display (DISPLAY is not set): the graphical client tvn needs one, so here is a short"
  echo "console session instead."
fi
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
