#!/usr/bin/env bash
# The narration build: from nothing, then again with nothing changed, pinned to the given cores,
# and the size of what it built. Builds into a scratch folder, never into the build tree.
#   bench/scripts/narration_build.sh [RUNS]      (default 3)
# Environment: BUILD_DIR (default build), CPUS (default 0,1).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
narrate=$build_dir/tools/narrate/narrate
cpus=${CPUS:-0,1}
runs=${1:-3}
[[ -x "$narrate" ]] || { echo "no narrate at $narrate; build it first" >&2; exit 1; }
jobs=$(awk -F, '{ print NF }' <<<"$cpus")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

seconds() { local start=$(date +%s.%N); "$@" >/dev/null 2>&1; echo "$(date +%s.%N) - $start" | bc; }

for run in $(seq "$runs"); do
  rm -rf "$out"/*
  fresh=$(seconds taskset -c "$cpus" "$narrate" --out "$out" --jobs "$jobs")
  unchanged=$(seconds taskset -c "$cpus" "$narrate" --out "$out" --jobs "$jobs")
  echo "run $run: from nothing ${fresh} s, nothing changed ${unchanged} s (cores $cpus)"
done
echo "size: $(du -sb "$out" | cut -f1) bytes in $(find "$out" -name '*.ogg' | wc -l) segments" \
     "($(du -cb "$out"/*/*.ogg | tail -1 | cut -f1) bytes of Ogg Vorbis)"
