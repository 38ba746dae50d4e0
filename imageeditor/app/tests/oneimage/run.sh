#!/bin/sh
# zul from a step file: the same image opened under several spellings of its path (".",
# "..", a link) and from the recent-file list stays one document in one window, each second
# open says that the file is open already, and the edit saved once is what the file keeps.
set -u
zul=$1; steps=$2; samples=$3; work=$4
fail() { echo "$*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$samples/vga.dat" "$samples/vga.zsf" "$work/"
cp "$samples/vga.zsf" "$work/other.zsf"
ln -s vga.dat "$work/link.dat"
cd "$work" || exit 1
export KIT_REGISTRY="$work/registry"
sed -e "s|@FOLDER@|$work|g" -e "s|@NAME@|$(basename "$work")|g" "$steps/oneimage.steps" > "$work/oneimage.steps"

HOSTWIN_STEPS="$work/oneimage.steps" "$zul" 2>"$work/oneimage.err"
code=$?
[ "$code" = 0 ] || fail "the session ended with $code: $(cat "$work/oneimage.err")"
# Every box was answered by a step; none took its default unasked.
[ -s "$work/oneimage.err" ] && fail "the session said: $(cat "$work/oneimage.err")"

bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }
sum() { od -An -v -tu1 -j "$2" -N "$3" "$1" | awk '{ for (i = 1; i <= NF; ++i) s += $i } END { print s % 256 }'; }
[ "$(bytes "$work/vga.dat" 290 2)" = 1801 ] || fail "the edit was not kept: boot mode $(bytes "$work/vga.dat" 290 2)"
[ "$(sum "$work/vga.dat" 0 4096)" = 0 ] || fail "the saved ROM does not sum to 0"
[ -L "$work/link.dat" ] || fail "the link was replaced"
[ "$(tr -d '\000' < "$work/vga.ztf")" = "vga.zsf" ] || fail "link file: $(cat "$work/vga.ztf")"
[ -e "$work/link.ztf" ] && fail "a link file beside the link"
cd / && rm -rf "$work"
echo "zul one window per image from a step file: ok"
