#!/usr/bin/env bash
# The real program in a real window under Xvfb, driven with real pointer
# events: paint with both buttons and palette colours, check the screenshot,
# close the window as a window manager does and expect exit code 0.
# Then save the set under a typed name, clear the tile with a tap, undo
# and redo the Clear with Ctrl+Z and Ctrl+Y, and load the set back through
# the file selection window; pick a colour from the tile with the middle
# button, mirror the tile with Ctrl+H and undo that; a drag right after a
# click on Clear paints every cell it passes.
# Usage: KALDER_PLACES=BUILD/places paint_test.sh KALDER WM_CLOSE ASSETS_DIR full|slow
set -u
kalder=$1
wm_close=$2
speed=${4:-full}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

load_places || exit 1
# Where a failed run keeps its last screenshot: the folder it was started
# in, which ctest makes the test's folder in the build.
started_in=$PWD
begin_session "$3" || exit 1
start_editor "$kalder" || exit 1
win=$WIN

eval "$(xdotool getwindowgeometry --shell "$win")"
winX=$X winY=$Y
# The window brings its own icon for the task bar: the pixel art at 64 x 64.
icon=$(xprop -id "$win" _NET_WM_ICON 2>/dev/null | head -n 2)
case "$icon" in
  *"Icon (64 x 64)"*) ;;
  *) fail "the window has no 64 x 64 icon: ${icon:-none}" ;;
esac
# Under a 1024 x 768 display the picture is not magnified.
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 640x480"

# Screen positions of the editor's layout: the centre of a grid cell and
# of a palette cell.
cellX() { echo $((winX + GRID_X[$1])); }
cellY() { echo $((winY + GRID_Y[$1])); }
paletteX() { echo $((winX + PALETTE_X[$1])); }
paletteY() { echo $((winY + PALETTE_Y[$1])); }

# Pointer actions at screen pixel x, y, paced like a hand: the editor reads
# the mouse several times in one pass, so a press released at once (as
# xdotool's click does) or a move right after a press can be seen only by
# the first of those reads.
move() { xdotool mousemove "$1" "$2"; sleep 0.05; }
click() { move "$1" "$2"; xdotool mousedown "$3"; sleep 0.08; xdotool mouseup "$3"; sleep 0.1; }  # 1 left, 3 right

ega() {
  case $1 in
    0) echo "0 0 0" ;; 12) echo "255 85 85" ;; 14) echo "255 255 85" ;; 15) echo "255 255 255" ;;
  esac
}
expect_cell() {  # row col colour what
  local got
  got=$(pixel "$WORK/shot.rgb" "$(cellX "$2")" "$(cellY "$1")")
  [ "$got" = "$(ega "$3")" ] || fail "$4: cell ($1,$2) is $got, expected colour $3 ($(ega "$3"))"
}

# The editor is ready once the grid has been drawn in white.
ready=0
for i in $(seq 100); do
  screenshot "$WORK/shot.rgb"
  [ "$(pixel "$WORK/shot.rgb" "$(cellX 2)" "$(cellY 3)")" = "$(ega 15)" ] && { ready=1; break; }
  sleep 0.05
done
[ $ready = 1 ] || { echo "the edit grid never appeared"; exit 1; }

# Left button paints its initial colour, black.
click "$(cellX 3)" "$(cellY 2)" 1
# Light red (palette row 1, column 3) for the left button, then drag it
# along row 5 from column 1 to column 6.
click "$(paletteX 3)" "$(paletteY 1)" 1
move "$(cellX 1)" "$(cellY 5)"
xdotool mousedown 1
sleep 0.08
for col in 2 3 4 5 6; do move "$(cellX $col)" "$(cellY 5)"; done
xdotool mouseup 1
sleep 0.1
# Yellow (row 0, column 0) for the right button, then a right click.
click "$(paletteX 0)" "$(paletteY 0)" 3
click "$(cellX 8)" "$(cellY 8)" 3
# A tap, as touchpads and xdotool click: press and release at once. It picks
# yellow for the left button too and paints.
xdotool mousemove "$(paletteX 0)" "$(paletteY 0)" click 1
sleep 0.05
xdotool mousemove "$(cellX 10)" "$(cellY 0)" click 1
sleep 0.05
# A quick drag, a move every 5 ms along row 15, paints every cell it passes.
if [ "$speed" = full ]; then
  xdotool mousemove "$(cellX 0)" "$(cellY 15)" mousedown 1
  for col in $(seq 1 19); do sleep 0.005; xdotool mousemove "$(cellX $col)" "$(cellY 15)"; done
  sleep 0.05
  xdotool mouseup 1
fi
# Rest the pointer over a white cell: its arrow is drawn over the picture.
# The screen is read once the last paint and then the arrow have come.
move "$(cellX 12)" "$(cellY 12)"
if [ "$speed" = full ]; then
  wait_pixel "$WORK/shot.rgb" "$(cellX 19)" "$(cellY 15)" "$(ega 14)"
