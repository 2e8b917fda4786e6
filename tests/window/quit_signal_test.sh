#!/usr/bin/env bash
# SIGTERM ends the editor as its window's close does, whenever it comes:
# also just after input, while the program finishes a pass and is about to
# wait for more, where a signal that came after its last look for one
# would otherwise wait with it for the next input. (That moment is short:
# the tries come at it from several delays, and may not meet it.)
# Usage: tests/window/quit_signal_test.sh KALDER ASSETS_DIR TRIES
set -u
kalder=$1
tries=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
begin_session "$2" || exit 1

failures=0
for i in $(seq "$tries"); do
  "$kalder" >/dev/null 2>"$WORK/err.txt" &
  pid=$!
  win=$(wait_window) || { echo "no Kalder window appeared"; cat "$WORK/err.txt"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  sleep 0.2
  # A move over the window, and the signal as the program takes it in.
  xdotool mousemove $((X + 100 + i)) $((Y + 100))
  sleep "0.000$((i % 10))"
  kill -TERM "$pid"
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: try $i: SIGTERM just after a move left the editor running"
    failures=$((failures + 1))
    kill -KILL "$pid"
  fi
  wait "$pid" 2>/dev/null
  while xdotool search --name '^Kalder( - |$)' >/dev/null 2>&1; do sleep 0.01; done
done
[ "$failures" = 0 ] && echo "SIGTERM ended the editor $tries times"
exit $((failures > 0))
