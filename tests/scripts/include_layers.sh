#!/usr/bin/env bash
# Includes run downwards: every file under src/ includes only files of its own
# layer and of earlier layers, as the table "Include order" of
# docs/ARCHITECTURE.md lists them. A folder with sources that the table does
# not list fails too, so the table keeps showing the layers as they are.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
fail() { echo "$1" >&2; exit 1; }

# The rows "| 3 | `printing` | ..." of the section "### Include order", as
# "L <folder> <layer>" lines.
layers="$(sed -n '/^### Include order/,/^##/p' "$root/docs/ARCHITECTURE.md" | { grep -E '^\| *[0-9]+ *\|' || true; } \
    | awk -F'|' '{ n = $2 + 0; s = $3
                   while (match(s, /`[^`]*`/)) { print "L", substr(s, RSTART + 1, RLENGTH - 2), n
                                                 s = substr(s, RSTART + RLENGTH) } }')"
[ -n "$layers" ] || fail "docs/ARCHITECTURE.md has no table under \"### Include order\""

cd "$root/src"
{
    echo "$layers"
    find . \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./|F |'
    grep -rHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . | sed 's|^\./|I |'
} | awk '
    # The listed folder a path under src/ belongs to: the deepest one that holds it.
    function folder(path,    d) {
        d = path
        while (sub(/\/[^\/]*$/, "", d))
            if (d in layer)
                return d
        return ""
    }
    $1 == "L" { layer[$2] = $3 + 0; next }
    $1 == "F" {
        exists[$2] = 1
        if (folder($2) == "")
            fault[++faults] = "src/" $2 ": its folder has no layer in the include order"
        next
    }
    $1 == "I" {
        file = $2; sub(/:.*/, "", file)
        included = $0; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
        if (!(included in exists))
            next    # a file beside it, or one the build makes
        own = folder(file); target = folder(included)
        if (own == "" || target == own)
            next
        if (target == "")
            fault[++faults] = "src/" file " includes " included ", whose folder has no layer"
        else if (layer[target] > layer[own])
            fault[++faults] = sprintf("src/%s (%s, layer %d) includes %s (%s, layer %d)",
                                      file, own, layer[own], included, target, layer[target])
    }
    END {
        for (i = 1; i <= faults; ++i)
            print fault[i] > "/dev/stderr"
        if (faults) {
            printf "%d fault(s) against the include order of docs/ARCHITECTURE.md\n", faults > "/dev/stderr"
            exit 1
        }
        printf "includes run downwards (%d folders)\n", length(layer)
    }'
