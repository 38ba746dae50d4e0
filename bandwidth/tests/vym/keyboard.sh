#!/bin/sh
# Runs vym from the shell under keyboard.steps: every control of both pages is reached by
# the keyboard alone.
set -u
program=$1
dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work" || { echo "cannot enter $work"; exit 1; }
out=$(PATH=/nonexistent HOSTWIN_STEPS="$dir/keyboard.steps" "$program" 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "keyboard.steps: status $status: $out"; exit 1; }
echo "the keyboard reaches every control of both pages"
