#!/usr/bin/env bash
# F11 on a display with no window manager, where the program itself makes
# the window the display's size: the picture is laid out for the display,
# and a click lands on the cell under the pointer; F11 again gives the
# window its size and place back. Then with a window manager, which makes
# it full screen: the same, and back again for the window after F11.
# Usage: KALDER_PLACES=BUILD/places full_screen_test.sh KALDER ASSETS_DIR
set -u
kalder=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

load_places || exit 1
# A display that takes the picture magnified three times, with room to
# spare: full screen would be larger than the window.
SCREEN_W=2048
SCREEN_H=1536
begin_session "$2" || exit 1
start_editor "$kalder" || exit 1
win=$WIN
# Where the window is and how the picture sits in it: magnified by a whole
# factor and centred.
place() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  winX=$X winY=$Y
  scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  offX=$(((WIDTH - 640 * scale) / 2)) offY=$(((HEIGHT - 480 * scale) / 2))
}
place
[ "$scale" = 3 ] && [ "$HEIGHT" = 1440 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 1920x1440"

# The screen pixels at the middle of grid cell row, column.
cellX() { echo $((winX + offX + GRID_X[$1] * scale + scale / 2)); }
cellY() { echo $((winY + offY + GRID_Y[$1] * scale + scale / 2)); }
# Clicks cell row, column and waits for it to show black.
paint() {  # row column what
  xdotool mousemove "$(cellX "$2")" "$(cellY "$1")" mousedown 1
  sleep 0.1
  xdotool mouseup 1
  wait_pixel "$WORK/after.rgb" "$(cellX "$2")" "$(cellY "$1")" "0 0 0" || fail "$3: a click on cell ($1,$2) did not paint it"
}
# The grid's left edge, black, where the window's size puts it, and white
# cell 0,0 just inside it.
expect_laid_out() {  # what
  local x=$((winX + offX + GRID_LEFT * scale + scale / 2)) y=$((winY + offY + (GRID_TOP + 5) * scale + scale / 2))
  wait_pixel "$WORK/after.rgb" "$x" "$y" "0 0 0" && [ "$(pixel "$WORK/after.rgb" $((x + scale)) "$y")" = "255 255 255" ] ||
    fail "$1: the picture is not laid out for the window"
}
# Waits up to 5 s for the window to be width x height.
wait_size() {
  for _ in $(seq 100); do
    place
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

wait_pixel "$WORK/before.rgb" "$(cellX 3)" "$(cellY 2)" "255 255 255" || { echo "the edit grid never appeared"; exit 1; }
before="$winX $winY"
xdotool mousemove "$(cellX 10)" "$(cellY 10)"
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key F11
wait_size 2048 1536 || fail "without a window manager F11 left the window ${WIDTH}x${HEIGHT}"
[ "$winX $winY" = "0 0" ] || fail "without a window manager F11 put the window at $winX $winY"
expect_laid_out "after F11"
paint 2 3 "after F11"
xdotool key F11
wait_size 1920 1440 || fail "without a window manager a second F11 left the window ${WIDTH}x${HEIGHT}"
[ "$winX $winY" = "$before" ] || fail "a second F11 put the window at $winX $winY, not back at $before"
expect_laid_out "after F11 again"
paint 2 4 "after F11 again"

openbox >"$WORK/wm.log" 2>&1 &
SESSION_PIDS="${SESSION_PIDS:-} $!"
# The window manager takes the window over, frame and all.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
  sleep 0.05
done
sleep 0.3
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key F11
wait_size 2048 1536 || fail "with a window manager F11 left the window ${WIDTH}x${HEIGHT}"
expect_laid_out "full screen"
paint 5 5 "full screen"
xdotool key F11
wait_size 1920 1440 || fail "with a window manager a second F11 left the window ${WIDTH}x${HEIGHT}"
expect_laid_out "back from full screen"
paint 5 6 "back from full screen"

[ -s "$WORK/err.txt" ] && { echo "standard error:"; cat "$WORK/err.txt"; }
[ $failures -gt 0 ] && exit 1
echo "ok"
