#!/bin/sh
# vym's large report and zul's batch run under a memory limit (`ulimit -v`) that lets the
# program start but not finish: out of memory is said ("Out of memory: ..."), the program
# never aborts, the old output stays or the whole new one is there, and no temporary file is
# left beside it.
#
# For each case two limits are found by bisection: the smallest at which the program starts
# (the same program doing almost nothing) and the smallest at which the case succeeds. The
# case then runs at limits spread between the two; each run ends as the plain run or with the
# message, and at least one ends with the message.
#
# A sanitizer's run time cannot start under such a limit: with SANITIZED "yes" the test is
# skipped (status 77).
#
#   memory.sh ZUL VYM SAMPLES WORK SANITIZED
set -u
zul=$1; vym=$2; samples=$3; work=$4; sanitized=$5
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "$*"; exit 1; }
if [ "$sanitized" = yes ]; then
    echo "skipped: a sanitizer's run time cannot start under a memory limit"
    exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
report="RB & HDMI(+RB).txt"

# vym's large report: the text report of the Multiple Mode page with 250 custom modes added
# (tens of thousands of mode pairs), then Close.
awk 'BEGIN {
    print "DIALOG \"Vymcalc     Dunmere\""
    print "FIND CAPTION \"Custom Modes\""; print "CLICK"; print "DIALOG \"Custom Modes\""
    for (i = 0; i < 250; ++i) {
        split(sprintf("1081 %d 1082 %d 1086 %d 1088 %d 1083 60 1084 %d", 640 + i, 480 + i, 800 + i, 525 + i, 25 + i), f, " ")
        for (j = 1; j < 12; j += 2) printf "FIND ID %s\nSETTEXT \"%s\"\n", f[j], f[j + 1]
        print "FIND ID 1113"; print "PICK \"p\""; print "FIND ID 1085"; print "CLICK"
    }
    print "FIND CAPTION \"OK\""; print "CLICK"
    print "DIALOG \"Vymcalc     Dunmere\""
    print "FIND CAPTION \"Calculate (Text)\""; print "CLICK"
    print "FIND CAPTION \"Close\""; print "CLICK"
}' >"$work/report.steps"

# Runs CASE (zulstart, zulbatch, vymstart, vymreport) under LIMIT KiB of address space in a
# fresh folder $work/run holding the inputs and an old output of each kind; its status is
# $status, its standard error $work/run.err.
run_limited() { # CASE LIMIT
    running=$1; limit=$2
    rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run" || exit 1
    cp "$samples/vga.dat" "$samples/vga.zsf" "$samples/vga.ssf" . || fail "the samples cannot be copied from $samples"
    echo "old image" >out.dat
    echo "old report" >"$report"
    (
        ulimit -v "$limit" || exit 99
        unset HOSTWIN_STEPS
        export PATH=/nonexistent KIT_REGISTRY="$work/registry" HOSTWIN_DRIVER=null LC_ALL=C
        case $running in
        zulstart) exec "$zul" -s missing.dat vga.zsf vga.ssf out.dat ;;
        zulbatch) exec "$zul" -s vga.dat vga.zsf vga.ssf out.dat ;;
        vymstart) export HOSTWIN_STEPS="$here/start.steps" && exec "$vym" ;;
        vymreport) export HOSTWIN_STEPS="$work/report.steps" && exec "$vym" ;;
        esac
    ) </dev/null >"$work/run.out" 2>"$work/run.err"
    status=$?
    cd "$work" || exit 1
}

# The status each case ends with when it has the memory it needs.
plain_status() {
    case $1 in
    zulstart) echo 4 ;;
    *) echo 0 ;;
    esac
}

# Whether the last run of CASE did its job: its plain status, and no word of memory.
succeeded() { [ "$status" = "$(plain_status "$1")" ] && ! grep -q "Out of memory" "$work/run.err"; }

# The smallest limit (KiB, to 256 KiB) at which CASE does its job: $found.
smallest_limit() { # CASE
    bottom=1024; top=16777216
    run_limited "$1" $top
    succeeded "$1" || fail "$1 does not run even under 16 GiB: status $status: $(cat "$work/run.err")"
    while [ $((top - bottom)) -gt 256 ]; do
        middle=$(((bottom + top) / 2))
        run_limited "$1" $middle
        if succeeded "$1"; then top=$middle; else bottom=$middle; fi
    done
    found=$top
}

# The plain outputs, made with all the memory there is.
run_limited zulbatch 16777216 && cp "$work/run/out.dat" "$work/plain.dat"
run_limited vymreport 16777216 && cp "$work/run/$report" "$work/plain.txt"

# Holds a run between the two limits to the rules; true when it said it ran out of memory.
said_out_of_memory() { # CASE LIMIT
    what="$1 under ulimit -v $2"
    grep -E -q "terminate called|bad_alloc|std::|Aborted" "$work/run.err" && fail "$what: $(cat "$work/run.err")"
    hidden=$(cd "$work/run" && find . -name '.?*')
    [ -z "$hidden" ] || fail "$what: temporary files left: $hidden"
    case $1 in
    zulbatch)
        cmp -s "$work/run/out.dat" "$work/plain.dat" || [ "$(cat "$work/run/out.dat")" = "old image" ] ||
            fail "$what: the output is neither the old one nor the plain run's" ;;
    vymreport)
        cmp -s "$work/run/$report" "$work/plain.txt" || [ "$(cat "$work/run/$report")" = "old report" ] ||
            fail "$what: the report is neither the old one nor the plain run's" ;;
    esac
    if grep -q "Out of memory: " "$work/run.err"; then
        # zul's batch run ends as a failed save; vym goes on after the abandoned command (or,
        # run out at its start, ends with status 1).
        case $1/$status in
        zulbatch/7 | vymreport/0 | vymreport/1) return 0 ;;
        esac
        fail "$what: status $status after running out of memory: $(cat "$work/run.err")"
    fi
    [ "$status" = 0 ] || fail "$what: status $status without a word of memory: $(cat "$work/run.err")"
    return 1
}

for pair in zulstart:zulbatch vymstart:vymreport; do
    start=${pair%:*}; name=${pair#*:}
    smallest_limit $start && low=$found
    smallest_limit $name && high=$found
    # Room between the two beyond the bisection's step (256 KiB): zul's batch run needs only
    # a little more than its start, the less so in a build without optimisation.
    [ "$high" -gt $((low + 256)) ] || fail "$name needs no more memory than its start ($low and $high KiB)"
    said=0
    for eighth in 1 2 3 4 5 6 7; do
        limit=$((low + (high - low) * eighth / 8))
        run_limited $name $limit
        said_out_of_memory $name $limit && said=$((said + 1))
    done
    [ $said -gt 0 ] || fail "$name never ran out of memory between $low and $high KiB"
done
rm -rf "$work"
echo "out of memory is said and ends no program"
