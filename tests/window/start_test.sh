#!/usr/bin/env bash
# Starts the editor many times on one private Xvfb screen, several starts at
# once so that they load the machine as a busy desktop would. Every start
# must show its window; each window is then closed as a window manager
# closes it, and the program must end with exit code 0. A start that ends
# before its window appears fails the test with what it printed.
# Usage: start_test.sh KALDER WM_CLOSE ASSETS_DIR [STARTS] [AT_ONCE]
set -u
kalder=$(realpath "$1")
wm_close=$(realpath "$2")
starts=${4:-300}
at_once=${5:-8}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
begin_session "$3" || exit 1

# One start, numbered n: its window by the program's own process id.
one_start() {
  local n=$1 pid win code i
  "$kalder" >"out.$n" 2>"err.$n" &
  pid=$!
  win=""
  for i in $(seq 800); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.025
  done
  if [ -z "$win" ]; then
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      wait "$pid"
      echo "start $n: no window within 20 s"
    else
      wait "$pid"
      code=$?
      echo "start $n: ended with exit code $code before its window appeared; it printed:"
      cat "out.$n" "err.$n"
    fi
    return 1
  fi
  "$wm_close" "$win"
  for i in $(seq 400); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.025
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid"
    echo "start $n: kept running after its window was closed"
    return 1
  fi
  wait "$pid"
  code=$?
  [ "$code" = 0 ] || { echo "start $n: exit code $code after its window was closed"; cat "err.$n"; return 1; }
  rm -f "out.$n" "err.$n"
}

: >failures
running=()
for n in $(seq "$starts"); do
  while :; do
    alive=()
    for pid in "${running[@]}"; do kill -0 "$pid" 2>/dev/null && alive+=("$pid"); done
    running=("${alive[@]}")
    [ "${#running[@]}" -lt "$at_once" ] && break
    sleep 0.01
  done
  (one_start "$n" >>failures 2>&1) &
  running+=("$!")
done
for pid in "${running[@]}"; do wait "$pid"; done
if [ -s failures ]; then
  cat failures
  echo "$(grep -c '^start ' failures) of $starts starts failed"
  exit 1
fi
echo "ok: $starts starts, $at_once at once, every one showed its window"
