#!/bin/sh
# zul from a step file over an image whose table cannot show its value until a settings file
# mends the field that holds the table's size: the save is refused, Apply All mends it, and
# then Ctrl+S saves. Then the bytes on disk are checked.
set -u
zul=$1; steps=$2; work=$3
fail() { echo "$*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
# 32 bytes: $p = 8 (the table's place), $s = 05040302h (its size), then counting up from 6.
printf '\010\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020' > "$work/mend.dat"
printf '\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037\040' >> "$work/mend.dat"
cp "$steps/mend.zsf" "$steps/mend.ssf" "$work/"
cd "$work" || exit 1
export KIT_REGISTRY="$work/registry"

HOSTWIN_STEPS="$steps/mend.steps" "$zul" 2>"$work/mend.err"
code=$?
[ "$code" = 0 ] || fail "the session ended with $code: $(cat "$work/mend.err")"

bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }
sum() { od -An -v -tu1 "$1" | awk '{ for (i = 1; i <= NF; ++i) s += $i } END { print s % 256 }'; }
image="$work/mend.dat"
[ "$(bytes "$image" 1 4)" = 04000000 ] || fail "the table's size: $(bytes "$image" 1 4)"
[ "$(bytes "$image" 8 4)" = aabbccdd ] || fail "the table: $(bytes "$image" 8 4)"
[ "$(sum "$image")" = 0 ] || fail "the saved image does not sum to 0"
cd / && rm -rf "$work"
echo "zul mending settings file from a step file: ok"
