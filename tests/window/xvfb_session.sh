# Shared by the real-window tests and benchmarks (sourced, not run): a
# private Xvfb screen, the program's window on it, screenshots and pixels.
# Callers start with begin_session, which also ends the session on exit.

SCREEN_W=1024
SCREEN_H=768
SESSION_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Makes WORK a scratch directory holding the sprite files of ASSETS_DIR and
# the state folder, enters it and starts Xvfb; on exit the session ends and WORK goes.
# Background helpers of the caller's, listed in SESSION_PIDS, end with it.
begin_session() {  # ASSETS_DIR
  WORK=$(mktemp -d)
  trap 'stop_session; rm -rf "$WORK"' EXIT
  # Copies of unsaved work stay in the session, never in the user's home.
  export XDG_STATE_HOME="$WORK/.state"
  # For a sanitizer build: what system libraries keep is not ours to free.
  export LSAN_OPTIONS="suppressions=$SESSION_DIR/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  cp "$1"/*.SPR "$WORK"/ 2>/dev/null
  cd "$WORK" || return 1
  start_xvfb
}

# Starts Xvfb on a display number it picks itself (-displayfd), so parallel
# runs never collide, and waits until it accepts clients.
start_xvfb() {
  local numfile="$WORK/display"
  : >"$numfile"
  Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp \
    3>"$numfile" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$numfile" ] && break
    sleep 0.05
  done
  [ -s "$numfile" ] || { echo "Xvfb did not start:"; cat "$WORK/xvfb.log"; return 1; }
  export DISPLAY=":$(head -n1 "$numfile")"
  unset WAYLAND_DISPLAY
  # The number is written as the server starts listening; a client that
  # asks something and gets its answer knows the screen is there to use.
  for i in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb on $DISPLAY answers no client:"
  cat "$WORK/xvfb.log"
  return 1
}

# Starts the editor, its output in WORK's out.txt and err.txt, as APP_PID,
# and sets WIN to its window once that is mapped.
start_editor() {  # KALDER [ARGUMENT...]
  "$@" >"$WORK/out.txt" 2>"$WORK/err.txt" &
  APP_PID=$!
  WIN=$(wait_window) || { echo "no Kalder window appeared"; cat "$WORK/err.txt"; return 1; }
}

# The id of the program's window, once it is mapped (waits up to 10 s). Its
# title names the tile set after the program's name; another title to wait
# for is given as a regular expression.
wait_window() {  # [TITLE-REGEX]
  local i id
  for i in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "${1:-^Kalder( - |\$)}" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# The editor's places (GRID_X, PALETTE_Y, TOOL_LOAD ...), written by the
# build from the editor's geometry into the folder KALDER_PLACES names.
load_places() {
  if [ ! -r "${KALDER_PLACES:-}/places.sh" ]; then
    echo "no places.sh in KALDER_PLACES (${KALDER_PLACES:-unset}): name the build's places folder" >&2
    return 1
  fi
  . "$KALDER_PLACES/places.sh"
}

# The whole screen as raw 8-bit RGB, SCREEN_W x SCREEN_H.
screenshot() { import -window root -depth 8 "rgb:$1"; }

# "r g b" of screen pixel x, y of a screenshot.
pixel() {
  od -An -tu1 -j $((($3 * SCREEN_W + $2) * 3)) -N3 "$1" | awk '{print $1, $2, $3}'
}

# Waits up to 5 s for screen pixel x, y to show "r g b"; the last
# screenshot stays in file.
wait_pixel() {  # file x y "r g b"
  for _ in $(seq 100); do
    screenshot "$1"
    [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0
    sleep 0.05
  done
  return 1
}

stop_session() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
  [ -n "${SESSION_PIDS:-}" ] && kill $SESSION_PIDS 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  return 0
}
