#!/usr/bin/env bash
# Whole-program figures of the real binary in a real window under Xvfb:
#  - start to first frame: first_frame starts the program and polls one
#    pixel of its window from the X server until the edit grid shows white,
#    so the time covers process start, window creation, drawing the whole
#    editor screen and presenting it; the median and worst of several runs.
#  - CPU idle: the time the program's threads ran (their schedstat) over
#    8 s with no input.
#  - CPU while dragging: the same over 10 s while the left button is held
#    and the pointer sweeps the edit grid at 100 moves a second; and the
#    same drag over the floor, sdl_floor's bare SDL window, with its peak
#    memory, so the editor's cost above it is measured in one run.
#  - click to frame: input_latency presses a mouse button over a grid cell
#    through XTest and polls the cell's pixel from the X server until the
#    window shows it painted; the median and worst of 40 clicks.
#  - click to preview shown: the same, with the preview window open
#    (Ctrl+T), until the preview window shows the cell painted. Before it
#    the preview window is made 16000 x 16000 for a moment, which it keeps
#    within the display: the size it took is given, and the peak memory
#    below would show a window of that many pixels.
#  - undo and redo to frame: history_latency paints a cell, then presses
#    Ctrl+Z and Ctrl+Y in turn through XTest and polls the cell until the
#    window shows it undone or redone; the median and worst of 40 keys.
#  - peak memory: the program's VmHWM (peak resident set) from
#    /proc/<pid>/status at the end of the run, after all of the above and a
#    save and a load through both dialogs.
#  - close to exit: the window's close sent as a window manager sends it
#    while 20,000 clicks on the grid still wait, until the process is gone.
#  - the start in a directory of 10,000 and of 100,000 long names, and in
#    an empty one: start to first frame and the peak memory by then. No
#    sprite file lies there, so each is looked for among the names.
# Xvfb draws on the CPU too, but on its own account; only the program's
# own time is counted.
# Prints one line per figure: measure, value and target, tab-separated.
# Usage: window_bench.sh BUILD_DIR
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-bench}" && pwd)
kalder=$build/kalder
first_frame=$build/bench/first_frame
. "$top/tests/window/xvfb_session.sh"
KALDER_PLACES=$build/places
load_places || exit 1
begin_session "$top/assets" || exit 1

# Grid cell (2, 3) interior, in window coordinates.
probeX=${GRID_X[3]}
probeY=${GRID_Y[2]}

# The nanoseconds the process's threads have run, as the scheduler counts
# them: the clock ticks of /proc/PID/stat are 10 ms each, as coarse as a
# whole drag's cost.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {printf "%d", ns}'; }
percent() { awk -v ns="$1" -v s="$2" 'BEGIN {printf "%.2f", 100 * ns / 1e9 / s}'; }

# Not our child (first_frame started it): waits until it is gone, so the
# next start cannot see its window.
stop_editor() {
  kill "$1"
  while kill -0 "$1" 2>/dev/null; do sleep 0.01; done
  while xdotool search --name '^Kalder( - |$)' >/dev/null 2>&1; do sleep 0.01; done
}

runs=7
times=()
for i in $(seq $runs); do
  read -r ms pid < <("$first_frame" "Kalder - NO_NAME" $probeX $probeY 255 255 255 5000 "$kalder")
  [ "$ms" = timeout ] && { echo "the editor's first frame did not appear within 5 s"; kill "$pid"; exit 1; }
  times+=("$ms")
  [ "$i" -lt $runs ] && stop_editor "$pid"
done
APP_PID=$pid
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
worst=${sorted[$((runs - 1))]}

