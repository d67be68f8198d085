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
echo "first settings ok"
