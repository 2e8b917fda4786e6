#!/usr/bin/env bash
# Input as a person makes it, in a real window, timed exactly through XTest:
# both buttons pressed in one instant over the palette and over the grid
# change nothing; a tap on a column's arrow in the file window scrolls one
# entry, and so does a press of 5 ms; closing the window while 20,500
# clicks still wait ends the program at once.
# Usage: KALDER_PLACES=BUILD/places tap_test.sh KALDER X_INPUT WM_CLOSE ASSETS_DIR
set -u
kalder=$1
x_input=$2
wm_close=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

load_places || exit 1
begin_session "$4" || exit 1
# Forty tile files for the file window's first column.
for i in $(seq 10 49); do : >"F$i.COL"; done
start_editor "$kalder" || exit 1
win=$WIN
eval "$(xdotool getwindowgeometry --shell "$win")"
winX=$X winY=$Y
at() { echo "$((winX + $1)),$((winY + $2))"; }
white="255 255 255" black="0 0 0" light_red="255 85 85" grey="170 170 170"

wait_pixel "$WORK/shot.rgb" $((winX + GRID_X[3])) $((winY + GRID_Y[2])) "$white" ||
  { echo "the edit grid never appeared"; exit 1; }

# Both buttons in one instant, and released in one: over palette cell
# (1,3), light red, and over grid cell (4,4). Then a left click on that
# palette cell, which must be the first input to pick anything.
"$x_input" move:"$(at "${PALETTE_X[3]}" "${PALETTE_Y[1]}")" down:1 down:3 wait:60 up:1 up:3 wait:60 \
  move:"$(at "${GRID_X[4]}" "${GRID_Y[4]}")" down:3 down:1 wait:60 up:3 up:1 wait:60 \
  move:"$(at "${PALETTE_X[3]}" "${PALETTE_Y[1]}")" down:1 wait:60 up:1
wait_pixel "$WORK/shot.rgb" $((winX + INDICATOR_X[0])) $((winY + INDICATOR_Y)) "$light_red" ||
  fail "a left click on light red did not pick it for the left button"
[ "$(pixel "$WORK/shot.rgb" $((winX + INDICATOR_X[1])) $((winY + INDICATOR_Y)))" = "$white" ] ||
  fail "both buttons over the palette picked a colour for the right button"
[ "$(pixel "$WORK/shot.rgb" $((winX + GRID_X[4])) $((winY + GRID_Y[4])))" = "$white" ] ||
  fail "both buttons over the grid painted cell (4,4)"

# The text of row r (from 0) of the file window's first column.
row() {  # file r
  convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$1" \
    -crop "100x9+$((winX + FILE_X[0] - 20))+$((winY + FILE_Y[$2] - 4))" +repage rgb:- | md5sum
}
# Waits up to 2 s for row 0 to show what row r showed in file, and then
# checks that it still does a moment later.
expect_scrolled() {  # file r what
  local wanted i
  wanted=$(row "$1" "$2")
  for i in $(seq 40); do
    screenshot "$WORK/now.rgb"
    [ "$(row "$WORK/now.rgb" 0)" = "$wanted" ] && break
    sleep 0.05
  done
  sleep 0.3
  screenshot "$WORK/now.rgb"
  [ "$(row "$WORK/now.rgb" 0)" = "$wanted" ] || fail "$3 did not scroll the column by exactly $2 entries"
}
"$x_input" move:"$(at "$TOOL_LOAD" "$TOOL_Y")" down:1 wait:80 up:1
wait_pixel "$WORK/open.rgb" $((winX + 300)) $((winY + 200)) "$grey" || fail "the file selection window did not open"
sleep 0.2
screenshot "$WORK/open.rgb"
down_arrow=$(at "$COLUMN_DOWN_ARROW_X" "$COLUMN_DOWN_ARROW_Y")
"$x_input" move:"$down_arrow" wait:50 down:1 up:1
expect_scrolled "$WORK/open.rgb" 1 "a tap on the down arrow"
"$x_input" down:1 wait:5 up:1
expect_scrolled "$WORK/open.rgb" 2 "a press of 5 ms on the down arrow"
"$x_input" move:"$(at "$DIALOG_CLOSE_X" "$DIALOG_CLOSE_Y")" down:1 wait:80 up:1
wait_pixel "$WORK/shot.rgb" $((winX + 300)) $((winY + 200)) "$white" || fail "the file selection window did not close"

# Twenty thousand taps on a grid cell, more than the window system's own
# queue holds, and five hundred on Clear, each of which holds the button
# drawn pressed for 75 ms, then the window's close: the program ends at
# once.
taps=(move:"$(at "${GRID_X[6]}" "${GRID_Y[6]}")")
for _ in $(seq 20000); do taps+=(down:1 up:1); done
taps+=(move:"$(at "$TOOL_CLEAR" "$TOOL_Y")")
for _ in $(seq 500); do taps+=(down:1 up:1); done
"$x_input" "${taps[@]}"
"$wm_close" "$win"
start=$(date +%s%N)
code=""
for _ in $(seq 100); do
  kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID"; code=$?; break; }
  sleep 0.05
done
took=$((($(date +%s%N) - start) / 1000000))
if [ -z "$code" ]; then
  fail "the program still ran 5 s after its window was closed"
else
  APP_PID=""
  [ "$code" = 0 ] || fail "exit code $code after closing the window, expected 0"
  [ "$took" -lt 2000 ] || fail "the program took $took ms to end after its window was closed"
fi
[ -s "$WORK/err.txt" ] && { echo "standard error:"; cat "$WORK/err.txt"; }
[ $failures -gt 0 ] && exit 1
echo "ok"
