#!/usr/bin/env bash
# The narration as a listener gets it: the real course (Xvfb) narrating itself from sentence 1
# for SECONDS through SDL's disk audio driver, which writes what the device would play to a
# file (44.1 kHz stereo 32-bit float); then sox's figures for the whole and for each second
# that carries sound, and the file as WAV for listening.
#   bench/scripts/narration_listen.sh [SECONDS] [OUT.wav]     (default 40, narration_heard.wav)
# Environment: BUILD_DIR (default build), CPU (default 2).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/xvfb.sh"
build_dir=${BUILD_DIR:-$root/build}
course=$build_dir/tools/course/course
span=${1:-40}
wav=${2:-narration_heard.wav}
[[ -x "$course" ]] || { echo "no course program at $course; build it first" >&2; exit 1; }
raw=$(mktemp --suffix=.raw)
profile=$(mktemp -d)
course_pid=
cleanup() {
  [[ -n "$course_pid" ]] && { kill "$course_pid" 2>/dev/null || true; wait "$course_pid" 2>/dev/null || true; }
  stop_xvfb
  rm -rf "$raw" "$profile"
}
trap cleanup EXIT
start_xvfb 1280x720

# A fresh learner's data folder, so the course starts from sentence 1.
XDG_DATA_HOME=$profile SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw \
  taskset -c "${CPU:-2}" "$course" >/dev/null 2>&1 &
course_pid=$!
sleep "$span"
kill "$course_pid"; wait "$course_pid" 2>/dev/null || true
course_pid=

fmt=(-t f32 -r 44100 -c 2)
sox "${fmt[@]}" "$raw" "$wav"
echo "heard: $(soxi -D "$wav") s written to $wav"
sox "$wav" -n stats 2>&1 | grep -E "Pk lev dB|RMS lev dB|RMS Pk dB"
# Second by second: the level of each second with sound in it.
seconds=$(printf '%.0f' "$(soxi -D "$wav")")
for s in $(seq 0 $((seconds - 1))); do
  rms=$(sox "$wav" -n trim "$s" 1 stats 2>&1 | awk '/RMS lev dB/ { print $4 }')
  [[ "$rms" == "-inf" ]] || awk -v s="$s" -v r="$rms" 'BEGIN { if (r > -50) printf "second %d: RMS %s dB\n", s, r }'
done
