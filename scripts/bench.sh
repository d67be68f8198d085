#!/usr/bin/env bash
# Installs what is needed, builds, starts a throw-away MariaDB server on a free
# loopback port, runs every benchmark program (build/bench/bench_*) against it
# and stops the server whatever the outcome.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$DRAVONA_ROOT/scripts/install-deps.sh"
BUILD_DIR="${DRAVONA_BUILD_DIR:-$DRAVONA_ROOT/build}"
dravona_build "$BUILD_DIR"

dravona_throwaway_server bench

status=0
for b in "$BUILD_DIR"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
