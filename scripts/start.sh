#!/usr/bin/env bash
# Installs what is needed, builds, starts the private MariaDB server of this user
# (created with the schema on first use), writes a first settings file that
# points at it when none exists, and starts the program. The server stops when
# the program ends.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$DRAVONA_ROOT/scripts/install-deps.sh"
BUILD_DIR="${DRAVONA_BUILD_DIR:-$DRAVONA_ROOT/build}"
dravona_build "$BUILD_DIR"

data_home="${XDG_DATA_HOME:-$HOME/.local/share}/Dravona"
config_home="${XDG_CONFIG_HOME:-$HOME/.config}/Dravona"
settings="$config_home/Dravona.conf"
port="${DRAVONA_DEV_PORT:-33066}"
sock="$data_home/s.sock"
mkdir -p "$data_home" "$config_home"
chmod 700 "$data_home" "$config_home"

dravona_write_odbcinst "$data_home/odbc"
export ODBCSYSINI="$data_home/odbc"
export ODBCINI="$data_home/odbc/odbc.ini"

server_pid=""
if [ -f "$data_home/mariadb/server.pid" ] && kill -0 "$(cat "$data_home/mariadb/server.pid")" 2>/dev/null; then
  echo "The private database server is already running."
else
  server_pid="$(dravona_start_mariadb "$data_home/mariadb" "$port" "$sock")"
  trap 'dravona_stop_mariadb "$server_pid"' EXIT INT TERM
fi

if [ ! -f "$settings" ]; then
  password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
  dravona_sql_root "$sock" <<SQL
CREATE DATABASE IF NOT EXISTS vantry_dravona CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER IF NOT EXISTS 'vantry_usudravona'@'127.0.0.1';
ALTER USER 'vantry_usudravona'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON vantry_dravona.* TO 'vantry_usudravona'@'127.0.0.1';
SQL
  umask 077
  cat > "$settings" <<INI
[Servidor]
Driver=$DRAVONA_ODBC_DRIVER_NAME
Host=127.0.0.1
Port=$port
Database=vantry_dravona
User=vantry_usudravona
Password=$password
Option=16387
INI
  chmod 600 "$settings"
  echo "Wrote the first settings file: $settings"
fi

"$BUILD_DIR/programs/dravona-schema"
"$BUILD_DIR/programs/dravona" "$@"
