#!/bin/sh
# Runs vym from the shell: a step file plays a whole session (a text report, one verdict,
# the About page); without a step file vym says it needs a user and ends with status 2.
set -u
program=$1
dir=$2
work=$3
fail() { echo "$*"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cd "$work" || fail "cannot enter $work"

# No desktop opener on the PATH: the report's path is printed instead of opened.
out=$(PATH=/nonexistent HOSTWIN_STEPS="$dir/session.steps" "$program" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "session.steps: status $status: $out"
report="RB & HDMI(+RB).txt"
[ -f "$report" ] || fail "no report was written: $out"
[ "$(head -c 12 "$report")" = "QUARN SECRET" ] || fail "the report starts: $(head -c 40 "$report")"
grep -q "Display 1:	Display 1 - Integrated LVDS" "$report" || grep -q "Display 1 - Integrated LVDS" "$report" ||
  fail "the report does not name display 1"
case "$out" in *"$report"*) ;; *) fail "the report was not shown: $out" ;; esac

err=$(HOSTWIN_STEPS= "$program" 2>&1)
status=$?
[ "$status" -eq 2 ] || fail "no steps: status $status"
case "$err" in *"vym needs a user for its main window"*) ;; *) fail "no steps said: $err" ;; esac
echo "a step file drives vym end to end"
