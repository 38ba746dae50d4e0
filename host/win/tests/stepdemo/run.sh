#!/bin/sh
# Drives the greeting dialog from the shell through step files (HOSTWIN_STEPS):
# the played run prints what the user chose; a step that fails ends the program with
# status 3; with no step file the dialog ends at once with Cancel and says so.
set -u
program=$1
dir=$2
fail() { echo "$*"; exit 1; }

out=$(HOSTWIN_STEPS="$dir/greeting.steps" "$program") || fail "greeting.steps: status $?"
[ "$out" = "$(cat "$dir/greeting.expected")" ] || fail "greeting.steps printed: $out"

err=$(HOSTWIN_STEPS="$dir/wrong.steps" "$program" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 3 ] || fail "wrong.steps: status $status"
case "$err" in *"wrong.steps:3: expect: the text is"*) ;; *) fail "wrong.steps said: $err" ;; esac

err=$(HOSTWIN_STEPS= "$program" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "no steps: status $status"
case "$err" in *"[Greeting] no user to answer it"*"cancelled"*) ;; *) fail "no steps said: $err" ;; esac
echo "step files drive the greeting dialog"
