#!/bin/sh
# zul's selection dialog from a step file, by keys alone: a button that disables itself under
# the focus passes the focus on, and the keys after it reach the next button; the settings
# file saved at the end holds the items moved by keys.
set -u
zul=$1; regsvr=$2; vantrix=$3; steps=$4; samples=$5; work=$6
fail() { echo "$*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$samples/vga.dat" "$samples/vga.zsf" "$work/"
cd "$work" || exit 1
export KIT_REGISTRY="$work/registry"
"$regsvr" "$vantrix" >/dev/null 2>&1 || fail "the selection component could not be registered"

HOSTWIN_STEPS="$steps/keys.steps" "$zul" 2>"$work/keys.err"
code=$?
[ "$code" = 0 ] || fail "the session ended with $code: $(cat "$work/keys.err")"
# Every item of the Display page, moved by ">>".
for symbol in BootDisplay BootMode Refresh RefreshMin HotkeyMask TvOutput; do
  grep -q "^\\\$$symbol " "$work/selected.ssf" || fail "selected.ssf lacks \$$symbol: $(cat "$work/selected.ssf")"
done
cd / && rm -rf "$work"
echo "zul's selection dialog by keys from a step file: ok"
