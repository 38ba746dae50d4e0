#!/bin/sh
# The sample image from the shell: a valid option ROM (the ROM and its video BIOS table each
# sum to 0), and zul's batch run over it with its script and settings file says nothing,
# changes exactly the settings' bytes and keeps both sums right.
set -u
zul=$1; samples=$2; work=$3
fail() { echo "$*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$samples/vga.dat" "$samples/vga.zsf" "$samples/vga.ssf" "$work/"

# The sum of $3 bytes of file $1 from offset $2, modulo 256.
sum() { od -An -v -tu1 -j "$2" -N "$3" "$1" | awk '{ for (i = 1; i <= NF; ++i) s += $i } END { print s % 256 }'; }
bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }

[ "$(sum "$work/vga.dat" 0 4096)" = 0 ] || fail "the sample ROM does not sum to 0"
[ "$(sum "$work/vga.dat" 256 384)" = 0 ] || fail "the sample's video BIOS table does not sum to 0"

env -u HOSTWIN_STEPS KIT_REGISTRY="$work/registry" "$zul" -s "$work/vga.dat" "$work/vga.zsf" "$work/vga.ssf" \
    "$work/out.dat" 2>"$work/stderr"
code=$?
[ "$code" = 0 ] || fail "the batch run ended with $code: $(cat "$work/stderr")"
[ -s "$work/stderr" ] && fail "the batch run said: $(cat "$work/stderr")"
[ "$(bytes "$work/out.dat" 288 1)" = 03 ] || fail "boot display: $(bytes "$work/out.dat" 288 1)"
[ "$(bytes "$work/out.dat" 290 3)" = 07014b ] || fail "boot mode and refresh: $(bytes "$work/out.dat" 290 3)"
[ "$(bytes "$work/out.dat" 298 1)" = 00 ] || fail "TV standard: $(bytes "$work/out.dat" 298 1)"
[ "$(dd if="$work/out.dat" bs=1 skip=448 count=29 2>/dev/null)" = "Quarn Sample Video BIOS (DVI)" ] ||
  fail "sign-on: $(dd if="$work/out.dat" bs=1 skip=448 count=32 2>/dev/null)"
[ "$(sum "$work/out.dat" 256 384)" = 0 ] || fail "the saved table does not sum to 0"
[ "$(sum "$work/out.dat" 0 4096)" = 0 ] || fail "the saved ROM does not sum to 0"
# Only the settings' bytes and the table's checksum byte changed.
changed=$(cmp -l "$work/vga.dat" "$work/out.dat" | awk '{ printf "%d ", $1 - 1 }')
[ "$changed" = "282 288 290 292 298 471 472 473 474 475 476 " ] || fail "changed bytes: $changed"
rm -rf "$work"
echo "the sample image takes its settings file"
