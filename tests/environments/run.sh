#!/bin/sh
# Each program's end-to-end case under the environments a Linux user has, against its plain
# run (the C locale, the null driver, the standard streams open on files):
#
#   de, tr      LC_ALL=de_DE.UTF-8 / tr_TR.UTF-8 on the Qt driver (offscreen), the locales made
#               by localedef into the test's own folder (LOCPATH), once per run of the test
#   closed      standard output and error closed
#   brokenpipe  standard error a pipe whose reader has gone
#   fsize       `ulimit -f` smaller than the outputs, each output there beforehand
#
# The cases: zul's batch run over the samples; a zul session from a step file whose keywords
# are in upper case, that picks texts in another letter case and types a name with the key
# I; vym's two reports; praxotek's plain run on the simulated PC. Every file a case leaves
# is compared with the plain run's (a workbook by its XML, less its dates): equal, or (fsize)
# the write's failure message with the old file kept; never a temporary file beside them.
#
#   run.sh ZUL VYM PRAXOTEK SAMPLES WORK
set -u
zul=$1; vym=$2; praxotek=$3; samples=$4; work=$5
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "$*"; exit 1; }
rm -rf "$work" && mkdir -p "$work/inputs" || exit 1
cp "$samples/vga.dat" "$samples/vga.zsf" "$samples/vga.ssf" "$work/inputs/" || exit 1

# The two locales, made side by side (localedef's status 1 means warnings: the locale is made).
locales="$work/locales"
mkdir -p "$locales"
command -v localedef >/dev/null || fail "localedef is missing (scripts/setup installs the package locales)"
for name in de_DE tr_TR; do
    localedef -i $name -f UTF-8 "$locales/$name.UTF-8" >"$locales/$name.log" 2>&1 &
done
wait
for name in de_DE tr_TR; do
    point=$(env LOCPATH="$locales" LC_ALL=$name.UTF-8 locale -k decimal_point 2>&1)
    [ "$point" = 'decimal_point=","' ] || fail "localedef could not make $name.UTF-8: $point $(cat "$locales/$name.log")"
done

cases="zulbatch zulsteps vym praxotek"
# The files a case starts with in its folder.
case_inputs() {
    case $1 in
    zulbatch) echo vga.dat vga.zsf vga.ssf ;;
    zulsteps) echo vga.dat vga.zsf ;;
    esac
}
# The case's program in the current folder, with the variables given (VAR=VALUE ...).
run_program() { # CASE VAR=VALUE...
    name=$1; shift
    case $name in
    zulbatch) env -u HOSTWIN_STEPS "$@" "$zul" -s vga.dat vga.zsf vga.ssf out.dat ;;
    zulsteps) env "$@" HOSTWIN_STEPS="$here/zul.steps" "$zul" ;;
    vym) env "$@" HOSTWIN_STEPS="$here/vym.steps" "$vym" ;;
    praxotek) env -u HOSTWIN_STEPS -u PRAXOTEK_SIM -u PRAXOTEK_BACKEND "$@" "$praxotek" ;;
    esac
}

# Runs CASE under ROW's environment in $work/ROW/CASE (holding its inputs, and for fsize each
# file the plain run writes as an older file of that name); its status, standard output and error go to
# CASE.status, CASE.out and CASE.err beside that folder.
run_row_case() { # ROW CASE
    row=$1; name=$2; dir="$work/$row/$name"
    mkdir -p "$dir" || return 1
    for input in $(case_inputs "$name"); do cp "$work/inputs/$input" "$dir/"; done
    # praxotek's files are created anew, not replaced (PRAXOTEK.CRC is one of its inputs too).
    if [ "$row" = fsize ] && [ "$name" != praxotek ]; then
        outputs_of "$name" | while IFS= read -r file; do
            [ -e "$dir/$file" ] || echo "old $file" >"$dir/$file"
        done
    fi
    # No desktop opener: a report's path is printed instead of opened.
    set -- PATH=/nonexistent KIT_REGISTRY="$dir.registry" HOSTWIN_DRIVER=null LC_ALL=C
    case $row in
    de | tr)
        [ $row = de ] && locale=de_DE.UTF-8 || locale=tr_TR.UTF-8
        set -- "$@" LOCPATH="$locales" LC_ALL=$locale HOSTWIN_DRIVER=qt QT_QPA_PLATFORM=offscreen ;;
    esac
    cd "$dir" || return 1
    case $row in
    closed)
        run_program "$name" "$@" </dev/null >&- 2>&-
        echo $? >"$dir.status" ;;
    brokenpipe)
        # The reader closes its end, then lets the case start: every write to standard error
        # finds no reader.
        mkfifo "$dir.gone"
        { read _ <"$dir.gone"; run_program "$name" "$@" </dev/null 2>&1 >"$dir.out"; echo $? >"$dir.status"; } |
            { exec <&-; echo gone >"$dir.gone"; } ;;
    fsize)
        # 2 blocks (1 or 2 KiB, as the shell counts them): more than a link file or a line of
        # the screen, less than any image, report, workbook or log.
        ( ulimit -f 2 && run_program "$name" "$@" ) </dev/null >"$dir.out" 2>"$dir.err"
        echo $? >"$dir.status" ;;
    *)
        run_program "$name" "$@" </dev/null >"$dir.out" 2>"$dir.err"
        echo $? >"$dir.status" ;;
    esac
    cd "$work" || return 1
}

