#!/usr/bin/env bash
# Starting and stopping a private X server for the measuring scripts (sourced, not run).
#   start_xvfb WIDTHxHEIGHT   sets DISPLAY and XVFB_PID; with XVFB_CPU set, the server runs
#                             on that core only
#   stop_xvfb

start_xvfb() {
  local size=$1 fd_file
  fd_file=$(mktemp)
  local pin=()
  [[ -n "${XVFB_CPU:-}" ]] && pin=(taskset -c "$XVFB_CPU")
  "${pin[@]}" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fd_file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [[ -s "$fd_file" ]] && break
    sleep 0.05
  done
  if [[ ! -s "$fd_file" ]]; then
    echo "Xvfb did not start" >&2
    rm -f "$fd_file"
    return 1
  fi
  DISPLAY=":$(head -n1 "$fd_file")"
  export DISPLAY
  rm -f "$fd_file"
}

stop_xvfb() {
  if [[ -n "${XVFB_PID:-}" ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
