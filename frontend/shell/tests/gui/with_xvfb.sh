#!/usr/bin/env bash
# Runs a command under a virtual X server of its own. The server picks a free display
# number itself (-displayfd), so tests started in parallel never race for one.
#   with_xvfb.sh command [arguments...]
# The command runs in a process group of its own. SIGINT, SIGQUIT, SIGTERM and SIGHUP (a ctest
# timeout, a cancelled job) are passed to that group, so the command and what it started end
# too; the server is stopped and the script then ends as the signal would. Whatever the command leaves
# running in its group when it ends is stopped as well.
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX")
server=""
child=""
stop() {
  local signal="$1"
  if [ -n "$child" ]; then
    kill -"$signal" -- "-$child" 2>/dev/null
    wait "$child" 2>/dev/null
    kill -KILL -- "-$child" 2>/dev/null
    child=""
  fi
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=""
  fi
  rm -rf "$work"
}
on_signal() {
  trap - EXIT INT QUIT TERM HUP
  stop "$1"
  kill -"$1" $$
}
trap 'stop TERM' EXIT
for signal in INT QUIT TERM HUP; do trap "on_signal $signal" "$signal"; done

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
display=""
if ! read -r -t 60 display <"$work/display" || [ -z "$display" ]; then
  echo "with_xvfb.sh: the virtual X server did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
# The server holds its log open; nothing of the folder is needed any more, and nothing is
# left of it even when the script itself is killed.
rm -rf "$work"
# Job control puts the command in a process group of its own; it reads no terminal.
set -m
DISPLAY=":$display" "$@" &
child=$!
set +m
# wait returns early when a signal comes in; the trap has then ended the script.
wait "$child"
status=$?
exit "$status"
