#!/bin/sh
# The path check over a README of known paths fails and names exactly the missing ones.
set -u
root=$1
here=$(dirname "$0")
fail() { echo "$*"; exit 1; }
cd "$here/data" || exit 1
out=$(sh ../check_paths.sh paths.md "$root")
status=$?
[ "$status" = 1 ] || fail "the check of paths.md ended with $status: $out"
[ "$out" = "$(cat paths.missing)" ] || fail "the check of paths.md said:
$out"
echo "the path check names each missing path"
