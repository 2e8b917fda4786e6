#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on its corpus. The seeds in
# fuzz/corpus/<target>/ are only read; what the fuzzer learns goes to
# BUILD_DIR/corpus/<target>/, and a crashing input to
# BUILD_DIR/artifacts/<target>-crash-... Fails when any target fails.
# Usage: run_fuzz.sh BUILD_DIR [SECONDS]
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-60}
targets=(sprite_fuzz tile_file_fuzz dos_names_fuzz input_line_fuzz png_fuzz link_fuzz aseprite_fuzz)

failed=()
summary=()
for target in "${targets[@]}"; do
  work=$build/corpus/$target
  mkdir -p "$work" "$build/artifacts"
  log=$build/$target.log
  echo "== $target: $seconds s"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$work" "$top/fuzz/corpus/$target" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  summary+=("$(printf '%-16s %6s  %10s runs  %s' "$target" "exit $status" "${runs:-?}" "${cov:-}")")
  if [ $status -ne 0 ]; then
    failed+=("$target")
    grep -E 'ERROR|SUMMARY|_fuzz:|Test unit written' "$log" | head -20
  fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "failed: ${failed[*]} (logs in $build/<target>.log)"
  exit 1
fi
