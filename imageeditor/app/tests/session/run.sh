#!/bin/sh
# zul from the shell, driven by step files as a user would drive it: a first session opens
# the sample image with its script, edits it, saves it, writes and applies settings files and
# leaves through the save prompt; a second start finds the image in the recent-file list; a
# third saves it under a new name. Then the bytes on disk are checked.
set -u
zul=$1; regsvr=$2; vantrix=$3; steps=$4; samples=$5; work=$6
fail() { echo "$*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$samples/vga.dat" "$samples/vga.zsf" "$samples/vga.ssf" "$work/"
cd "$work" || exit 1
export KIT_REGISTRY="$work/registry"
"$regsvr" "$vantrix" >/dev/null 2>&1 || fail "the selection component could not be registered"

HOSTWIN_STEPS="$steps/first.steps" "$zul" 2>"$work/first.err"
code=$?
[ "$code" = 0 ] || fail "the first session ended with $code: $(cat "$work/first.err")"

# The sum of $3 bytes of file $1 from offset $2, modulo 256; bytes as hexadecimal.
sum() { od -An -v -tu1 -j "$2" -N "$3" "$1" | awk '{ for (i = 1; i <= NF; ++i) s += $i } END { print s % 256 }'; }
bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }
image="$work/vga.dat"
[ "$(bytes "$image" 288 1)" = 03 ] || fail "boot display: $(bytes "$image" 288 1)"
[ "$(bytes "$image" 290 2)" = 1801 ] || fail "boot mode: $(bytes "$image" 290 2)"
[ "$(bytes "$image" 292 1)" = 4b ] || fail "refresh rate: $(bytes "$image" 292 1)"
[ "$(bytes "$image" 297 1)" = 30 ] || fail "lowest refresh rate: $(bytes "$image" 297 1)"
[ "$(bytes "$image" 304 4)" = 01012003 ] || fail "first mode row: $(bytes "$image" 304 4)"
[ "$(sum "$image" 256 384)" = 0 ] || fail "the saved table does not sum to 0"
[ "$(sum "$image" 0 4096)" = 0 ] || fail "the saved ROM does not sum to 0"
[ "$(cat "$work/vga.ztf" | tr -d '\000')" = "vga.zsf" ] || fail "link file: $(cat "$work/vga.ztf")"
grep -q '^\$BootDisplay 03' "$work/all.ssf" || fail "all.ssf lacks the boot display: $(cat "$work/all.ssf")"
grep -q '^\$Refresh 4B' "$work/all.ssf" || fail "all.ssf lacks the refresh rate"
[ "$(grep -c '^\$' "$work/selected.ssf")" = 1 ] || fail "selected.ssf: $(cat "$work/selected.ssf")"

HOSTWIN_STEPS="$steps/second.steps" "$zul" 2>"$work/second.err"
code=$?
[ "$code" = 0 ] || fail "the second session ended with $code: $(cat "$work/second.err")"

# Save As under a new name: the captions, the Window menu and the save prompt follow it
# (checked by the steps, which also open a second image); the new file holds the saved
# image, the old one is left as it was.
cp "$image" "$work/before.dat"
cp "$image" "$work/second.dat"
HOSTWIN_STEPS="$steps/saveas.steps" "$zul" 2>"$work/saveas.err"
code=$?
[ "$code" = 0 ] || fail "the Save As session ended with $code: $(cat "$work/saveas.err")"
cmp -s "$image" "$work/before.dat" || fail "Save As changed the old file"
[ "$(bytes "$work/renamed.dat" 290 2)" = 1801 ] || fail "renamed.dat: boot mode $(bytes "$work/renamed.dat" 290 2)"
[ "$(sum "$work/renamed.dat" 0 4096)" = 0 ] || fail "renamed.dat does not sum to 0"
cd / && rm -rf "$work"
echo "zul sessions from step files: ok"
