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
  # The checkout may lie in a folder the other user cannot enter (root's home):
  # it gets copies of lib.sh and of the function above in a folder of the test's
  # own, and starts in its own folder, never in the checkout, with the PATH a
  # user who is not root logs in with (no /usr/sbin, where the server stands).
  mkdir "$work/kit"
  install -m 644 "$DRAVONA_ROOT/scripts/lib.sh" "$work/kit/lib.sh"
  declare -f as_administrator > "$work/kit/administrator.sh"
  chmod 755 "$work/kit"
  chmod 644 "$work/kit/administrator.sh"
  who="$(cd "$work/other" && su -s /bin/bash "$other" -c \
           "PATH=/usr/local/bin:/usr/bin:/bin; source '$work/kit/lib.sh'; source '$work/kit/administrator.sh';
            as_administrator '$work/other'")"
  [ "$who" = "$other@localhost" ] || fail "a user who is not root could not reach its own server: $who"
fi
echo "the administrator reaches the server"
