#!/usr/bin/env bash
# Installs the browser driver from web/package-lock.json when it is missing or the lock
# changed (npm's cache serves it again without the network), then runs the comparison in
# headless chromium.
#   tests/canvas/run.sh CANVAS_FRAME REPO_DIR OUT_DIR
set -euo pipefail
canvas_frame=$1 repo=$2 out=$3
web=$repo/web
stamp=$web/node_modules/.installed-from-lock
if ! cmp -s "$web/package-lock.json" "$stamp"; then
  (cd "$web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$stamp"
fi
exec node "$repo/tests/canvas/matches_desktop.mjs" "$canvas_frame" "$repo" "$out"
