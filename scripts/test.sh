#!/usr/bin/env bash
# Installs what is needed, builds, starts a throw-away MariaDB server on a free
# loopback port, runs every test with ctest and stops the server whatever the outcome.
# Extra arguments go to ctest (for example -R Counters).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$DRAVONA_ROOT/scripts/install-deps.sh"
BUILD_DIR="${DRAVONA_BUILD_DIR:-$DRAVONA_ROOT/build}"
dravona_build "$BUILD_DIR"

dravona_throwaway_server test

cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)" "$@"
