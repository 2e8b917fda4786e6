#!/usr/bin/env bash
# kalder LINK in a real window: the set of a link coltool made opens under
# its name and marked unsaved, and Save writes it into the directory the
# editor was started in, byte for byte the file the link was made from; a
# damaged link opens the error box over an empty set, and the editor goes
# on until its window is closed. With LINK (one the page made, say) that
# link is opened and must hold the set of SET.COL under the name NAME.
# Usage: link_test.sh KALDER COLTOOL WM_CLOSE ASSETS_DIR SET.COL [LINK NAME]
set -u
kalder=$(realpath "$1")
coltool=$(realpath "$2")
wm_close=$(realpath "$3")
set_file=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

begin_session "$4" || exit 1
if [ $# -ge 7 ]; then
  link=$6 name=$7
else
  link=$("$coltool" link "$set_file" https://example.org/kalder/) || exit 1
  name=$(basename "$set_file" .COL)
fi

# Ends the editor as a window manager closes its window; its exit code.
close_editor() {  # WINDOW
  "$wm_close" "$1"
  for _ in $(seq 200); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
  done
  wait "$APP_PID"
}

"$kalder" "$link" >out.txt 2>err.txt &
APP_PID=$!
win=$(wait_window "^Kalder - $name \\*\$") || { echo "no window titled Kalder - $name *"; xdotool search --name Kalder getwindowname %@; cat err.txt; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
# Keys go where the pointer is: there is no window manager to focus.
xdotool mousemove $((X + 320)) $((Y + 240))
sleep 0.1
xdotool key --delay 30 ctrl+s
sleep 0.3
xdotool key --delay 30 Return
for _ in $(seq 100); do
  [ -f "$name.COL" ] && break
  sleep 0.05
done
if [ -f "$name.COL" ]; then
  cmp -s "$name.COL" "$set_file" || fail "Save wrote $name.COL unlike the file the link was made from"
else
  fail "Save wrote no $name.COL into the directory the editor started in (files: $(ls))"
fi
wait_window "^Kalder - $name\$" >/dev/null || fail "the title does not read Kalder - $name once saved"
close_editor "$win" || fail "the editor ended with exit code $? after its window was closed"

# A damaged link: the error box, with its red words, over the empty set.
"$kalder" "https://example.org/kalder/#${link#*#}x" >out.txt 2>err.txt &
APP_PID=$!
win=$(wait_window '^Kalder - NO_NAME$') || { echo "no window for a damaged link"; cat err.txt; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
red=0
for _ in $(seq 100); do
  screenshot shot.rgb
  red=$(convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 rgb:shot.rgb -crop "120x8+$((X + 420))+$((Y + 65))" txt:- |
    grep -ci '#AA0000')
  [ "$red" -gt 0 ] && break
  sleep 0.05
done
[ "$red" -gt 0 ] || fail "no error box message for a damaged link"
kill -0 "$APP_PID" 2>/dev/null || fail "the editor ended on a damaged link"
close_editor "$win" || fail "the editor ended with exit code $? after a damaged link"
[ -z "$(ls ./*.COL 2>/dev/null | grep -v "$name.COL")" ] || fail "a damaged link wrote a file: $(ls)"

[ "$failures" = 0 ] && echo "ok: the link opened as $name *, saved byte for byte; a damaged link got the error box"
exit $((failures > 0))
