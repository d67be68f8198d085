#!/usr/bin/env bash
# The first settings file of scripts/start.sh: owner-only, with a generated
# password for the local file, and none when a plain local file already exists.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

work="$(mktemp -d /tmp/dravona-settings.XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$1" >&2; exit 1; }
umask 022

local_password() { sed -n '/^\[Local\]/,/^\[/s/^Password=//p' "$1"; }

dravona_write_first_settings "$work/a.conf" 33066 "server-secret" "$work/Dravona.mdb"
[ "$(stat -c %a "$work/a.conf")" = 600 ] || fail "the settings file is not 0600"
grep -qx 'Password=server-secret' "$work/a.conf" || fail "the server's password is missing"
a="$(local_password "$work/a.conf")"
[ "${#a}" -ge 16 ] || fail "no generated local-file password: '$a'"

dravona_write_first_settings "$work/b.conf" 33066 "server-secret" "$work/Dravona.mdb"
[ "$(local_password "$work/b.conf")" != "$a" ] || fail "the local-file password is not generated afresh"

# A plain file made before the local file was encrypted keeps opening.
printf 'SQLite format 3\0' > "$work/Dravona.mdb"
dravona_write_first_settings "$work/c.conf" 33066 "server-secret" "$work/Dravona.mdb"
grep -qx '\[Local\]' "$work/c.conf" || fail "no [Local] group"
[ -z "$(local_password "$work/c.conf")" ] || fail "a password was written for an existing plain file"
# Beside an encrypted (or damaged) local file no settings are written: a new
# password could never open it. The file stays as it was and the message names
# it and tells how to go on. Missing, empty, plain and Access files are fine.
check_refused() {   # $1 the local file
  local before after out
  before="$(sha256sum "$1")"
  if out="$(dravona_write_first_settings "$work/d.conf" 33066 "server-secret" "$1" 2>&1)"; then
    fail "settings were written beside $1"
  fi
  [ ! -e "$work/d.conf" ] || fail "a settings file was left beside $1"
  after="$(sha256sum "$1")"
  [ "$before" = "$after" ] || fail "the local file $1 changed"
  case "$out" in *"$1"*) ;; *) fail "the message does not name the local file: $out" ;; esac
  case "$out" in *"$work/d.conf"*) ;; *) fail "the message does not name the settings file: $out" ;; esac
  case "$out" in *"put the old settings file back"*"move the local file aside"*) ;;
    *) fail "the message does not tell how to go on: $out" ;; esac
}
head -c 8192 /dev/urandom > "$work/cifrado.mdb"
check_refused "$work/cifrado.mdb"
printf '\0\0\0\0Standard Jet DB\0' > "$work/access.mdb"
: > "$work/vacio.mdb"
for f in "$work/no-existe.mdb" "$work/vacio.mdb" "$work/access.mdb" "$work/Dravona.mdb"; do
  rm -f "$work/e.conf"
  dravona_write_first_settings "$work/e.conf" 33066 "server-secret" "$f" 2>/dev/null \
    || fail "no settings beside $f"
  [ -f "$work/e.conf" ] || fail "no settings file beside $f"
done
echo "first settings ok"