win=$(wait_window) || { echo "no window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"

sleep 1
t0=$(cpu_ns "$APP_PID")
sleep 8
idle=$(percent $(($(cpu_ns "$APP_PID") - t0)) 8)

# Prints the seconds and the CPU of process $1 over a sweep to and fro over
# rows 0..19 of the grid of the window at $2, $3 with the left button held,
# 1000 moves 10 ms apart.
drag_cpu() {
  local i col row t0 t1 s0 s1 seconds moves=()
  for i in $(seq 0 999); do
    col=$((i % 40 < 20 ? i % 20 : 19 - i % 20))
    row=$(((i / 40) % 20))
    moves+=(mousemove $(($2 + GRID_X[col])) $(($3 + GRID_Y[row])) sleep 0.01)
  done
  xdotool mousemove $(($2 + GRID_X[0])) $(($3 + GRID_Y[0])) mousedown 1
  t0=$(cpu_ns "$1")
  s0=$(date +%s%N)
  xdotool "${moves[@]}"
  t1=$(cpu_ns "$1")
  s1=$(date +%s%N)
  xdotool mouseup 1
  seconds=$(awk -v a="$s0" -v b="$s1" 'BEGIN {printf "%.2f", (b - a) / 1e9}')
  printf '%s %s\n' "$seconds" "$(percent $((t1 - t0)) "$seconds")"
}
read -r seconds drag < <(drag_cpu "$APP_PID" "$X" "$Y")

# Save under a typed name, then load the set back through the file window,
# so that the peak memory covers both dialogs.
click() { xdotool mousemove "$1" "$2"; sleep 0.05; xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; sleep 0.1; }
latency=$("$build/bench/input_latency" Kalder 40) || { echo "clicks did not show: $latency"; exit 1; }
read -r latencyMedian latencyWorst <<<"$latency"
xdotool windowfocus --sync "$win" 2>/dev/null
history=$("$build/bench/history_latency" Kalder 40) || { echo "undo and redo did not show: $history"; exit 1; }
read -r historyMedian historyWorst <<<"$history"
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key ctrl+t
for i in $(seq 100); do xdotool search --name '^Kalder - preview$' >/dev/null 2>&1 && break; sleep 0.05; done
pwin=$(xdotool search --name '^Kalder - preview$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$pwin" | sed 's/^/P/')"
xdotool windowsize "$pwin" 16000 16000
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$pwin" | sed 's/^/L/')"
xdotool windowsize "$pwin" "$PWIDTH" "$PHEIGHT" windowmove "$pwin" "$PX" "$PY"
sleep 0.3
preview=$("$build/bench/input_latency" Kalder 40 "Kalder - preview") || { echo "the preview did not show clicks: $preview"; exit 1; }
read -r previewMedian previewWorst <<<"$preview"
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key ctrl+t
click $((X + TOOL_SAVE)) $((Y + TOOL_Y))
xdotool windowfocus --sync "$win" 2>/dev/null
sleep 0.2
xdotool type --delay 30 bench
xdotool key Return
sleep 0.3
[ -f bench.COL ] || { echo "the benchmark's save did not write bench.COL"; exit 1; }
click $((X + TOOL_LOAD)) $((Y + TOOL_Y))
sleep 0.3
click $((X + FILE_X[0])) $((Y + FILE_Y[0]))
sleep 0.3
peak=$(awk '/^VmHWM:/ {printf "%.1f MB", $2 / 1024}' "/proc/$APP_PID/status")

stop_editor "$APP_PID"

# The floor: the same drag over a bare SDL window of the same size, under
# the same X server.
"$build/bench/sdl_floor" &
floorPid=$!
floorWin=$(wait_window '^Kalder floor$') || { echo "the floor program's window did not appear"; kill "$floorPid"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$floorWin")"
sleep 1
read -r floorSeconds floorDrag < <(drag_cpu "$floorPid" "$X" "$Y")
floorPeak=$(awk '/^VmHWM:/ {printf "%.1f MB", $2 / 1024}' "/proc/$floorPid/status")
kill "$floorPid"
wait "$floorPid" 2>/dev/null

# Prints the median start to first frame of 5 runs in directory $1 and the
# largest peak memory at that frame.
start_in() {
  local ms pid peak=0 kb starts=()
  for i in 1 2 3 4 5; do
    read -r ms pid < <(cd "$1" && "$first_frame" "Kalder - NO_NAME" $probeX $probeY 255 255 255 10000 "$kalder")
    [ "$ms" = timeout ] && { echo "the editor's first frame did not appear within 10 s in $1" >&2; kill "$pid"; return 1; }
    starts+=("$ms")
    kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    [ "$kb" -gt "$peak" ] && peak=$kb
    stop_editor "$pid"
  done
  printf '%s %s\n' "$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)" \
    "$(awk -v k="$peak" 'BEGIN {printf "%.1f", k / 1024}')"
}
mkdir "$WORK/empty" "$WORK/long10k" "$WORK/long100k"
# Names that all need an alias and all begin alike, as a camera's do.
seq -f "$WORK/long10k/IMG_20230101_%06g.jpg" 1 10000 | xargs touch
seq -f "$WORK/long100k/IMG_20230101_%06g.jpg" 1 100000 | xargs touch
read -r emptyStart emptyPeak < <(start_in "$WORK/empty") || exit 1
read -r start10k peak10k < <(start_in "$WORK/long10k") || exit 1
read -r start100k peak100k < <(start_in "$WORK/long100k") || exit 1

# The close with 20,000 clicks queued ahead of it; the clicks are all with
# the display before the close is sent.
"$kalder" >/dev/null 2>&1 &
APP_PID=$!
win=$(wait_window) || { echo "no window for the close"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
sleep 0.5
taps=(move:$((X + GRID_X[3])),$((Y + GRID_Y[3])))
for _ in $(seq 20000); do taps+=(down:1 up:1); done
"$build/bench/bench_x_input" "${taps[@]}"
s0=$(date +%s%N)
"$build/bench/bench_wm_close" "$win"
wait "$APP_PID" 2>/dev/null
closeMs=$((($(date +%s%N) - s0) / 1000000))
APP_PID=""

row() { printf '%s\t%s\t%s\n' "$1" "$2" "$3"; }
row "start to first frame, median of $runs" "$median ms" "< 150 ms"
row "start to first frame, worst of $runs" "$worst ms" ""
row "CPU idle in a window, 8 s" "$idle %" "0.00 %"
row "CPU dragging over the grid, ${seconds} s" "$drag %" "<= 1.5 x the floor's"
row "CPU of a bare SDL window (the floor) under the same drag, ${floorSeconds} s" "$floorDrag %" ""
row "click to frame shown, median of 40" "$latencyMedian ms" "<= 17 ms"
row "click to frame shown, worst of 40" "$latencyWorst ms" "<= 17 ms"
row "preview window made 16000 x 16000" "${LWIDTH}x${LHEIGHT}" "within the display"
row "click to preview shown, median of 40" "$previewMedian ms" "<= 17 ms"
row "click to preview shown, worst of 40" "$previewWorst ms" "<= 17 ms"
row "Ctrl+Z or Ctrl+Y to frame shown, median of 40" "$historyMedian ms" "<= 17 ms"
row "Ctrl+Z or Ctrl+Y to frame shown, worst of 40" "$historyWorst ms" "<= 17 ms"
row "peak memory of a whole run (VmHWM)" "$peak" "<= the floor's + 2 MB"
row "peak memory of a bare SDL window (the floor, VmHWM)" "$floorPeak" ""
row "start to first frame in an empty directory, median of 5" "$emptyStart ms" ""
row "start to first frame among 10000 long names, median of 5" "$start10k ms" "< 150 ms"
row "start to first frame among 100000 long names, median of 5" "$start100k ms" ""
row "memory at first frame in an empty directory (VmHWM)" "$emptyPeak MB" ""
row "memory at first frame among 10000 long names (VmHWM)" "$peak10k MB" "as in an empty one"
row "memory at first frame among 100000 long names (VmHWM)" "$peak100k MB" "as in an empty one"
row "close to exit with 20000 clicks queued" "$closeMs ms" "< 100 ms"
