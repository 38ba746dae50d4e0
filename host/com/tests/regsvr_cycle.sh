#!/bin/sh
# regsvr_cycle.sh REGSVR LIBRARY FOLDER: registers the probe component into a registry in
# FOLDER, checks the entries, unregisters it, and checks the failures regsvr reports: a
# registry that cannot be written, read or locked, and one that would grow past its limit.
set -eu
regsvr=$1
library=$2
folder=$3
rm -rf "$folder"
mkdir -p "$folder"
export KIT_REGISTRY="$folder/registry"
clsid='{8A1F0C3E-5B7D-4E21-9C44-1D2E3F405162}'
libid='{8A1F0C3D-5B7D-4E21-9C44-1D2E3F405162}'
fail() { echo "FAILED: $*"; cat "$KIT_REGISTRY" 2>/dev/null || true; exit 1; }

"$regsvr" "$library" >"$folder/out" || fail "register"
grep -q "DllRegisterServer in '.*' succeeded" "$folder/out" || fail "register message"
grep -qF "[HKEY_CLASSES_ROOT\\CLSID\\$clsid\\InprocServer32]" "$KIT_REGISTRY" || fail "InprocServer32 key"
grep -qF "\"ThreadingModel\"=\"Apartment\"" "$KIT_REGISTRY" || fail "ThreadingModel"
grep -qF "[HKEY_CLASSES_ROOT\\KitTest.Probe\\CLSID]" "$KIT_REGISTRY" || fail "ProgID key"
grep -qF "[HKEY_CLASSES_ROOT\\TypeLib\\$libid\\1.0\\409\\win32]" "$KIT_REGISTRY" || fail "type library"
"$regsvr" "$library" >/dev/null || fail "register twice"
cp "$KIT_REGISTRY" "$folder/once"

"$regsvr" -u "$library" >"$folder/out" || fail "unregister"
grep -q "DllUnregisterServer in '.*' succeeded" "$folder/out" || fail "unregister message"
if grep -qF "$clsid" "$KIT_REGISTRY"; then fail "class left after unregistering"; fi
if grep -qF "KitTest.Probe" "$KIT_REGISTRY"; then fail "ProgID left after unregistering"; fi
grep -qF "[HKEY_CLASSES_ROOT\\TypeLib\\$libid\\1.0]" "$KIT_REGISTRY" || fail "type library kept"

status=0; "$regsvr" 2>"$folder/err" || status=$?
[ "$status" -eq 2 ] && grep -qx "usage: regsvr \[-u\] library" "$folder/err" || fail "usage status $status"
# Asked for, the usage goes to standard output and the run ends well.
for flag in -h --help; do
  status=0; "$regsvr" "$flag" >"$folder/out" 2>"$folder/err" || status=$?
  [ "$status" -eq 0 ] || fail "$flag status $status"
  grep -qx "usage: regsvr \[-u\] library" "$folder/out" && [ ! -s "$folder/err" ] || fail "$flag printed: $(cat "$folder/out" "$folder/err")"
done
status=0; "$regsvr" "$folder/missing.so" 2>"$folder/err" || status=$?
[ "$status" -eq 3 ] && grep -q "cannot load" "$folder/err" || fail "missing library status $status"

# A registry that cannot be written: registration fails and says why.
export KIT_REGISTRY="$folder/no-such-folder/registry"
status=0; "$regsvr" "$library" >/dev/null 2>"$folder/err" || status=$?
[ "$status" -eq 1 ] || fail "unwritable registry status $status"
grep -q "cannot write" "$folder/err" || fail "unwritable registry message"
grep -q "failed with status 0x8002801C" "$folder/err" || fail "unwritable registry status text"
# Unregistering from a registry that cannot be read (a broken line) fails, says why, and
# leaves the file as it was.
export KIT_REGISTRY="$folder/broken-registry"
{ cat "$folder/once"; echo '"broken'; } >"$KIT_REGISTRY"
cp "$KIT_REGISTRY" "$folder/broken-before"
status=0; "$regsvr" -u "$library" >"$folder/out" 2>"$folder/err" || status=$?
[ "$status" -eq 1 ] || fail "unreadable registry -u status $status"
grep -q "registry: cannot read '$KIT_REGISTRY'" "$folder/err" || fail "unreadable registry message"
grep -q "DllUnregisterServer in '.*' failed: the registry refused a change (cannot change '$KIT_REGISTRY': it cannot be read" "$folder/err" ||
    fail "unreadable registry -u reason"
if grep -q "succeeded" "$folder/out"; then fail "unreadable registry -u said it succeeded"; fi
cmp -s "$KIT_REGISTRY" "$folder/broken-before" || fail "unreadable registry changed"

# Unregistering from a registry whose lock cannot be taken (its name is a link) fails too.
export KIT_REGISTRY="$folder/locked-registry"
cp "$folder/once" "$KIT_REGISTRY"
ln -s "$folder/lock-target" "$KIT_REGISTRY.lock"
status=0; "$regsvr" -u "$library" >/dev/null 2>"$folder/err" || status=$?
[ "$status" -eq 1 ] || fail "unlockable registry -u status $status"
grep -q "cannot lock '$KIT_REGISTRY.lock' (it is a symbolic link)" "$folder/err" || fail "unlockable registry message"
cmp -s "$KIT_REGISTRY" "$folder/once" || fail "unlockable registry changed"
[ ! -e "$folder/lock-target" ] || fail "the lock was made through the link"

# A registration that would take the registry past the 4 MiB its reader takes is refused; the
# file is kept and still reads (unregistering, which finds nothing to remove, succeeds).
export KIT_REGISTRY="$folder/full-registry"
fill() { head -c "$1" /dev/zero | tr '\0' f; }
{
    # As the registry writes it, so that it is 16 bytes short of the limit.
    printf '%s\n' "; Registry of the kit's window programs; rewritten whole on every change (comments are not kept)."
    printf '\n%s\n' '[HKEY_CURRENT_USER\Software]' '[HKEY_CURRENT_USER\Software\Filler]'
    for n in 1 2 3 4; do printf '"v%s"="%s"\n' "$n" "$(fill 1048000)"; done
} >"$KIT_REGISTRY"
size=$(wc -c <"$KIT_REGISTRY")
printf '"v5"="%s"\n' "$(fill $((4194304 - 16 - size - 8)))" >>"$KIT_REGISTRY"
[ "$(wc -c <"$KIT_REGISTRY")" -eq $((4194304 - 16)) ] || fail "the full registry's size"
cp "$KIT_REGISTRY" "$folder/full-before"
status=0; "$regsvr" "$library" >/dev/null 2>"$folder/err" || status=$?
[ "$status" -eq 1 ] || fail "full registry status $status"
grep -q "more than the 4194304 it may hold; it is kept as it was" "$folder/err" || fail "full registry message"
cmp -s "$KIT_REGISTRY" "$folder/full-before" || fail "full registry changed"
"$regsvr" -u "$library" >/dev/null || fail "full registry no longer reads"
echo "regsvr cycle passed"
