#!/usr/bin/env bash
# Two copies of the program share the private server of scripts/start.sh: the
# first copy to end leaves it running for the other; the last one stops it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

work="$(mktemp -d /tmp/dravona-copies.XXXXXX)"
trap 'dravona_stop_mariadb "$(cat "$work/home/mariadb/server.pid" 2>/dev/null || true)"; rm -rf "$work"' EXIT
port="$(dravona_free_port)"

# One copy of the program: it runs until the file $work/<name>.stop appears.
copy() {
  dravona_private_server_up "$work/home" "$port" >/dev/null
  trap dravona_private_server_down EXIT
  touch "$work/$1.up"
  while [ ! -f "$work/$1.stop" ]; do sleep 0.1; done
}
answers() { mariadb-admin --no-defaults --socket="$work/home/s.sock" -uroot ping >/dev/null 2>&1; }
wait_for() {
  local i
  for i in $(seq 1 1200); do [ -e "$1" ] && return 0; sleep 0.1; done
  echo "timed out waiting for $1" >&2
  exit 1
}

( copy first ) & first=$!
wait_for "$work/first.up"
( copy second ) & second=$!
wait_for "$work/second.up"

touch "$work/first.stop"
wait "$first"
answers || { echo "the server stopped while the second copy still uses it" >&2; exit 1; }

touch "$work/second.stop"
wait "$second"
if answers; then echo "the server still runs after the last copy ended" >&2; exit 1; fi
echo "the server outlived the first copy and stopped with the last"
