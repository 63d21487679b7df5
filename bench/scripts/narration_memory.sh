#!/usr/bin/env bash
# The course's resident memory while its narration plays: the real course on a private X
# server (the silent clock standing in for the sound device, so the mixer and the decoding run
# as with sound), left to narrate the conversation by itself; VmRSS is read every 5 s and VmHWM
# (the peak) at the end. The same again with no narration, for comparison.
#   bench/scripts/narration_memory.sh [SECONDS]     (default 60)
# Environment: BUILD_DIR (default build), CPU (default 2).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xvfb.sh"
build_dir=${BUILD_DIR:-$root/build}
course=$build_dir/tools/course/course
span=${1:-60}
cpu=${CPU:-2}
[[ -x "$course" ]] || { echo "no course program at $course; build it first" >&2; exit 1; }

course_pid=
cleanup() {
  [[ -n "$course_pid" ]] && { kill "$course_pid" 2>/dev/null || true; wait "$course_pid" 2>/dev/null || true; }
  course_pid=
  stop_xvfb
}
trap cleanup EXIT
start_xvfb 1280x720

measure() {
  local label=$1; shift
  SDL_AUDIODRIVER=dummy taskset -c "$cpu" "$course" "$@" >/dev/null 2>&1 &
  course_pid=$!
  local samples=()
  for _ in $(seq $((span / 5))); do
    sleep 5
    samples+=("$(awk '/VmRSS/ { print $2 }' /proc/$course_pid/status)")
  done
  echo "$label: VmRSS every 5 s (kB): ${samples[*]}; peak VmHWM $(awk '/VmHWM/ { print $2 }' /proc/$course_pid/status) kB"
  kill "$course_pid"; wait "$course_pid" 2>/dev/null || true
  course_pid=
}

measure "narration playing"
measure "no narration" --narration "$(mktemp -d)"
