#!/bin/sh
# zul from the shell under the null display driver. The batch run ends with status 0 only when
# the image was saved (with its checksum fixed): 4 for a missing image or script (or an output
# that is one of the run's inputs), 5 for a script error, 6 when settings were not applied
# completely (the save is refused), 7 when the save failed; nothing waits for a user that is
# not there. Without the batch flag the main window needs a user and the program ends with
# status 2. The README's example runs over the shipped samples on the null driver and on the
# Qt driver (offscreen), as from a desktop's terminal: status 0 and the same bytes on both.
zul="$1"; data="$2"; folder="$3"; samples="$4"
rm -rf "$folder" && mkdir -p "$folder" || exit 1

# The README's example in a copy of the repository's samples folder, once per driver: the run
# ends as a window session does (every window destroyed, the driver shut down), status 0.
for driver in null qt; do
    mkdir -p "$folder/$driver/samples" && cp "$samples/vga.dat" "$samples/vga.zsf" "$samples/vga.ssf" "$folder/$driver/samples/" || exit 1
    (cd "$folder/$driver" && env -u HOSTWIN_STEPS HOSTWIN_DRIVER=$driver QT_QPA_PLATFORM=offscreen \
        KIT_REGISTRY="$folder/$driver/registry" "$zul" -s samples/vga.dat samples/vga.zsf samples/vga.ssf vga-dvi.dat \
        2>"$folder/stderr" </dev/null)
    code=$?
    [ "$code" = 0 ] || { echo "the README's batch run on the $driver driver ended with $code"; cat "$folder/stderr"; exit 1; }
    # The link file names the script by its full path.
    [ "$(tr -d '\000' < "$folder/$driver/samples/vga.ztf")" = "$folder/$driver/samples/vga.zsf" ] ||
        { echo "the link file of the $driver driver's run: $(cat "$folder/$driver/samples/vga.ztf")"; exit 1; }
done
cmp "$folder/null/vga-dvi.dat" "$folder/qt/vga-dvi.dat" || { echo "the drivers saved different images"; exit 1; }
cmp -s "$samples/vga.dat" "$folder/null/vga-dvi.dat" && { echo "the README's run saved the image unchanged"; exit 1; }
# 32 bytes counting up from 1.
printf '\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020' > "$folder/vga.dat"
printf '\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037\040' >> "$folder/vga.dat"
cp "$data/vga.zsf" "$data/vga.ssf" "$folder/"
cp "$folder/vga.dat" "$folder/original.dat"

# Runs zul with the arguments; $code is its exit status, its standard error in $folder/stderr.
run() {
    env -u HOSTWIN_STEPS KIT_REGISTRY="$folder/registry" "$zul" "$@" 2>"$folder/stderr" </dev/null
    code=$?
}
# expect STATUS WHAT: the last run ended with STATUS.
expect() {
    [ "$code" = "$1" ] || { echo "$2: zul ended with $code, not $1"; cat "$folder/stderr"; exit 1; }
}

run -s "$folder/vga.dat" "$folder/vga.zsf" "$folder/vga.ssf" "$folder/out.dat"
expect 0 "a batch run that saves"
[ -f "$folder/out.dat" ] || { echo "nothing saved"; exit 1; }
cmp -s "$folder/vga.dat" "$folder/out.dat" && { echo "the output is the unchanged image"; exit 1; }
sum=$(od -An -v -tu1 "$folder/out.dat" | awk '{ for (i = 1; i <= NF; ++i) s += $i } END { print s % 256 }')
[ "$sum" = 0 ] || { echo "the saved image sums to $sum"; exit 1; }

# A missing image, a missing script: "Invalid Command Line Options", nothing written.
run -s "$folder/missing.dat" "$folder/vga.zsf" "$folder/vga.ssf" "$folder/out4.dat"
expect 4 "a missing image"
grep -q "Invalid Command Line Options" "$folder/stderr" || { echo "no word of the command line"; exit 1; }
run -s "$folder/vga.dat" "$folder/missing.zsf" "$folder/vga.ssf" "$folder/out4.dat"
expect 4 "a missing script"
[ -e "$folder/out4.dat" ] && { echo "a failed run wrote its output"; exit 1; }

# A script that does not parse.
printf 'StructDef $a 1 byte EndStruct\nPage "P" EndPage\n' > "$folder/bad.zsf"
run -s "$folder/vga.dat" "$folder/bad.zsf" "$folder/vga.ssf" "$folder/out5.dat"
expect 5 "a script error"
grep -q "Script Error: " "$folder/stderr" || { echo "no word of the script error"; exit 1; }
[ -e "$folder/out5.dat" ] && { echo "a failed run wrote its output"; exit 1; }

