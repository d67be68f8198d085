#!/usr/bin/env bash
# scripts/start.sh with the settings file gone and an encrypted local file in
# place: it writes no settings, leaves the local file as it was, starts no
# server and stops at once with a message that names the local file and tells
# how to go on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

work="$(mktemp -d /tmp/dravona-start.XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$1" >&2; exit 1; }

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share"
local_file="$XDG_DATA_HOME/Dravona/Dravona.mdb"
mkdir -p "$(dirname "$local_file")"
head -c 8192 /dev/urandom > "$local_file"
before="$(sha256sum "$local_file")"

# A build folder that cannot be made: a script that went past the check stops
# at its build instead of building and starting the program.
if out="$(DRAVONA_BUILD_DIR=/dev/null/build timeout 120 bash "$root/scripts/start.sh" 2>&1)"; then
  fail "start.sh went on: $out"
fi
[ ! -e "$XDG_CONFIG_HOME/Dravona/Dravona.conf" ] || fail "a settings file was written"
[ "$(sha256sum "$local_file")" = "$before" ] || fail "the local file changed"
[ "$(ls -A "$XDG_DATA_HOME/Dravona")" = "Dravona.mdb" ] || fail "start.sh left more than the local file: $(ls -A "$XDG_DATA_HOME/Dravona")"
case "$out" in *"$local_file"*) ;; *) fail "the message does not name the local file: $out" ;; esac
case "$out" in *"put the old settings file back"*"move the local file aside"*) ;;
  *) fail "the message does not tell how to go on: $out" ;; esac
echo "start without settings ok"
