#!/usr/bin/env bash
# Runs a command under a virtual X server of its own. The server picks a free display
# number itself (-displayfd), so tests started in parallel never race for one.
#   with_xvfb.sh command [arguments...]
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
display=""
if ! read -r -t 60 display <"$work/display" || [ -z "$display" ]; then
  echo "with_xvfb.sh: the virtual X server did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
