#!/bin/sh
# validate.sh ENTRY...: desktop-file-validate passes each desktop entry without a word (no
# error, warning or hint).
set -u
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate is missing (scripts/setup installs desktop-file-utils)"; exit 1; }
status=0
for entry in "$@"; do
  said=$(desktop-file-validate "$entry" 2>&1) && [ -z "$said" ] || { printf '%s:\n%s\n' "$entry" "$said"; status=1; }
done
[ "$status" = 0 ] && echo "the desktop entries validate"
exit "$status"