else
  wait_pixel "$WORK/shot.rgb" "$(cellX 10)" "$(cellY 0)" "$(ega 14)"
fi
wait_pixel "$WORK/shot.rgb" "$(cellX 12)" "$(cellY 12)" "0 0 0"

expect_cell 2 3 0 "left click"
for col in 1 2 3 4 5 6; do expect_cell 5 $col 12 "left drag in light red"; done
expect_cell 5 7 15 "beyond the drag"
expect_cell 4 3 15 "above the drag"
expect_cell 8 8 14 "right click in yellow"
expect_cell 8 9 15 "next to the right click"
expect_cell 0 10 14 "tapped with yellow"
if [ "$speed" = full ]; then
  for col in $(seq 0 19); do expect_cell 15 $col 14 "quick drag"; done
fi
tip=$(pixel "$WORK/shot.rgb" "$(cellX 12)" "$(cellY 12)")
inside=$(pixel "$WORK/shot.rgb" $(($(cellX 12) + 1)) $(($(cellY 12) + 3)))
[ "$tip" = "0 0 0" ] && [ "$inside" = "255 255 255" ] ||
  fail "the pointer's arrow is not drawn at the pointer (tip $tip, inside $inside)"

tool() { click $((winX + $1)) $((winY + TOOL_Y)) 1; }

# Save with the keyboard: type a name with a slip, correct it with
# Backspace, Home and Delete, confirm with Enter.
tool "$TOOL_SAVE"
xdotool windowfocus --sync "$win" 2>/dev/null
# The name dialog reads the keys once it is drawn: its corner is white.
wait_pixel "$WORK/shot.rgb" $((winX + SAVE_DIALOG_LEFT)) $((winY + SAVE_DIALOG_TOP)) "$(ega 15)" ||
  fail "the name dialog did not open"
xdotool type --delay 30 "xtilez"
xdotool key --delay 30 BackSpace s Home Delete Return
saved=""
for i in $(seq 100); do
  [ -f tiles.COL ] && [ "$(stat -c %s tiles.COL)" = 3098 ] && { saved=1; break; }
  sleep 0.05
done
if [ -n "$saved" ]; then
  [ "$(od -An -tu2 -N2 tiles.COL | tr -d ' ')" = 12 ] || fail "tiles.COL does not begin with the count 12"
else
  fail "saving did not write tiles.COL of 3098 bytes (files: $(ls))"
