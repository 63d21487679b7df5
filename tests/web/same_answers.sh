#!/usr/bin/env bash
# The simulator built for the web, run under node, answers every command of the given scripts
# exactly as the desktop's does: both read the same package and narration, and their standard
# output, standard error and exit status are compared line by line. `snap` is left out of the
# scripts: the web build draws with the browser, and node has none.
#   same_answers.sh DESKTOP_SIM WEB_SIM.js CONTENT NARRATION SCRIPT...
set -uo pipefail
desktop=$1 web=$2 content=$3 narration=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0 compared=0 commands=0
for script in "$@"; do
  name=$(basename "$script")
  grep -v '^snap\b' "$script" > "$work/script"
  mkdir -p "$work/desktop-profile" "$work/web-profile"
  rm -rf "$work/desktop-profile"/* "$work/web-profile"/*
  "$desktop" --content "$content" --narration "$narration" --profile "$work/desktop-profile" < "$work/script" \
    > "$work/desktop.out" 2> "$work/desktop.err"
  echo "exit $?" >> "$work/desktop.out"
  node --no-experimental-fetch "$web" --content "$content" --narration "$narration" --profile "$work/web-profile" < "$work/script" \
    > "$work/web.out" 2> "$work/web.err"
  echo "exit $?" >> "$work/web.out"
  compared=$((compared + 1))
  commands=$((commands + $(wc -l < "$work/script")))
  for stream in out err; do
    if ! diff -u "$work/desktop.$stream" "$work/web.$stream" > "$work/diff"; then
      echo "$name: the web build's standard $stream differs from the desktop's:"
      head -n 40 "$work/diff"
      failed=$((failed + 1))
    fi
  done
  if ! diff -r "$work/desktop-profile" "$work/web-profile" > "$work/diff"; then
    echo "$name: the web build kept another place than the desktop's:"
    head -n 20 "$work/diff"
    failed=$((failed + 1))
  fi
done
echo "$compared scripts, $commands commands: $failed differences"
[[ $failed -eq 0 ]]
