#!/bin/sh
# regsvr_cycle.sh REGSVR LIBRARY FOLDER: registers the probe component into a registry in
# FOLDER, checks the entries, unregisters it, and checks the failures regsvr reports.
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

status=0; "$regsvr" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "usage status $status"
status=0; "$regsvr" "$folder/missing.so" 2>"$folder/err" || status=$?
[ "$status" -eq 3 ] && grep -q "cannot load" "$folder/err" || fail "missing library status $status"

# A registry that cannot be written: registration fails and says why.
export KIT_REGISTRY="$folder/no-such-folder/registry"
status=0; "$regsvr" "$library" >/dev/null 2>"$folder/err" || status=$?
[ "$status" -eq 1 ] || fail "unwritable registry status $status"
grep -q "cannot write" "$folder/err" || fail "unwritable registry message"
grep -q "failed with status 0x8002801C" "$folder/err" || fail "unwritable registry status text"
echo "regsvr cycle passed"
