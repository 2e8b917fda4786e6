#!/usr/bin/env bash
# F11 on a display with no window manager, where nothing makes the window
# full screen: the window keeps its size, the picture stays laid out for
# it, pixel for pixel, and a click lands on the cell under the pointer.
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
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$kalder" >"$WORK/out.txt" 2>"$WORK/err.txt" &
APP_PID=$!
win=$(wait_window) || { echo "no Kalder window appeared"; cat "$WORK/err.txt"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
winX=$X winY=$Y
scale=$((WIDTH / 640))
[ "$scale" = 3 ] && [ "$HEIGHT" = 1440 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 1920x1440"

# The screen pixels at the middle of grid cell row, column.
cellX() { echo $((winX + GRID_X[$1] * scale + scale / 2)); }
cellY() { echo $((winY + GRID_Y[$1] * scale + scale / 2)); }

wait_pixel "$WORK/before.rgb" "$(cellX 3)" "$(cellY 2)" "255 255 255" || { echo "the edit grid never appeared"; exit 1; }
xdotool mousemove "$(cellX 10)" "$(cellY 10)"
sleep 0.3
screenshot "$WORK/before.rgb"
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key F11
# Watched for a second: a picture laid out for the display's size would
# show shifted and cut.
for _ in $(seq 20); do
  screenshot "$WORK/after.rgb"
  cmp -s "$WORK/before.rgb" "$WORK/after.rgb" || { fail "the screen changed after F11"; break; }
  sleep 0.05
done
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1440 ] || fail "the window became ${WIDTH}x${HEIGHT}"
xdotool mousemove "$(cellX 3)" "$(cellY 2)" mousedown 1
sleep 0.1
xdotool mouseup 1
wait_pixel "$WORK/after.rgb" "$(cellX 3)" "$(cellY 2)" "0 0 0" || fail "a click on cell (2,3) after F11 did not paint it"
xdotool key F11
xdotool mousemove "$(cellX 4)" "$(cellY 2)" mousedown 1
sleep 0.1
xdotool mouseup 1
wait_pixel "$WORK/after.rgb" "$(cellX 4)" "$(cellY 2)" "0 0 0" || fail "a click on cell (2,4) after F11 again did not paint it"

[ -s "$WORK/err.txt" ] && { echo "standard error:"; cat "$WORK/err.txt"; }
[ $failures -gt 0 ] && exit 1
echo "ok"
