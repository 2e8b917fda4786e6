#!/usr/bin/env bash
# Removes what a make install wrote: every file of its manifest, below
# DESTDIR when one is given, then the folders named for the program that
# are left empty (its documentation folder). Folders it shares with other
# programs stay, even when empty.
# Usage: uninstall.sh MANIFEST [DESTDIR]
set -euo pipefail
manifest=$1
destdir=${2:-}
[ -f "$manifest" ] || { echo "uninstall: $manifest not found: nothing was installed from this build" >&2; exit 1; }

while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  path="$destdir$file"
  if [ -e "$path" ] || [ -L "$path" ]; then
    rm -f -- "$path"
    echo "removed $path"
  fi
  dir=$(dirname -- "$path")
  [ "$(basename -- "$dir")" = kalder ] && rmdir --ignore-fail-on-non-empty -- "$dir" 2>/dev/null || true
done <"$manifest"
