#!/usr/bin/env bash
# The set-up scripts reach a server they made as its administrator over the
# socket whoever runs them: root, or a user who is not root (run as root, the
# script also tries a user of the system who is not root).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

work="$(mktemp -d /tmp/dravona-admin.XXXXXX)"
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "$1" >&2; exit 1; }

# Makes a server in $1, asks it who it is, stops it. Runs as the calling user.
as_administrator() {
  local dir="$1" pid who
  pid="$(dravona_start_mariadb "$dir/data" "$(dravona_free_port)" "$dir/s.sock")"
  who="$(dravona_sql_root "$dir/s.sock" -N -e 'select current_user()' 2>&1)" || true
  dravona_stop_mariadb "$pid"
  echo "$who"
}

mkdir "$work/self"
who="$(as_administrator "$work/self")"
[ "$who" = "$(id -un)@localhost" ] || fail "$(id -un) could not reach its own server: $who"

if [ "$(id -u)" -eq 0 ]; then
  other="nobody"
  mkdir "$work/other"
  chown "$other" "$work/other"
  lib="$DRAVONA_ROOT/scripts/lib.sh"
  who="$(su -s /bin/bash "$other" -c "source '$lib'; $(declare -f as_administrator); as_administrator '$work/other'")"
  [ "$who" = "$other@localhost" ] || fail "a user who is not root could not reach its own server: $who"
fi
echo "the administrator reaches the server"
