#!/bin/sh
# zul started with a display that is named but cannot be opened: an X display nobody serves,
# one that refuses the connection, a Wayland display that is not there. Each time the program
# says so on standard error, naming the display, and goes on as without a display: the batch
# run saves (status 0) and the main window, which needs a user, ends with status 2.
zul="$1"; data="$2"; server="$3"; folder="$4"
rm -rf "$folder" && mkdir -p "$folder" || exit 1
printf '\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020' > "$folder/vga.dat"
printf '\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037\040' >> "$folder/vga.dat"
cp "$data/vga.zsf" "$data/vga.ssf" "$folder/"
# The user's runtime folder, where a Wayland display's socket would be.
mkdir -m 700 "$folder/runtime" || exit 1
serving=""
trap '[ -n "$serving" ] && kill "$serving" 2>/dev/null' EXIT

# A display number that nothing serves: no socket of its name, in the file system or in the
# abstract namespace.
free_display() {
    n=$1
    while [ -e "/tmp/.X11-unix/X$n" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; do
        n=$((n + 1))
    done
    echo "$n"
}

# Runs zul under the display variables given, without a step file and without a driver
# chosen; $code is its exit status, its standard error in $folder/stderr.
run() {
    env -u HOSTWIN_STEPS -u HOSTWIN_DRIVER -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
        XDG_RUNTIME_DIR="$folder/runtime" KIT_REGISTRY="$folder/registry" "$@" 2>"$folder/stderr" </dev/null
    code=$?
}
# check WHAT DISPLAY-TEXT: the last run said it cannot open that display, and went on.
said() {
    grep -qF "the Qt display driver cannot open the display $2" "$folder/stderr" ||
        { echo "$1: no word of the display"; cat "$folder/stderr"; exit 1; }
    grep -q "the windows are not shown" "$folder/stderr" || { echo "$1: no word of the windows"; exit 1; }
}
# The batch run and the main window under the display variables given.
both() {
    what=$1; shown=$2; shift 2
    rm -f "$folder/out.dat"
    run "$@" timeout 120 "$zul" -s "$folder/vga.dat" "$folder/vga.zsf" "$folder/vga.ssf" "$folder/out.dat"
    [ "$code" = 0 ] || { echo "$what: the batch run ended with $code"; cat "$folder/stderr"; exit 1; }
    [ -f "$folder/out.dat" ] || { echo "$what: the batch run saved nothing"; exit 1; }
    said "$what" "$shown"
    run "$@" timeout 120 "$zul" "$folder/vga.dat"
    [ "$code" = 2 ] || { echo "$what: the main window ended with $code, not 2"; cat "$folder/stderr"; exit 1; }
    grep -q "needs a user" "$folder/stderr" || { echo "$what: no word of the missing user"; exit 1; }
    said "$what" "$shown"
}

nobody=$(free_display 9400)
both "a display nobody serves" ":$nobody (DISPLAY): could not connect to display :$nobody" DISPLAY=":$nobody"

both "a Wayland display that is not there" "k3-nowhere (WAYLAND_DISPLAY)" WAYLAND_DISPLAY=k3-nowhere

refusing=$(free_display $((nobody + 1)))
python3 "$server" "$refusing" > "$folder/server.out" 2>&1 &
serving=$!
tries=0
until grep -q ready "$folder/server.out" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "the refusing display did not start: $(cat "$folder/server.out")"; exit 1; }
    sleep 0.1
done
both "a display that refuses the connection" ":$refusing (DISPLAY)" DISPLAY=":$refusing"
grep -q "No protocol specified" "$folder/stderr" || { echo "no word of the server's refusal"; cat "$folder/stderr"; exit 1; }

rm -rf "$folder"
echo "zul with a display that cannot be opened: ok"
