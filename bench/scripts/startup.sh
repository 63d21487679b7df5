#!/usr/bin/env bash
# Start-up to the first frame on the screen: the real course against the least SDL window
# program, both timed the same way from outside (process start to the first pixel of the X
# screen that is not black), taking turns, and the medians of the runs. The course turns SDL's
# OpenGL texture for the window surface off on X11 (it shows its own pixels through X's shared
# memory); the reference runs with it off too, so the ratio compares like with like.
#   bench/scripts/startup.sh [RUNS] [WIDTHxHEIGHT]     (default 10 runs, 1280x720)
# Environment: BUILD_DIR (default build), CPU (core the programs run on, default 2),
# WATCH_CPU and XVFB_CPU (cores of the watcher and the X server, default 3 and 4),
# REFERENCE_ACCELERATION (SDL_FRAMEBUFFER_ACCELERATION of the reference, default 0; 1 gives it
# SDL's default texture).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xvfb.sh"

runs=${1:-10}
size=${2:-1280x720}
build_dir=${BUILD_DIR:-$root/build}
course=$build_dir/tools/course/course
minimal=$build_dir/bench/minimal_window
watch=$build_dir/bench/first_frame_time
for program in "$course" "$minimal" "$watch"; do
  [[ -x "$program" ]] || { echo "no program at $program; build it first" >&2; exit 1; }
done
cpu=${CPU:-2}
export XVFB_CPU=${XVFB_CPU:-4}
watch_cpu=${WATCH_CPU:-3}

trap stop_xvfb EXIT
start_xvfb "$size"
export SDL_AUDIODRIVER=dummy

time_first_frame() { taskset -c "$watch_cpu" "$watch" --cpu "$cpu" "$@"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

course_times=()
minimal_times=()
for ((run = 1; run <= runs; ++run)); do
  course_times+=("$(time_first_frame "$course")")
  minimal_times+=("$(SDL_FRAMEBUFFER_ACCELERATION=${REFERENCE_ACCELERATION:-0} time_first_frame "$minimal")")
done

course_median=$(printf '%s\n' "${course_times[@]}" | median)
minimal_median=$(printf '%s\n' "${minimal_times[@]}" | median)
echo "course (ms):         ${course_times[*]}"
echo "minimal window (ms): ${minimal_times[*]}"
awk -v c="$course_median" -v m="$minimal_median" -v size="$size" -v runs="$runs" \
  'BEGIN { printf "%s, %d runs each: course median %.1f ms, minimal window median %.1f ms, course / minimal = %.2f\n",
           size, runs, c, m, c / m }'
