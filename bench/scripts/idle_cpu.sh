#!/usr/bin/env bash
# The processor time the real course takes while the main screen waits with nothing moving.
# Each run starts the course on a private X server, waits for the main screen, taps the pause
# button, lets it settle, checks that the screen holds still, then reads the process's user
# and system time over a stretch and prints it as a percentage of one core; last comes the
# median of the runs.
#   bench/scripts/idle_cpu.sh [WIDTHxHEIGHT] [RUNS]     (default 1280x720, 5 runs)
# Environment: BUILD_DIR (default build), CPU (core the course runs on, default 2),
# SETTLE (seconds to the main screen, default 10), SPAN (seconds measured, default 20).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xvfb.sh"

size=${1:-1280x720}
runs=${2:-5}
build_dir=${BUILD_DIR:-$root/build}
course=$build_dir/tools/course/course
cpu=${CPU:-2}
settle=${SETTLE:-10}
span=${SPAN:-20}
[[ -x "$course" ]] || { echo "no course program at $course; build it first" >&2; exit 1; }

width=${size%x*}
height=${size#*x}
# The pause button's centre on the 1280x720 stage, stretched to the screen.
pause_x=$((648 * width / 1280))
pause_y=$((646 * height / 720))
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

# One run; prints its report and leaves the percentage by utime+stime in `percent`.
measure() {
  SDL_AUDIODRIVER=dummy taskset -c "$cpu" "$course" >/dev/null 2>&1 &
  course_pid=$!
  sleep "$settle"
  kill -0 "$course_pid" 2>/dev/null || { echo "the course ended early" >&2; exit 1; }
  xdotool mousemove "$pause_x" "$pause_y" click 1
  sleep 3
  local first second still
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
  kill "$course_pid"
  wait "$course_pid" 2>/dev/null || true
  course_pid=

  percent=$(awk -v used=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" -v span="$span" \
    'BEGIN { printf "%.2f", 100 * used / hz / span }')
  # The same span thread by thread with the scheduler's finer count (a thread that came or
  # went during the span is left out of it).
  join <(echo "$threads_before") <(echo "$threads_after") |
    awk -v used=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" -v span="$span" -v size="$size" \
        -v percent="$percent" -v still="$still" '
      { run = ($8 - $4) / 1e9; switched += $9 - $5; total += run
        detail = detail sprintf(" %s %.2f%%;", $2, 100 * run / span) }
      END {
        printf "%s: %s%% of one core over %d s by utime+stime (%d ticks of 1/%d s), %.2f%% by the scheduler'"'"'s run time, %.0f switches a second; screen still after the pause: %s\n  threads:%s\n",
               size, percent, span, used, hz, 100 * total / span, switched / span, still, detail
      }'
}

start_xvfb "$size"
percents=()
for ((run = 1; run <= runs; ++run)); do
  measure
  percents+=("$percent")
done
printf '%s\n' "${percents[@]}" | sort -n |
  awk -v size="$size" -v runs="$runs" '{ v[NR] = $1 }
    END { printf "%s, %d runs: median %.2f%% of one core\n", size, runs, (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
