#!/bin/sh
# zul from the shell under the null display driver: the batch run saves the image with its
# checksum fixed and ends with status 0; without the batch flag the main window needs a user
# and the program ends with status 2.
zul="$1"; data="$2"; folder="$3"
rm -rf "$folder" && mkdir -p "$folder" || exit 1
# 32 bytes counting up from 1.
printf '\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020' > "$folder/vga.dat"
printf '\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037\040' >> "$folder/vga.dat"
cp "$data/vga.zsf" "$data/vga.ssf" "$folder/"
env -u HOSTWIN_STEPS KIT_REGISTRY="$folder/registry" "$zul" -s "$folder/vga.dat" "$folder/vga.zsf" \
    "$folder/vga.ssf" "$folder/out.dat" 2>"$folder/stderr"
code=$?
[ "$code" = 0 ] || { echo "batch run ended with $code"; cat "$folder/stderr"; exit 1; }
[ -f "$folder/out.dat" ] || { echo "nothing saved"; exit 1; }
cmp -s "$folder/vga.dat" "$folder/out.dat" && { echo "the output is the unchanged image"; exit 1; }
sum=$(od -An -v -tu1 "$folder/out.dat" | awk '{ for (i = 1; i <= NF; ++i) s += $i } END { print s % 256 }')
[ "$sum" = 0 ] || { echo "the saved image sums to $sum"; exit 1; }
env -u HOSTWIN_STEPS KIT_REGISTRY="$folder/registry" "$zul" "$folder/vga.dat" 2>"$folder/stderr"
code=$?
[ "$code" = 2 ] || { echo "without the batch flag zul ended with $code"; exit 1; }
grep -q "needs a user" "$folder/stderr" || { echo "no word of the missing user"; exit 1; }
rm -rf "$folder"
echo "zul batch run: ok"