# The files the plain run of CASE left (relative names), one a line.
outputs_of() { (cd "$work/plain/$1" && find . -type f | sed 's|^\./||' | sort); }

# The file's bytes for comparing: a workbook as its parts' text, less its dates; a link file
# as the script path it holds, less its case folder (the batch run writes it whole).
bytes_of() {
    case $1 in
    *.xlsx) python3 "$here/workbook_xml.py" "$1" ;;
    *.ztf)
        script=$(tr -d '\000' <"$1")
        printf '%s\n' "${script#"$(dirname "$1")/"}" ;;
    *) cat "$1" ;;
    esac
}
same_file() { bytes_of "$1" >"$work/a.cmp" && bytes_of "$2" >"$work/b.cmp" && cmp -s "$work/a.cmp" "$work/b.cmp"; }

# What a case says when its writes fail for want of room under `ulimit -f` (one pattern a
# line, each must be said), and the status it ends with then.
failure_texts() {
    case $1 in
    zulbatch | zulsteps) printf '%s\n' "Unable to save the file" "File too large" ;;
    vym) printf '%s\n' "Could not open output file" "The workbook .* could not be written" ;;
    praxotek) echo "The log file cannot be written; log output is lost" ;;
    esac
}
failure_status() {
    case $1 in
    zulbatch) echo 7 ;;
    praxotek) echo 3 ;;
    *) echo 0 ;;
    esac
}

# Holds the case of ROW to the plain run's.
check_row_case() { # ROW CASE
    row=$1; name=$2; dir="$work/$row/$name"; plain="$work/plain/$name"
    what="$row/$name"
    hidden=$(cd "$dir" && find . -name '.?*')
    [ -z "$hidden" ] || fail "$what: temporary files left: $hidden"
    extra=$(cd "$dir" && find . -type f | sed 's|^\./||' | sort | comm -13 "$work/plain/$name.files" -)
    [ -z "$extra" ] || fail "$what: files the plain run does not leave: $extra"
    status=$(cat "$dir.status")
    case $row in
    de | tr) ! grep -q "the windows are not shown" "$dir.err" || fail "$what: not on the Qt driver: $(cat "$dir.err")" ;;
    esac
    if [ "$row" != fsize ]; then
        [ "$status" = "$(cat "$plain.status")" ] || fail "$what: status $status, the plain run's $(cat "$plain.status"): $(cat "$dir.err" 2>/dev/null)"
        while IFS= read -r file; do
            [ -f "$dir/$file" ] || fail "$what: $file is missing"
            same_file "$plain/$file" "$dir/$file" || fail "$what: $file differs from the plain run's"
        done <"$work/plain/$name.files"
        return 0
    fi
    # Under the file-size limit each output is the plain run's, or its write failed: the old
    # file is as it was (praxotek's files, written as the run goes, hold what was written
    # before the limit), and the program said why.
    [ "$status" = "$(failure_status "$name")" ] || fail "$what: status $status: $(cat "$dir.err")"
    failed=""
    while IFS= read -r file; do
        [ -f "$dir/$file" ] || fail "$what: $file is missing"
        same_file "$plain/$file" "$dir/$file" && continue
        if [ "$name" = praxotek ]; then
            cmp -s -n "$(wc -c <"$dir/$file")" "$plain/$file" "$dir/$file" || fail "$what: $file is not the start of the plain run's"
        else
            [ "$(cat "$dir/$file")" = "old $file" ] || fail "$what: $file is neither the plain run's nor the old one"
        fi
        failed="$failed, $file"
    done <"$work/plain/$name.files"
    [ -n "$failed" ] || fail "$what: every output was written under the limit"
    failure_texts "$name" | while IFS= read -r text; do
        grep -q "$text" "$dir.err" || fail "$what: no word of the failed write of ${failed#, }: $(cat "$dir.err")"
    done || exit 1
}

# The plain run first: each row is compared with it.
for name in $cases; do
    run_row_case plain $name
    [ "$(cat "$work/plain/$name.status")" = 0 ] || fail "plain/$name: status $(cat "$work/plain/$name.status"): $(cat "$work/plain/$name.err")"
    outputs_of $name >"$work/plain/$name.files"
done
# The rows side by side, each one case after another.
rows="de tr closed brokenpipe fsize"
for row in $rows; do
    ( for name in $cases; do run_row_case $row $name; done ) &
done
wait
for row in $rows; do
    for name in $cases; do check_row_case $row $name; done
done
rm -rf "$work"
echo "every case gives the plain run's files in every environment"
