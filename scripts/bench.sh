#!/usr/bin/env bash
# Installs what is needed, builds, starts a MariaDB server on a free loopback
# port, seeds the large benchmark database (build/bench/dravona-bench-seed:
# 50,000 customers, 100,000 deals, 1,000,000 instalments ...) unless it holds
# the seed already, runs the benchmark programs (build/bench/bench_*) against
# it and stops the server whatever the outcome.
#
#   scripts/bench.sh                      every benchmark, throw-away server (seeds afresh)
#   scripts/bench.sh listas recordset     only the benchmarks whose name holds one of the words
#   DRAVONA_BENCH_DATA=~/dravona-bench scripts/bench.sh ...
#                                         the server's data kept in that folder: the first run
#                                         seeds, later runs reuse the seeded database
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$DRAVONA_ROOT/scripts/install-deps.sh"
BUILD_DIR="${DRAVONA_BUILD_DIR:-$DRAVONA_ROOT/build}"
dravona_build "$BUILD_DIR"

if [ -n "${DRAVONA_BENCH_DATA:-}" ]; then
  dravona_kept_server bench "$DRAVONA_BENCH_DATA"
else
  dravona_throwaway_server bench
fi

export DRAVONA_BENCH_DATABASE="${DRAVONA_BENCH_DATABASE:-dravona_bench}"
echo "== seeding $DRAVONA_BENCH_DATABASE"
"$BUILD_DIR/bench/dravona-bench-seed" --database "$DRAVONA_BENCH_DATABASE"

status=0
for b in "$BUILD_DIR"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  name="$(basename "$b")"
  if [ $# -gt 0 ]; then
    wanted=0
    for w in "$@"; do case "$name" in *"$w"*) wanted=1 ;; esac; done
    [ $wanted -eq 1 ] || continue
  fi
  echo "== $name"
  "$b" || status=1
done
exit $status
