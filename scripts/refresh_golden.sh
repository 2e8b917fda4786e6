#!/usr/bin/env bash
# make refresh-golden: every screen a failed comparison of the last test
# run wrote into the build's golden folder replaces its reference under
# tests/ (or becomes it, where there was none). Look at the pictures
# first, then commit them.
# Usage: refresh_golden.sh BUILD_DIR
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
golden="${1:?usage: refresh_golden.sh BUILD_DIR}/golden"
copied=0
while IFS= read -r -d '' actual; do
  reference="tests/$(realpath --relative-to="$golden" "$actual")"
  reference=${reference%-ACTUAL.png}.png
  cp "$actual" "$top/$reference"
  echo "$reference"
  copied=$((copied + 1))
done < <([ -d "$golden" ] && find "$golden" -name '*-ACTUAL.png' -print0 | sort -z)
[ "$copied" -gt 0 ] || echo "no new screens in $golden: run the failing tests first"
