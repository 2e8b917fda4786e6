#!/usr/bin/env bash
# Refuses the includes the layers' include folders cannot stop: a path that
# climbs with "../", and SDL, libpng or emscripten headers outside the code
# that owns them. Tests, benchmarks and fuzz targets may read PNG and SDL
# themselves, as independent readers and for the host they test; the
# program's own code may not. Prints each refused line; exits 1 if any.
# Usage: include_rules.sh TREE
set -u
tree=${1:?usage: include_rules.sh TREE}
cd "$tree" || exit 2
status=0
refuse() {
  printf '%s: %s\n' "$1" "$2"
  status=1
}

while IFS=: read -r file line _; do
  refuse "$file:$line" "an include climbs out of its layer's folder with ../"
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*\.\./' . 2>/dev/null)

# What a header names, and the files that may include it.
owner() {
  case "$1" in
    SDL*) case "$2" in ./src/hosts/sdl_*.cpp) return 0 ;; esac ;;
    png.h | pngconf.h) case "$2" in ./src/png/*.cpp | ./tools/desktop/make_icon.cpp) return 0 ;; esac ;;
    emscripten*) case "$2" in ./src/hosts/browser_*.cpp | ./src/browser_*.cpp) return 0 ;; esac ;;
  esac
  return 1
}

for dir in src tools; do
  [ -d "$dir" ] || continue
  while IFS=: read -r file line text; do
    header=$(printf '%s' "$text" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1/')
    owner "$header" "$file" || refuse "$file:$line" "$header belongs to the one library that owns it"
  done < <(grep -rnE --include='*.h' --include='*.cpp' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|png\.h|pngconf\.h|emscripten)' "./$dir" 2>/dev/null)
done
exit $status
