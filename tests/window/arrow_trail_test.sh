#!/usr/bin/env bash
# The arrow leaves nothing behind and is drawn whole: on a display that
# takes the picture magnified twice, the pointer wanders over the editor
# without a button and comes to rest, and the screen is what the window
# shows when it is uncovered and draws all of its picture again. Each frame
# sends the display only the places the arrow left and entered.
# Usage: arrow_trail_test.sh KALDER ASSETS_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
SCREEN_W=1600
SCREEN_H=1200
begin_session "$2" || exit 1
start_editor "$1" || exit 1
win=$WIN
eval "$(xdotool getwindowgeometry --shell "$win")"
scale=$((WIDTH / 640))
[ "$scale" -ge 2 ] || { echo "the window is not magnified ($WIDTH x $HEIGHT)"; exit 1; }
# To screen pixel x, y of the picture.
to() { xdotool mousemove $((X + $1 * scale)) $((Y + $2 * scale)); }

# Moves of a pixel or two, across rows, out to the right edge and back.
for p in "200 200" "201 202" "205 199" "400 300" "402 301" "634 470" "100 400" "30 31" "30 30"; do
  to $p
  sleep 0.03
done
sleep 0.5
screenshot "$WORK/moved.rgb"
xdotool windowunmap --sync "$win" windowmap --sync "$win"
sleep 0.5
screenshot "$WORK/whole.rgb"
if ! cmp -s "$WORK/moved.rgb" "$WORK/whole.rgb"; then
  echo "FAIL: $(cmp -l "$WORK/moved.rgb" "$WORK/whole.rgb" | wc -l) bytes of the screen differ from the whole picture"
  exit 1
fi
echo "ok: the arrow left no trace and is drawn whole"