fi
# The window's title, waited for: it changes once the program has taken
# in what the user did.
wait_title() {
  for _ in $(seq 100); do
    title=$(xdotool getwindowname "$win")
    [ "$title" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}
wait_title "Kalder - TILES" || fail "the window's title is \"$title\" after saving, expected \"Kalder - TILES\""

# Clear the tile with a tap, then load the set back: the window opens on
# this directory, whose only tile file stands in the first row of column 1.
xdotool mousemove $((winX + TOOL_CLEAR)) $((winY + TOOL_Y)) click 1
wait_pixel "$WORK/shot.rgb" "$(cellX 3)" "$(cellY 2)" "$(ega 15)" || fail "a tap on Clear left cell (2,3) painted"
wait_title "Kalder - TILES *" || fail "the title is \"$title\" after Clear, expected \"Kalder - TILES *\""
# Ctrl+Z takes the Clear back, to the set as saved; Ctrl+Y clears again.
xdotool key --delay 30 ctrl+z
wait_pixel "$WORK/shot.rgb" "$(cellX 3)" "$(cellY 2)" "$(ega 0)" || fail "Ctrl+Z did not bring the cleared tile back"
expect_cell 5 4 12 "Clear undone"
expect_cell 8 8 14 "Clear undone"
wait_title "Kalder - TILES" || fail "the title is \"$title\" after undoing back to the saved set"
xdotool key --delay 30 ctrl+y
wait_pixel "$WORK/shot.rgb" "$(cellX 3)" "$(cellY 2)" "$(ega 15)" || fail "Ctrl+Y did not clear the tile again"
expect_cell 5 4 15 "Clear redone"
wait_title "Kalder - TILES *" || fail "the title is \"$title\" after redoing the Clear"
tool "$TOOL_LOAD"
wait_pixel "$WORK/shot.rgb" $((winX + 300)) $((winY + 200)) "170 170 170" || fail "the file selection window did not open"
click $((winX + FILE_X[0])) $((winY + FILE_Y[0])) 1
wait_pixel "$WORK/shot.rgb" "$(cellX 3)" "$(cellY 2)" "$(ega 0)"
expect_cell 2 3 0 "loaded back"
expect_cell 8 8 14 "loaded back"
expect_cell 5 4 12 "loaded back"
[ "$(pixel "$WORK/shot.rgb" $((winX + 300)) $((winY + 200)))" = "$(ega 15)" ] ||
  fail "the file selection window is still on the screen"

# A middle click on a light red cell makes light red the left colour (the
# indicator's left field shows it), which a left click then paints.
click "$(cellX 4)" "$(cellY 5)" 2
wait_pixel "$WORK/shot.rgb" $((winX + INDICATOR_LEFT_X)) $((winY + INDICATOR_Y)) "$(ega 12)" ||
  fail "a middle click on a light red cell did not make it the left colour"
click "$(cellX 9)" "$(cellY 9)" 1
move $((winX + 620)) $((winY + 20))  # the pointer's arrow off the grid
# Ctrl+H mirrors the tile left to right; Ctrl+Z puts it back.
xdotool key --delay 30 ctrl+h
wait_pixel "$WORK/shot.rgb" "$(cellX 16)" "$(cellY 2)" "$(ega 0)" || fail "Ctrl+H did not mirror cell (2,3) to (2,16)"
expect_cell 9 10 12 "mirrored"
expect_cell 2 3 15 "mirrored"
xdotool key --delay 30 ctrl+z
wait_pixel "$WORK/shot.rgb" "$(cellX 3)" "$(cellY 2)" "$(ega 0)" || fail "Ctrl+Z did not take the mirror back"
expect_cell 9 9 12 "mirror undone"
expect_cell 2 16 15 "mirror undone"
click "$(paletteX 0)" "$(paletteY 0)" 1  # yellow again for the left button

# A click of 0.12 s on Clear is over when the button comes up: a drag
# begun right after it paints every cell it passes, and stays painted.
[ "$speed" = full ] && step=0.005 || step=0.03
xdotool mousemove $((winX + TOOL_CLEAR)) $((winY + TOOL_Y)) mousedown 1
sleep 0.12
xdotool mouseup 1 mousemove "$(cellX 0)" "$(cellY 17)" mousedown 1
for col in $(seq 1 19); do sleep $step; xdotool mousemove "$(cellX $col)" "$(cellY 17)"; done
sleep 0.05
xdotool mouseup 1 mousemove $((winX + 620)) $((winY + 20))
# The screen is read once the drag's last cell and then the arrow, on the
# grey right of the grid, have come.
wait_pixel "$WORK/shot.rgb" "$(cellX 19)" "$(cellY 17)" "$(ega 14)"
wait_pixel "$WORK/shot.rgb" $((winX + 620)) $((winY + 20)) "0 0 0"
for col in $(seq 0 19); do expect_cell 17 $col 14 "drag right after a click on Clear"; done

# Close the window as the user does; the program ends normally.
"$wm_close" "$win"
code=""
for i in $(seq 100); do
  kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID"; code=$?; break; }
  sleep 0.05
done
if [ -z "$code" ]; then
  fail "the program kept running after its window was closed"
else
  APP_PID=""
  [ "$code" = 0 ] || fail "exit code $code after closing the window, expected 0"
fi
# The set was changed after the Load: its copy stays, named on standard
# error (where a sanitizer build may add its own report).
copies=$("$kalder" --recover --list)
[ "$(echo "$copies" | wc -l)" = 1 ] && [ -f "$copies" ] || fail "not one copy kept after the close: \"$copies\""
grep -qxF "kalder: the unsaved set is kept in $copies; kalder --recover opens it" "$WORK/err.txt" ||
  { echo "standard error:"; cat "$WORK/err.txt"; fail "standard error does not name the copy"; }

# The next run brings it back, still unsaved; killed after a change, it
# leaves its one copy brought up to date within about a second.
before=$(md5sum <"$copies")
"$kalder" --recover >"$WORK/out.txt" 2>"$WORK/err.txt" &
APP_PID=$!
win=$(wait_window) || { echo "no Kalder window appeared for --recover"; cat "$WORK/err.txt"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
winX=$X winY=$Y
wait_title "Kalder - TILES *" || fail "the recovered set's title is \"$title\", expected \"Kalder - TILES *\""
wait_pixel "$WORK/shot.rgb" "$(cellX 5)" "$(cellY 17)" "$(ega 14)" || fail "the recovered set does not show the last drag"
click "$(cellX 9)" "$(cellY 9)" 1
sleep 1.5
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=""
[ "$("$kalder" --recover --list)" = "$copies" ] || fail "the recovering run did not keep its work in the copy it opened"
[ "$(md5sum <"$copies")" != "$before" ] || fail "the killed run's last change is not in the copy"

if [ $failures -gt 0 ]; then
  keep="$started_in/paint_close-ACTUAL.png"
  convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$WORK/shot.rgb" "$keep" && echo "screenshot kept as $keep"
  exit 1
fi
echo "ok"
