#!/usr/bin/env bash
# Starts the editor again and again, each start right after the last one
# ended, on an X server that resets whenever its last client leaves (as Xvfb
# does by default) while another client keeps coming and going. A start
# whose connection was still being set up when the server reset must still
# come to show its window.
# Usage: reset_start_test.sh KALDER ASSETS_DIR [STARTS]
set -u
kalder=$(realpath "$1")
starts=${3:-40}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
begin_session "$2" || exit 1
( while :; do xdotool getdisplaygeometry >/dev/null 2>&1; done ) &
SESSION_PIDS=$!

failed=0
for n in $(seq "$starts"); do
  "$kalder" >out 2>err &
  pid=$!
  win=""
  for _ in $(seq 400); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.025
  done
  # Each window stays up a moment, as one in use does, and its program is
  # then ended, the last client leaving while the other one may be away.
  sleep 0.3
  kill "$pid" 2>/dev/null
  wait "$pid"
  code=$?
  if [ -z "$win" ]; then
    echo "start $n: ended with exit code $code before its window appeared; it printed:"
    cat out err
    failed=$((failed + 1))
  fi
done
[ "$failed" = 0 ] || { echo "$failed of $starts starts failed"; exit 1; }
echo "ok: $starts starts, every one showed its window"
