#!/usr/bin/env bash
# The processor time the real course takes while its screen holds still: the paused main
# screen, then the grammar board open and still. Each run starts the course on a private X
# server, waits for the main screen and taps the pause button; after it settles it checks that
# the screen holds still and reads the process's user and system time over a stretch. Then it
# taps the grammar opener and does the same once the board is open. The controls' centres
# come from the package (canvas-frame finds where each takes taps), stretched to the screen.
# Each run prints both, the threads' shares and whether the screen held still; last come the
# medians of the runs.
#   bench/scripts/idle_cpu.sh [WIDTHxHEIGHT] [RUNS]     (default 1280x720, 5 runs)
# Environment: BUILD_DIR (default build), CPU (core the course runs on, default 2),
# SETTLE (seconds to the main screen, default 10), OPEN (seconds for the grammar board to
# open, default 18), SPAN (seconds measured, default 20).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xvfb.sh"

size=${1:-1280x720}
runs=${2:-5}
build_dir=${BUILD_DIR:-$root/build}
course=$build_dir/tools/course/course
canvas_frame=$build_dir/tools/canvas-frame/canvas-frame
cpu=${CPU:-2}
settle=${SETTLE:-10}
open=${OPEN:-18}
span=${SPAN:-20}
[[ -x "$course" ]] || { echo "no course program at $course; build it first" >&2; exit 1; }
[[ -x "$canvas_frame" ]] || { echo "no canvas-frame program at $canvas_frame; build it first" >&2; exit 1; }

width=${size%x*}
height=${size#*x}
read -r stage_width stage_height < <(awk '$1 == "stage" { print $2, $3; exit }' "$root/course/package.course")
# Where pause (puseb) and the grammar opener (a1) take taps on the main screen, in screen
# pixels: the window stretches the stage over the whole screen.
read -r pause_x pause_y grammar_x grammar_y < <("$canvas_frame" --centres puseb,a1 |
  grep -o '\[[^]]*\]' | tr -d '[]' | tr ',' ' ' | paste -sd ' ' |
  awk -v w="$width" -v h="$height" -v sw="$stage_width" -v sh="$stage_height" \
    'NF == 4 { printf "%d %d %d %d\n", $1 * w / sw, $2 * h / sh, $3 * w / sw, $4 * h / sh }')
[[ -n "${grammar_y:-}" ]] || { echo "the package has no pause button or grammar opener on its main screen" >&2; exit 1; }
ticks_per_second=$(getconf CLK_TCK)

course_pid=
cleanup() {
  if [[ -n "$course_pid" ]]; then
    kill "$course_pid" 2>/dev/null || true
    wait "$course_pid" 2>/dev/null || true
  fi
  course_pid=
  stop_xvfb
}
trap cleanup EXIT

# The screen's pixels, without the padding that makes two picture files of the same screen
# differ.
screen_pixels() { xwd -root -silent | convert xwd:- rgb:- | md5sum; }

# One line per thread: id, name, user plus system time in clock ticks, time on the processor
# in nanoseconds as the scheduler counts it, and how often it was switched in or out.
threads() {
  for task in /proc/"$course_pid"/task/*; do
    printf '%s %s %s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" \
      "$(awk '{ print $14 + $15 }' "$task/stat")" "$(awk '{ print $1 }' "$task/schedstat")" \
      "$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")"
  done | sort
}

# One screen measured: checks that it holds still for a second, then reads the time over the
# span; prints its report and leaves the percentage by utime+stime in `percent`.
measure_screen() {
  local what=$1 first second still
  first=$(screen_pixels)
  sleep 1
  second=$(screen_pixels)
  [[ "$first" == "$second" ]] && still=yes || still=no

  local ticks_before ticks_after threads_before threads_after
  ticks_before=$(awk '{ print $14 + $15 }' "/proc/$course_pid/stat")
  threads_before=$(threads)
  sleep "$span"
  ticks_after=$(awk '{ print $14 + $15 }' "/proc/$course_pid/stat")
  threads_after=$(threads)

  percent=$(awk -v used=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" -v span="$span" \
    'BEGIN { printf "%.2f", 100 * used / hz / span }')
  # The same span thread by thread with the scheduler's finer count (a thread that came or
  # went during the span is left out of it).
  join <(echo "$threads_before") <(echo "$threads_after") |
    awk -v used=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" -v span="$span" -v size="$size" \
        -v percent="$percent" -v still="$still" -v what="$what" '
      { run = ($8 - $4) / 1e9; switched += $9 - $5; total += run
        detail = detail sprintf(" %s %.3f%%;", $2, 100 * run / span) }
      END {
        printf "%s, %s: %s%% of one core over %d s by utime+stime (%d ticks of 1/%d s), %.3f%% by the scheduler'"'"'s run time, %.1f switches a second; screen still: %s\n  threads:%s\n",
               size, what, percent, span, used, hz, 100 * total / span, switched / span, still, detail
      }'
}

# One run: the paused main screen into `paused`, the open grammar board into `grammar`.
measure() {
  SDL_AUDIODRIVER=dummy taskset -c "$cpu" "$course" >/dev/null 2>&1 &
  course_pid=$!
  sleep "$settle"
  kill -0 "$course_pid" 2>/dev/null || { echo "the course ended early" >&2; exit 1; }
  xdotool mousemove "$pause_x" "$pause_y" click 1
  # The pointer goes where it hovers nothing, so that no hover animation is left running.
  sleep 1
  xdotool mousemove 0 0
  sleep 2
  measure_screen "paused main screen"
  paused=$percent
  xdotool mousemove "$grammar_x" "$grammar_y" click 1
  sleep 1
  xdotool mousemove 0 0
  sleep "$open"
  measure_screen "grammar board open"
  grammar=$percent
  kill "$course_pid"
  wait "$course_pid" 2>/dev/null || true
  course_pid=
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

start_xvfb "$size"
paused_all=()
grammar_all=()
for ((run = 1; run <= runs; ++run)); do
  measure
  paused_all+=("$paused")
  grammar_all+=("$grammar")
done
printf '%s, %d runs: paused main screen median %s%% of one core, grammar board open median %s%%\n' "$size" "$runs" \
  "$(printf '%s\n' "${paused_all[@]}" | median)" "$(printf '%s\n' "${grammar_all[@]}" | median)"