# An information-block address beyond 32 bits is a script error that names it, never the
# wrapped address: status 5, and the image the run would save over is left as it was.
for part in Image Thru At; do
    for address in 4294967296 4294967297; do
        case $part in
        Image) range="Image $address Thru EOF At EOF" ;;
        Thru) range="Image 0 Thru $address At EOF" ;;
        At) range="Image 0 Thru EOF At $address" ;;
        esac
        sed "s/Image 0 Thru EOF At EOF/$range/" "$folder/vga.zsf" > "$folder/wide.zsf"
        run -s "$folder/vga.dat" "$folder/wide.zsf" "$folder/vga.ssf"
        expect 5 "$range"
        grep -q "Invalid checksum address: $part $address" "$folder/stderr" || { echo "$range: no word of it"; cat "$folder/stderr"; exit 1; }
        cmp -s "$folder/vga.dat" "$folder/original.dat" || { echo "$range: the image changed"; exit 1; }
    done
done

# A settings file naming a field the script does not have: settings failed, the save refused.
printf '\r\nPAGE One\r\n$nothing 12\r\n' > "$folder/missing.ssf"
run -s "$folder/vga.dat" "$folder/vga.zsf" "$folder/missing.ssf" "$folder/out6.dat"
expect 6 "settings not applied"
grep -q "Please appply the correct settings." "$folder/stderr" || { echo "no word of the refusal"; exit 1; }
[ -e "$folder/out6.dat" ] && { echo "a refused save wrote its output"; exit 1; }

# An output in a folder that does not exist.
run -s "$folder/vga.dat" "$folder/vga.zsf" "$folder/vga.ssf" "$folder/no/such/out.dat"
expect 7 "a failed save"
grep -q "Unable to save the file" "$folder/stderr" || { echo "no word of the failed save"; exit 1; }

# An output that is one of the run's inputs, also under another spelling or through a link:
# status 4 and the message naming both, the inputs as they were.
cp "$folder/vga.zsf" "$folder/script.before"
cp "$folder/vga.ssf" "$folder/settings.before"
ln -s vga.zsf "$folder/alias.zsf"
for output in "$folder/vga.zsf" "$folder/./vga.ssf" "$folder/alias.zsf"; do
    run -s "$folder/vga.dat" "$folder/vga.zsf" "$folder/vga.ssf" "$output"
    expect 4 "$output as the output"
    grep -q ": the same file as the s" "$folder/stderr" || { echo "$output: no word of it"; cat "$folder/stderr"; exit 1; }
    cmp -s "$folder/vga.zsf" "$folder/script.before" || { echo "$output: the script changed"; exit 1; }
    cmp -s "$folder/vga.ssf" "$folder/settings.before" || { echo "$output: the settings file changed"; exit 1; }
done

cmp -s "$folder/vga.dat" "$folder/original.dat" || { echo "the image changed"; exit 1; }

# A FIFO as the image: refused at once (the time limit only keeps a hang from hanging the
# test), no link file beside it.
mkfifo "$folder/fifo.dat"
env -u HOSTWIN_STEPS KIT_REGISTRY="$folder/registry" timeout 60 "$zul" -s "$folder/fifo.dat" "$folder/vga.zsf" \
    "$folder/vga.ssf" "$folder/out8.dat" 2>"$folder/stderr" </dev/null
code=$?
expect 4 "a FIFO as the image"
grep -q "fifo.dat: not a regular file" "$folder/stderr" || { echo "no word of the FIFO"; cat "$folder/stderr"; exit 1; }
[ -e "$folder/fifo.ztf" ] && { echo "a link file beside the FIFO"; exit 1; }
# A folder as the step file: the program ends with status 3, naming it.
env HOSTWIN_STEPS="$folder" KIT_REGISTRY="$folder/registry" timeout 60 "$zul" 2>"$folder/stderr" </dev/null
code=$?
expect 3 "a folder as the step file"
grep -q "cannot read the step file $folder: not a regular file" "$folder/stderr" || { echo "no word of the step file"; exit 1; }
# A FIFO as the registry: refused as a broken one, and the batch run goes on.
mkfifo "$folder/registry.fifo"
env -u HOSTWIN_STEPS KIT_REGISTRY="$folder/registry.fifo" timeout 60 "$zul" -s "$folder/vga.dat" "$folder/vga.zsf" \
    "$folder/vga.ssf" "$folder/out9.dat" 2>"$folder/stderr" </dev/null
code=$?
expect 0 "a FIFO as the registry"
grep -q "registry: cannot read" "$folder/stderr" || { echo "no word of the registry"; exit 1; }
[ -f "$folder/out9.dat" ] || { echo "nothing saved"; exit 1; }

run "$folder/vga.dat"
expect 2 "without the batch flag"
grep -q "needs a user" "$folder/stderr" || { echo "no word of the missing user"; exit 1; }
rm -rf "$folder"
echo "zul batch run: ok"
