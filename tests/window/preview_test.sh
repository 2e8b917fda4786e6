#!/usr/bin/env bash
# The preview window in a real window system: started with --preview it
# opens beside the editor's window, smaller where the display has no room
# for it at four times its picture, with the editor's icon, and shows a
# stroke painted there, in the
# tiled view and in the sheet, also one painted while the preview has the
# keyboard's focus (whose release must reach the editor: the next key
# waits for it); Ctrl+T closes and opens it again, up to date; closed as a
# window manager closes a window it goes alone, and the editor goes on;
# made larger than the display it keeps to the display; F11 on the
# editor's window leaves it as it is. Opened on the road set, its sheet
# shows every colour of the set as the README's picture of the preview
# has it.
# Usage: KALDER_PLACES=BUILD/places preview_test.sh KALDER WM_CLOSE ASSETS_DIR ROAD.COL PREVIEW.PNG
set -u
kalder=$1
wm_close=$2
road=$4
readme_preview=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

load_places || exit 1
started_in=$PWD
begin_session "$3" || exit 1
"$kalder" --preview >"$WORK/out.txt" 2>"$WORK/err.txt" &
APP_PID=$!
win=$(wait_window '^Kalder - NO_NAME$') || { echo "no Kalder window appeared"; cat "$WORK/err.txt"; exit 1; }

preview_window() { wait_window '^Kalder - preview$'; }
# Waits up to 5 s for the preview window to be gone.
preview_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Kalder - preview$' >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  return 1
}
alive() { kill -0 "$APP_PID" 2>/dev/null; }

eval "$(xdotool getwindowgeometry --shell "$win")"
winX=$X winY=$Y
cellX() { echo $((winX + GRID_X[$1])); }
cellY() { echo $((winY + GRID_Y[$1])); }
move() { xdotool mousemove "$1" "$2"; sleep 0.05; }
# Keys go where the pointer is: there is no window manager to focus.
key() { move "$(cellX 10)" "$(cellY 19)"; xdotool key --delay 30 "$1"; sleep 0.1; }

pw=$(preview_window) || { echo "no preview window appeared with --preview"; exit 1; }
# The preview's pixel for grid cell row, col: the tiled view's first copy,
# its copy one tile right and one down, and slot 1 of the sheet under it,
# as "x y" on the screen. The picture (the tiled view PREVIEW_REPEAT_LEFT
# pixels in from the left, the sheet under it from PREVIEW_SHEET_TOP) is
# magnified by the largest whole factor the window holds, and centred in it.
preview_at() {  # row col copy: first|middle|sheet
  eval "$(xdotool getwindowgeometry --shell "$pw")"
  local scale=$((WIDTH / PREVIEW_WIDTH < HEIGHT / PREVIEW_HEIGHT ? WIDTH / PREVIEW_WIDTH : HEIGHT / PREVIEW_HEIGHT)) dx=0 dy=0
  local left=$(((WIDTH - PREVIEW_WIDTH * scale) / 2)) top=$(((HEIGHT - PREVIEW_HEIGHT * scale) / 2))
  case $3 in
    middle) dx=$TILE_SIZE dy=$TILE_SIZE ;;
    sheet) dx=$((-PREVIEW_REPEAT_LEFT)) dy=$PREVIEW_SHEET_TOP ;;
  esac
  echo $((X + left + (PREVIEW_REPEAT_LEFT + dx + $2) * scale + scale / 2)) $((Y + top + (dy + $1) * scale + scale / 2))
}
# The editor's window of 640 x 480 in the middle of the display of 1024 x
# 768 leaves 184 pixels either side: room for the picture twice its size,
# not four times.
eval "$(xdotool getwindowgeometry --shell "$pw")"
[ "$WIDTH" = $((2 * PREVIEW_WIDTH)) ] && [ "$HEIGHT" = $((2 * PREVIEW_HEIGHT)) ] ||
  fail "the preview window is ${WIDTH}x${HEIGHT}, expected $((2 * PREVIEW_WIDTH))x$((2 * PREVIEW_HEIGHT))"
[ "$X" -ge $((winX + 640)) ] && [ $((X + WIDTH)) -le "$SCREEN_W" ] ||
  fail "the preview window at x $X..$((X + WIDTH)) is not beside the editor's, which ends at $((winX + 640))"
icon() { xprop -id "$1" -notype _NET_WM_ICON 2>/dev/null | md5sum; }
[ "$(icon "$pw")" = "$(icon "$win")" ] && xprop -id "$pw" _NET_WM_ICON | grep -q "Icon (" ||
  fail "the preview window has not the editor's icon"
shotPreview() {  # row col copy rgb what
  local at
  at=$(preview_at "$1" "$2" "$3")
  # shellcheck disable=SC2086
  wait_pixel "$WORK/shot.rgb" $at "$4" || fail "$5: the preview's $3 copy of cell ($1,$2) is $(pixel "$WORK/shot.rgb" $at), expected $4"
}
shotPreview 4 7 first "255 255 255" "at start"

