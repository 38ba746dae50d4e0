#!/bin/sh
# zul from step files in UTF-8, the encoding of the desktop they are written on: one opens
# "vga é.dat" with "vga é.zsf", edits and saves it; another names "vga ж.dat", which code
# page 1252 cannot hold, and is refused at its line before anything runs.
set -u
zul=$1; steps=$2; samples=$3; work=$4
fail() { echo "$*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$samples/vga.dat" "$work/vga é.dat"
cp "$samples/vga.zsf" "$work/vga é.zsf"
cp "$samples/vga.dat" "$work/vga ?.dat"
cp "$samples/vga.zsf" "$work/vga ?.zsf"
cp "$samples/vga.dat" "$work/original.dat"
cd "$work" || exit 1
export KIT_REGISTRY="$work/registry"

HOSTWIN_STEPS="$steps/accent.steps" "$zul" 2>"$work/accent.err"
code=$?
[ "$code" = 0 ] || fail "the session ended with $code: $(cat "$work/accent.err")"
bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }
[ "$(bytes "$work/vga é.dat" 290 2)" = 1801 ] || fail "vga é.dat: boot mode $(bytes "$work/vga é.dat" 290 2)"
# The link file holds the script's path as the model keeps it: code page 1252 (é is E9h).
[ "$(od -An -v -tx1 "$work/vga é.ztf" | tr -d ' \n')" = 76676120e92e7a736600 ] ||
    fail "vga é.ztf: $(od -An -v -tx1 "$work/vga é.ztf")"

HOSTWIN_STEPS="$steps/refused.steps" "$zul" 2>"$work/refused.err"
code=$?
[ "$code" = 3 ] || fail "the refused step file ended with $code: $(cat "$work/refused.err")"
grep -q "refused.steps:7: the text holds characters that this program cannot keep" "$work/refused.err" ||
    fail "no word of the refused line: $(cat "$work/refused.err")"
cmp -s "$work/vga ?.dat" "$work/original.dat" || fail "another file was changed"
[ -e "$work/vga ?.ztf" ] && fail "a link file beside another file"
cd / && rm -rf "$work"
echo "zul step files in UTF-8: ok"
