#!/usr/bin/env bash
# Removes what a make install wrote: every file of its manifest, below
# DESTDIR when one is given, then the folders named for the program that
# are left empty (its documentation folder). Folders it shares with other
# programs stay, even when empty. A file type database that was built from
# the removed type is built again, so the type does not outlive it.
# Usage: uninstall.sh MANIFEST [DESTDIR]
set -euo pipefail
manifest=$1
destdir=${2:-}
mime_dirs=()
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
  case "$path" in
    */mime/packages/*) mime_dirs+=("$(dirname -- "$dir")") ;;
  esac
done <"$manifest"

for mime in "${mime_dirs[@]}"; do
  if [ -f "$mime/mime.cache" ] && command -v update-mime-database >/dev/null; then
    update-mime-database "$mime"
    echo "updated $mime"
  fi
done