# A stroke along row 4 in black, the left button's colour.
move "$(cellX 3)" "$(cellY 4)"
xdotool mousedown 1
sleep 0.05
for c in 4 5 6 7; do move "$(cellX $c)" "$(cellY 4)"; done
xdotool mouseup 1
sleep 0.1
for copy in first middle sheet; do shotPreview 4 7 $copy "0 0 0" "after a stroke"; done
shotPreview 5 7 first "255 255 255" "after a stroke, the row under it"

# With the keyboard's focus in the preview, as after a click on it, a
# stroke on the editor's window still paints every cell it passes.
xdotool windowfocus --sync "$pw" 2>/dev/null
move "$(cellX 3)" "$(cellY 6)"
xdotool mousedown 1
sleep 0.05
for c in 4 5 6 7; do move "$(cellX $c)" "$(cellY 6)"; done
xdotool mouseup 1
sleep 0.1
shotPreview 6 7 first "0 0 0" "a stroke while the preview had the keyboard"
xdotool windowfocus --sync "$win" 2>/dev/null

key ctrl+t
preview_gone || fail "Ctrl+T did not close the preview"
alive || fail "the editor ended with the preview"
move "$(cellX 2)" "$(cellY 9)"
xdotool mousedown 1
sleep 0.08
xdotool mouseup 1
sleep 0.1
key ctrl+t
pw=$(preview_window) || fail "Ctrl+T did not open the preview again"
[ -n "$pw" ] && shotPreview 9 2 first "0 0 0" "opened again after a click made while closed"

# Made far larger than the display, the window keeps to the display, on
# it, and the picture is drawn at the scale the display holds.
xdotool windowsize "$pw" 16000 16000
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$pw")"
[ "$WIDTH" -le "$SCREEN_W" ] && [ "$HEIGHT" -le "$SCREEN_H" ] ||
  fail "resized to 16000x16000 the preview window is ${WIDTH}x${HEIGHT}, larger than the display"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$SCREEN_W" ] && [ $((Y + HEIGHT)) -le "$SCREEN_H" ] ||
  fail "resized to 16000x16000 the preview window at $X,$Y runs off the display"
shotPreview 9 2 sheet "0 0 0" "made larger than the display"

# F11 makes the editor's window fill the screen; the preview stays.
eval "$(xdotool getwindowgeometry --shell "$pw")"
before="$X $Y $WIDTH $HEIGHT"
key F11
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$pw")"
[ "$X $Y $WIDTH $HEIGHT" = "$before" ] || fail "F11 moved the preview from $before to $X $Y $WIDTH $HEIGHT"
key F11
sleep 0.3

"$wm_close" "$pw"
preview_gone || fail "the preview did not close as its window was closed"
sleep 0.3
alive || fail "closing the preview ended the editor"
xdotool search --onlyvisible --name '^Kalder( - |$)' >/dev/null 2>&1 || fail "the editor's window went with the preview"

"$wm_close" "$win"
code=""
for _ in $(seq 100); do
  alive || { wait "$APP_PID"; code=$?; break; }
  sleep 0.05
done
APP_PID=""
[ "$code" = 0 ] || { fail "the editor ended with code ${code:-none (still running)}, expected 0"; cat "$WORK/err.txt"; }

# The road set's sheet in the preview, at the scale the window opened at,
# pixel for pixel as in the README's picture of it.
cp "$road" "$WORK/ROAD.COL"
"$kalder" --preview ROAD.COL >/dev/null 2>&1 &
APP_PID=$!
if pw=$(preview_window); then
  eval "$(xdotool getwindowgeometry --shell "$pw")"
  scale=$((WIDTH / PREVIEW_WIDTH))
  sheetW=$((PREVIEW_WIDTH * scale)) sheetH=$(((PREVIEW_HEIGHT - PREVIEW_SHEET_TOP) * scale))
  refScale=$(($(identify -format %w "$readme_preview") / PREVIEW_WIDTH))
  convert "$readme_preview" -crop "$((PREVIEW_WIDTH * refScale))x$(((PREVIEW_HEIGHT - PREVIEW_SHEET_TOP) * refScale))+0+$((PREVIEW_SHEET_TOP * refScale))" \
    +repage -sample "${sheetW}x${sheetH}!" "$WORK/sheet-expected.png"
  same=""
  for _ in $(seq 50); do
    screenshot "$WORK/shot.rgb"
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$WORK/shot.rgb" \
      -crop "${sheetW}x${sheetH}+$X+$((Y + PREVIEW_SHEET_TOP * scale))" +repage "$WORK/sheet.png"
    compare -metric AE "$WORK/sheet-expected.png" "$WORK/sheet.png" null: 2>/dev/null && { same=yes; break; }
    sleep 0.1
  done
  [ -n "$same" ] || fail "the preview's sheet of the road set differs from the README's picture in its colours"
else
  fail "no preview window appeared with --preview ROAD.COL"
fi
kill "$APP_PID" 2>/dev/null
wait "$APP_PID" 2>/dev/null
APP_PID=""

if [ $failures -gt 0 ]; then
  keep="$started_in/preview-ACTUAL.png"
  convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$WORK/shot.rgb" "$keep" && echo "screenshot kept as $keep"
  exit 1
fi
echo "ok"
