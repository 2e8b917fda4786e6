#!/usr/bin/env bash
# make bench: every figure in one table. The Google Benchmark programs give
# the time of one operation (in the editor's own code, on the scripted
# host); window_bench.sh gives the whole program's figures in a real
# window; web_bench.py the web page's in headless chromium (make web builds
# the page first). Figures are printed, never checked against their targets.
# Usage: run_bench.sh BUILD_DIR
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-bench}" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Seconds as the unit that reads best.
human() {
  awk -v s="$1" 'BEGIN {
    if (s < 1e-6) printf "%.0f ns", s * 1e9
    else if (s < 1e-3) printf "%.1f us", s * 1e6
    else printf "%.2f ms", s * 1e3
  }'
}

# The targets of the editor's own operations, by their labels.
target_of() {
  case "$1" in
    "opening the file dialog on 10000 long names") echo "< 50 ms" ;;
    "coltool export and import of a set at scale 64") echo "< 500 ms" ;;
    "link payload of a drawn set"*) echo "<= 1000" ;;
    "link payload of"*) echo "<= 4400" ;;
  esac
}

: >"$out/rows"
for program in editor_bench tile_file_bench file_dialog_bench coltool_bench link_bench frame_bench; do
  if ! "$build/bench/$program" --benchmark_out="$out/$program.json" --benchmark_out_format=json \
    >/dev/null 2>"$out/$program.err"; then
    echo "$program failed:"
    cat "$out/$program.err"
    exit 1
  fi
  # One operation's time: op_time where an iteration times several; a
  # benchmark that measures memory gives bytes instead, one that measures
  # a link its length in characters ("-" where a figure is not given, as
  # read takes runs of tabs for one).
  jq -r '.benchmarks[] | [(.label // .name),
           (.op_time // (.real_time * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[.time_unit])),
           (.bytes // "-"), (.chars // "-")] | @tsv' \
    "$out/$program.json" | while IFS=$'\t' read -r what seconds bytes chars; do
    if [ "$chars" != - ]; then
      value="$chars chars"
    elif [ "$bytes" != - ]; then
      value=$(awk -v b="$bytes" 'BEGIN {printf "%.0f KB", b / 1024}')
    else
      value=$(human "$seconds")
    fi
    printf '%s\t%s\t%s\n' "$what" "$value" "$(target_of "$what")" >>"$out/rows"
  done
done
if ! "$top/bench/window_bench.sh" "$build" >"$out/window" 2>&1; then
  echo "window benchmarks failed:"
  cat "$out/window"
  exit 1
fi
cat "$out/window" >>"$out/rows"
if ! KALDER_PLACES=$build/places /usr/bin/python3 -B "$top/bench/web_bench.py" "$top/build-web" >"$out/web" 2>&1; then
  echo "web page benchmarks failed:"
  cat "$out/web"
  exit 1
fi
cat "$out/web" >>"$out/rows"

cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
echo "Kalder figures, $(date -u +%Y-%m-%d), $cpu, $(nproc) cores, $(uname -sr)"
printf '%-60s %10s  %s\n' measure value target
while IFS=$'\t' read -r what value target; do
  printf '%-60s %10s  %s\n' "$what" "$value" "$target"
done <"$out/rows"
