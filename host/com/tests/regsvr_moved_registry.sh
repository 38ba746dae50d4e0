#!/bin/sh
# regsvr_moved_registry.sh REGSVR LIBRARY FOLDER: a registration made by an earlier version,
# into ~/.kit-registry, is found where the registry lives now. The first run without
# KIT_REGISTRY moves the file to $XDG_CONFIG_HOME/display-kit/registry; unregistering there
# removes the class and keeps everything else the file held.
set -eu
regsvr=$1
library=$2
folder=$3
rm -rf "$folder"
mkdir -p "$folder/home"
clsid='{8A1F0C3E-5B7D-4E21-9C44-1D2E3F405162}'
libid='{8A1F0C3D-5B7D-4E21-9C44-1D2E3F405162}'
export HOME="$folder/home"
export XDG_CONFIG_HOME="$folder/config"
old="$HOME/.kit-registry"
new="$XDG_CONFIG_HOME/display-kit/registry"
fail() { echo "FAILED: $*"; cat "$folder/err" 2>/dev/null || true; exit 1; }

KIT_REGISTRY="$old" "$regsvr" "$library" >/dev/null || fail "register into the old place"
printf '\n%s\n%s\n' '[HKEY_CURRENT_USER\Software\Local AppWizard-Generated Applications\Quarn Zul\Recent File List]' \
    '"File1"="/home/me/vga.dat"' >>"$old"
[ -f "$old.lock" ] || fail "the old registry's lock"

unset KIT_REGISTRY
"$regsvr" -u "$library" >"$folder/out" 2>"$folder/err" || fail "unregister from the moved registry"
[ ! -s "$folder/err" ] || fail "unregistering said something"
[ -f "$new" ] || fail "no registry at $new"
[ ! -e "$old" ] && [ ! -e "$old.lock" ] || fail "the old registry or its lock stayed"
[ "$(stat -c %a "$XDG_CONFIG_HOME/display-kit")" = 700 ] || fail "the registry's folder is not private"
if grep -qF "$clsid" "$new"; then fail "class left after unregistering"; fi
grep -qF '"File1"="/home/me/vga.dat"' "$new" || fail "the recent file was lost"
grep -qF "[HKEY_CLASSES_ROOT\\TypeLib\\$libid\\1.0]" "$new" || fail "the type library was lost"

"$regsvr" "$library" >/dev/null || fail "register again"
grep -qF "[HKEY_CLASSES_ROOT\\CLSID\\$clsid\\InprocServer32]" "$new" || fail "registered elsewhere"
[ ! -e "$old" ] || fail "an old registry was made again"
echo "regsvr moved registry passed"
