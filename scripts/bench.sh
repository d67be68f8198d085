#!/usr/bin/env bash
# Installs what is needed, builds, starts a throw-away MariaDB server on a free
# loopback port, runs every benchmark program (build/bench/bench_*) against it
# and stops the server whatever the outcome.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$DRAVONA_ROOT/scripts/install-deps.sh"
BUILD_DIR="${DRAVONA_BUILD_DIR:-$DRAVONA_ROOT/build}"
dravona_build "$BUILD_DIR"

work="$(mktemp -d /tmp/dravona-bench.XXXXXX)"
server_pid=""
cleanup() {
  dravona_stop_mariadb "$server_pid"
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

port="$(dravona_free_port)"
server_pid="$(dravona_start_mariadb "$work/data" "$port" "$work/s.sock")"

password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
dravona_sql_root "$work/s.sock" <<SQL
CREATE USER 'dravona_bench'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'dravona_bench'@'127.0.0.1';
SQL

dravona_write_odbcinst "$work/odbc"
export ODBCSYSINI="$work/odbc"
export ODBCINI="$work/odbc/odbc.ini"
export DRAVONA_TEST_HOST=127.0.0.1
export DRAVONA_TEST_PORT="$port"
export DRAVONA_TEST_USER=dravona_bench
export DRAVONA_TEST_PASSWORD="$password"
export DRAVONA_TEST_SOCKET="$work/s.sock"
export DRAVONA_TEST_DRIVER="$DRAVONA_ODBC_DRIVER_NAME"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

status=0
for b in "$BUILD_DIR"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
