#!/usr/bin/env bash
# The include rules refuse each kind of include the layers' folders cannot
# stop, in a tree made for it, and let the owners' own includes through.
set -u
rules=${1:?usage: include_rules_test.sh include_rules.sh}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
put() {
  mkdir -p "$tmp/$(dirname "$1")"
  printf '%s\n' "$2" >"$tmp/$1"
}
refused=(
  'src/mouse/climbs.cpp|#include "../editor/tile_file_format.h"'
  'src/machine/climbs_to_a_host.cpp|#include "../hosts/sdl_host.h"'
  'tests/machine/climbs_test.cpp|#include "../../src/editor/editor_state.h"'
  'src/editor/window.cpp|#include <SDL2/SDL.h>'
  'src/editor/picture.cpp|#include <png.h>'
  'src/editor/page.cpp|#include <emscripten.h>'
  'src/hosts/sdl_host.h|#include <SDL.h>'
  'tools/coltool/window.cpp|  #  include "SDL_video.h"'
)
allowed=(
  'src/hosts/sdl_host.cpp|#include <SDL.h>'
  'src/png/png_io.cpp|#include <png.h>'
  'src/hosts/browser_host.cpp|#include <emscripten/html5.h>'
  'src/browser_main.cpp|#include <emscripten.h>'
  'tests/png/reader_test.cpp|#include <png.h>'
  'src/editor/grid.cpp|#include "editor/grid.h"'
)
for c in "${refused[@]}" "${allowed[@]}"; do put "${c%%|*}" "${c#*|}"; done

out=$("$rules" "$tmp")
rc=$?
fail=0
[ "$rc" -eq 1 ] || { echo "exit $rc, not 1"; fail=1; }
for c in "${refused[@]}"; do
  grep -q "^\./${c%%|*}:1: " <<<"$out" || { echo "not refused: ${c%%|*}"; fail=1; }
done
for c in "${allowed[@]}"; do
  if grep -q "^\./${c%%|*}:" <<<"$out"; then echo "refused, though its owner's: ${c%%|*}"; fail=1; fi
done
[ "$fail" -eq 0 ] || { printf 'what the rules said:\n%s\n' "$out"; exit 1; }
