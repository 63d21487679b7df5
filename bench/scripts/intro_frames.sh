#!/usr/bin/env bash
# Whether every frame of the intro reaches the screen in the real window: the course runs on a
# private X server with its count of presented frames switched on (COURSE_PRESENTED_FRAMES),
# is asked to close after the intro, and the count says which of the root's frames 1 to 200
# were never shown (a frame that changes nothing on the screen is shown by the present before
# it, and named apart).
#   bench/scripts/intro_frames.sh [WIDTHxHEIGHT] [RUNS]     (default 1920x1080, 3 runs)
# Environment: BUILD_DIR (default build), CPU (core the course runs on, default 2),
# XVFB_CPU (core of the X server, default 4), SPAN (seconds before closing, default 12).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xvfb.sh"

size=${1:-1920x1080}
runs=${2:-3}
build_dir=${BUILD_DIR:-$root/build}
course=$build_dir/tools/course/course
cpu=${CPU:-2}
export XVFB_CPU=${XVFB_CPU:-4}
span=${SPAN:-12}
intro_frames=200
[[ -x "$course" ]] || { echo "no course program at $course; build it first" >&2; exit 1; }

report=$(mktemp)
course_pid=
cleanup() {
  if [[ -n "$course_pid" ]]; then
    kill "$course_pid" 2>/dev/null || true
    wait "$course_pid" 2>/dev/null || true
  fi
  rm -f "$report"
  stop_xvfb
}
trap cleanup EXIT

start_xvfb "$size"
for ((run = 1; run <= runs; ++run)); do
  rm -f "$report"
  COURSE_PRESENTED_FRAMES=$report SDL_AUDIODRIVER=dummy taskset -c "$cpu" "$course" >/dev/null 2>&1 &
  course_pid=$!
  sleep "$span"
  kill -TERM "$course_pid"
  wait "$course_pid" 2>/dev/null || true
  course_pid=
  [[ -s "$report" ]] || { echo "the course wrote no count of its frames" >&2; exit 1; }
  awk -v size="$size" -v run="$run" -v intro="$intro_frames" '
    $1 == "presents" { presents = $2 }
    $1 == "last_root_frame" { last = $2 }
    $1 == "root_frames_missing" { for (i = 2; i <= NF; ++i) if ($i <= intro) { missing = missing " " $i; ++count } }
    $1 == "root_frames_unchanged" { for (i = 2; i <= NF; ++i) if ($i <= intro) { unchanged = unchanged " " $i; ++same } }
    END {
      if (last < intro) { printf "%s run %d: the intro did not end in time (last root frame %d)\n", size, run, last; exit 1 }
      printf "%s run %d: %d presents; intro frames shown %d of %d; missing:%s; shown by the present before, as they changed nothing:%s\n",
             size, run, presents, intro - count, intro, count ? missing : " none", same ? unchanged : " none"
    }' "$report"
done
