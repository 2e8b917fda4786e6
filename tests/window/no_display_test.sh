#!/usr/bin/env bash
# Without any display the program cannot open its window: it must end with
# the graphics interface's message on standard error and exit code 1, and
# print nothing else.
# Usage: no_display_test.sh KALDER ASSETS_DIR
set -u
kalder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2"/*.SPR "$work"/ 2>/dev/null
cd "$work"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$kalder" >out.txt 2>err.txt
code=$?
expected="BGI Error: Graphics not initialized (use InitGraph)"
fail=0
[ "$code" -eq 1 ] || { echo "exit code $code, expected 1"; fail=1; }
[ "$(cat err.txt)" = "$expected" ] || { echo "standard error was:"; cat err.txt; fail=1; }
[ -s out.txt ] && { echo "unexpected standard output:"; cat out.txt; fail=1; }
exit $fail
