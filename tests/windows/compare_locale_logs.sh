#!/usr/bin/env bash
# Runs vorthmere_wine_locale_log twice in one folder, in the "C" locale and in the given one,
# and requires the same native calls and the same Vorthmere.log, the times aside: a game's
# locale must change nothing the plug-in does or writes. The times are masked only where they
# have exactly the log's form, so a time written otherwise in the locale shows as a difference.
#
# With --spaces-in-c, the "C" run reads each file with its non-breaking spaces (byte A0) made
# plain spaces: in code pages 1252 and 1254 the C runtime counts A0 as white space, so inih
# trims it there, and the log must describe the file exactly as inih read it.
#
# Usage: compare_locale_logs.sh <wine> <vorthmere_wine_locale_log.exe> <Vorthmere.asi> <locale>
#                               [--spaces-in-c] <settings file>...
#   Wine runs in $WINEPREFIX (made beforehand with wineboot).
set -euo pipefail
wine=$1 program=$(realpath "$2") dll=$(realpath "$3") locale=$4
shift 4
spaces=false
if [ "${1:-}" = --spaces-in-c ]; then
    spaces=true
    shift
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run" "$work/spaced"

files=() reference=()
for file in "$@"; do
    files+=("$(realpath "$file")")
    if $spaces; then
        LC_ALL=C tr '\240' ' ' <"$file" >"$work/spaced/$(basename "$file")"
        reference+=("$work/spaced/$(basename "$file")")
    else
        reference+=("$(realpath "$file")")
    fi
done

masked() {
    sed -E -e 's/^(Started( again)?) [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$/\1 <time>/' \
        -e 's/^[0-9]{2}:[0-9]{2}:[0-9]{2} /<time> /' "$1"
}

(cd "$work/run" && "$wine" "$program" "$dll" C "$work/c.txt" "${reference[@]}")
(cd "$work/run" && "$wine" "$program" "$dll" "$locale" "$work/locale.txt" "${files[@]}")
masked "$work/c.txt" >"$work/c.masked"
masked "$work/locale.txt" >"$work/locale.masked"
if ! grep -q '^Settings: ' "$work/c.masked"; then
    echo "FAIL the log of the \"C\" run holds no settings report"
    exit 1
fi
if ! diff -u --label C "$work/c.masked" --label "$locale" "$work/locale.masked"; then
    echo "FAIL in $locale the plug-in wrote or did something else than in the \"C\" locale"
    exit 1
fi
echo "ok   the same native calls and log in $locale as in \"C\" (settings files: $#," \
    "lines: $(grep -c . "$work/c.masked"))"
