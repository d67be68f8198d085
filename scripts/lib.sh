# Shared pieces of the set-up scripts: building, the private MariaDB server and
# the private ODBC driver registration. Sourced, not run.

DRAVONA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The server (mariadbd) stands in /usr/sbin, which the PATH of a user who is
# not root usually lacks.
for dravona_dir in /usr/sbin /sbin; do
  case ":$PATH:" in *":$dravona_dir:"*) ;; *) PATH="$PATH:$dravona_dir" ;; esac
done
unset dravona_dir
DRAVONA_ODBC_DRIVER_NAME="${DRAVONA_ODBC_DRIVER_NAME:-MySQL ODBC 3.51 Driver}"

# Builds into folder $1: every target, or only the targets named after it
# (the program's start builds the program and the schema tool, not the tests).
dravona_build() {
  local build_dir="$1" files_now targets=()
  shift
  [ $# -gt 0 ] && targets=(--target "$@")
  # Qt's moc step of an existing build folder can miss classes whose files came
  # in with a pull; when the set of source files changes, it starts afresh.
  files_now="$(cd "$DRAVONA_ROOT" && find src tests bench programs -name '*.h' -o -name '*.cpp' | sort | md5sum)"
  if [ -d "$build_dir" ] && [ "$(cat "$build_dir/.source-files" 2>/dev/null)" != "$files_now" ]; then
    find "$build_dir" -maxdepth 2 -type d -name '*_autogen' -exec rm -rf {} +
  fi
  cmake -S "$DRAVONA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
  echo "$files_now" > "$build_dir/.source-files"
}

# A free TCP port on loopback.
dravona_free_port() {
  python3 - <<'PY' 2>/dev/null || echo $(( 20000 + RANDOM % 20000 ))
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
}

# Writes odbcinst.ini into folder $1, registering MariaDB Connector/ODBC under
# the driver name the settings use. Export ODBCSYSINI=$1 to use it.
dravona_write_odbcinst() {
  local dir="$1" lib
  lib="$(dpkg -L odbc-mariadb 2>/dev/null | grep '/libmaodbc\.so$' | head -n 1)"
  if [ -z "$lib" ]; then echo "libmaodbc.so not found (package odbc-mariadb)" >&2; return 1; fi
  mkdir -p "$dir"
  cat > "$dir/odbcinst.ini" <<INI
[$DRAVONA_ODBC_DRIVER_NAME]
Description = MariaDB Connector/ODBC
Driver = $lib
INI
  : > "$dir/odbc.ini"
}

# Starts a private MariaDB server. $1 data folder, $2 port, $3 socket path.
# Creates the data folder on first use. Prints the server's pid.
dravona_start_mariadb() {
  local datadir="$1" port="$2" sock="$3" user_opt=() tmp
  [ "$(id -u)" -eq 0 ] && user_opt=(--user=root)
  # Temporary tables go to a folder of this server's own, not to /tmp, where
  # another server (of another user, or of a parallel test) may hold the same names.
  tmp="$(dirname "$datadir")/tmp"
  mkdir -p "$tmp"
  if [ ! -d "$datadir/mysql" ]; then
    mkdir -p "$datadir"
    mariadb-install-db --no-defaults "${user_opt[@]}" --datadir="$datadir" --tmpdir="$tmp" \
      --auth-root-authentication-method=socket >"$datadir/../install-db.log" 2>&1 \
      || { cat "$datadir/../install-db.log" >&2; return 1; }
  fi
  mariadbd --no-defaults "${user_opt[@]}" --datadir="$datadir" --tmpdir="$tmp" --port="$port" \
    --bind-address=127.0.0.1 --socket="$sock" --pid-file="$datadir/server.pid" \
    --skip-name-resolve --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 \
    --log-error="$datadir/server.err" >/dev/null 2>&1 &
  local pid=$!
  local i
  for i in $(seq 1 100); do
    if mariadb-admin --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; then
      echo "$pid"; return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then cat "$datadir/server.err" >&2; return 1; fi
    sleep 0.2
  done
  echo "the private MariaDB server did not answer" >&2
  kill "$pid" 2>/dev/null
  return 1
}

# Stops a server by pid and waits until it is gone.
dravona_stop_mariadb() {
  local pid="$1" i
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for i in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.2
  done
  kill -KILL "$pid" 2>/dev/null || true
}

# Runs SQL as the server's administrator over its socket. A new data folder has
# two such accounts, both let in by the socket as the system user of the same
# name: root and the user who made the folder; a user who is not root is the second.
dravona_sql_root() {
  local sock="$1"; shift
  mariadb --no-defaults --socket="$sock" -u"$(id -un)" "$@"
}

# Starts a throw-away server in a fresh folder under /tmp for the tests and the
# benchmarks: a free loopback port, a user of its own, the private ODBC driver
# registration and the DRAVONA_TEST_* variables the fixtures read. The server is
# stopped and the folder removed when the calling script exits, whatever the outcome.
# $1 names the run ("test", "bench").
dravona_throwaway_server() {
  DRAVONA_WORK="$(mktemp -d "/tmp/dravona-$1.XXXXXX")"
  DRAVONA_SERVER_PID=""
  trap 'dravona_stop_mariadb "$DRAVONA_SERVER_PID"; rm -rf "$DRAVONA_WORK"' EXIT INT TERM
  dravona_serve "$1" "$DRAVONA_WORK/data"
}

# The same with the server's data kept in folder $2 (created on first use), so
# what a run builds there (the large benchmark database) serves the next runs.
# The server is stopped when the calling script exits; the data stays.
dravona_kept_server() {
  mkdir -p "$2"
  local kept
  kept="$(cd "$2" && pwd)"
  DRAVONA_WORK="$(mktemp -d "/tmp/dravona-$1.XXXXXX")"
  DRAVONA_SERVER_PID=""
  trap 'dravona_stop_mariadb "$DRAVONA_SERVER_PID"; rm -rf "$DRAVONA_WORK"' EXIT INT TERM
  dravona_serve "$1" "$kept/data"
}

# Starts the server on data folder $2 and sets up its user (named after $1,
# with a fresh password each run), the ODBC registration and the variables.
dravona_serve() {
  local label="$1" datadir="$2" port password
  port="$(dravona_free_port)"
  DRAVONA_SERVER_PID="$(dravona_start_mariadb "$datadir" "$port" "$DRAVONA_WORK/s.sock")"

  password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
  dravona_sql_root "$DRAVONA_WORK/s.sock" <<SQL
CREATE USER IF NOT EXISTS 'dravona_$label'@'127.0.0.1';
ALTER USER 'dravona_$label'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'dravona_$label'@'127.0.0.1';
SQL

  dravona_write_odbcinst "$DRAVONA_WORK/odbc"
  export ODBCSYSINI="$DRAVONA_WORK/odbc"
  export ODBCINI="$DRAVONA_WORK/odbc/odbc.ini"
  export DRAVONA_TEST_HOST=127.0.0.1
  export DRAVONA_TEST_PORT="$port"
  export DRAVONA_TEST_USER="dravona_$label"
  export DRAVONA_TEST_PASSWORD="$password"
  export DRAVONA_TEST_SOCKET="$DRAVONA_WORK/s.sock"
  export DRAVONA_TEST_DRIVER="$DRAVONA_ODBC_DRIVER_NAME"
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  # Settings and local files stay in the throw-away folder.
  export XDG_CONFIG_HOME="$DRAVONA_WORK/config"
  export XDG_DATA_HOME="$DRAVONA_WORK/share"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
}

# The private server of scripts/start.sh, shared by every copy of the program
# that the user runs at once: the first copy starts it, the others reuse it, and
# the last copy to end stops it. Each running copy holds a shared lock on
# copies.lock; start.lock orders the starting and stopping decisions.
# $1 the folder of the server (its data in mariadb/, the socket s.sock), $2 the port.
dravona_private_server_up() {
  local home="$1" port="$2" pid
  DRAVONA_PRIVATE_HOME="$home"
  mkdir -p "$home"
  exec {DRAVONA_START_LOCK}>>"$home/start.lock"
  exec {DRAVONA_COPY_LOCK}>>"$home/copies.lock"
  flock "$DRAVONA_START_LOCK"
  pid="$(cat "$home/mariadb/server.pid" 2>/dev/null || true)"
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    echo "The private database server is already running."
  elif ! dravona_start_mariadb "$home/mariadb" "$port" "$home/s.sock" \
         {DRAVONA_START_LOCK}>&- {DRAVONA_COPY_LOCK}>&- >/dev/null; then
    flock -u "$DRAVONA_START_LOCK"
    return 1
  fi
  flock -s "$DRAVONA_COPY_LOCK"
  flock -u "$DRAVONA_START_LOCK"
}

# Ends this copy's use of the private server; stops it when no other copy uses it.
dravona_private_server_down() {
  [ -n "${DRAVONA_COPY_LOCK:-}" ] || return 0
  flock "$DRAVONA_START_LOCK"
  if flock -n -x "$DRAVONA_COPY_LOCK"; then
    dravona_stop_mariadb "$(cat "$DRAVONA_PRIVATE_HOME/mariadb/server.pid" 2>/dev/null || true)"
  fi
  exec {DRAVONA_COPY_LOCK}>&-
  DRAVONA_COPY_LOCK=""
  flock -u "$DRAVONA_START_LOCK"
  exec {DRAVONA_START_LOCK}>&-
}

# Whether a first settings file may be written beside the local file $1: it may
# when the file is missing or empty, a plain file (made before the local file
# was encrypted) or an Access file of the older program. Any other file is
# encrypted with the password of the settings file it was made with (or is
# damaged): a new settings file, with a new password, could never open it. Then
# this prints what to do, naming the local file and the settings file $2, and fails.
dravona_new_settings_fit_local_file() {
  local local_file="$1" settings="$2"
  [ -s "$local_file" ] || return 0
  [ "$(head -c 15 "$local_file" 2>/dev/null | tr -d '\0')" = "SQLite format 3" ] && return 0
  case "$(head -c 19 "$local_file" 2>/dev/null | tail -c 15 | tr -d '\0')" in
    "Standard Jet DB"|"Standard ACE DB") return 0 ;;
  esac
  cat >&2 <<MSG
The settings file $settings is missing, and the local file
$local_file
is in place. That local file is encrypted with the password kept in the settings
file it was made with; new settings would carry a new password that can never
open it. Nothing was written and the local file was left as it is.
To go on, either
  - put the old settings file back at $settings (from your backup) and start again, or
  - move the local file aside to start an empty ledger, for example
      mv "$local_file" "$local_file.old"
    and start again (the movements stay in the moved file, readable only with the old settings).
MSG
  return 1
}

# Writes the first settings file: the server's user and the local file's
# password, both generated. An existing local file without a password (made
# before the file was encrypted) keeps opening: no password is written for it.
# Beside an encrypted local file it writes nothing and fails
# (dravona_new_settings_fit_local_file).
# $1 settings file, $2 port, $3 server password, $4 the default local file.
dravona_write_first_settings() {
  local settings="$1" port="$2" password="$3" local_file="$4" local_password
  dravona_new_settings_fit_local_file "$local_file" "$settings" || return 1
  local_password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
  if [ -f "$local_file" ] && [ "$(head -c 15 "$local_file")" = "SQLite format 3" ]; then
    local_password=""
  fi
  ( umask 077
    cat > "$settings" <<INI
[Servidor]
Driver=$DRAVONA_ODBC_DRIVER_NAME
Host=127.0.0.1
Port=$port
Database=vantry_dravona
User=vantry_usudravona
Password=$password
Option=16387

[Local]
Password=$local_password
INI
  )
  chmod 600 "$settings"
}
