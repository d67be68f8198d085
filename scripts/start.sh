#!/usr/bin/env bash
# Installs what is needed, builds, starts the private MariaDB server of this user
# (created with the schema on first use), writes a first settings file that
# points at it when none exists, and starts the program. Copies of the program
# started at once share the server, which stops when the last of them ends.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

data_home="${XDG_DATA_HOME:-$HOME/.local/share}/Dravona"
config_home="${XDG_CONFIG_HOME:-$HOME/.config}/Dravona"
settings="$config_home/Dravona.conf"
# Without a settings file, an encrypted local file opens only with the password
# of the settings file it was made with: stop before anything is written.
if [ ! -f "$settings" ]; then
  dravona_new_settings_fit_local_file "$data_home/Dravona.mdb" "$settings" || exit 1
fi

"$DRAVONA_ROOT/scripts/install-deps.sh"
BUILD_DIR="${DRAVONA_BUILD_DIR:-$DRAVONA_ROOT/build}"
# Only the program and the schema tool: the tests and benchmarks are built by test.sh and bench.sh.
dravona_build "$BUILD_DIR" dravona dravona-schema

# The port: DRAVONA_DEV_PORT, else the one the settings name, else 33066.
port="${DRAVONA_DEV_PORT:-}"
if [ -z "$port" ] && [ -f "$settings" ]; then
  port="$(sed -n '/^\[Servidor\]/,/^\[/s/^Port *= *\([0-9][0-9]*\) *$/\1/p' "$settings" | head -n 1)"
fi
port="${port:-33066}"
sock="$data_home/s.sock"
mkdir -p "$data_home" "$config_home"
chmod 700 "$data_home" "$config_home"

dravona_write_odbcinst "$data_home/odbc"
export ODBCSYSINI="$data_home/odbc"
export ODBCINI="$data_home/odbc/odbc.ini"

# Several copies of the program share the server; the last one to end stops it.
dravona_private_server_up "$data_home" "$port"
trap dravona_private_server_down EXIT
trap 'exit 130' INT TERM

if [ ! -f "$settings" ]; then
  password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
  dravona_sql_root "$sock" <<SQL
CREATE DATABASE IF NOT EXISTS vantry_dravona CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER IF NOT EXISTS 'vantry_usudravona'@'127.0.0.1';
ALTER USER 'vantry_usudravona'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON vantry_dravona.* TO 'vantry_usudravona'@'127.0.0.1';
SQL
  dravona_write_first_settings "$settings" "$port" "$password" "$data_home/Dravona.mdb"
  echo "Wrote the first settings file: $settings"
fi

"$BUILD_DIR/programs/dravona-schema"
"$BUILD_DIR/programs/dravona" "$@" {DRAVONA_START_LOCK}>&-
