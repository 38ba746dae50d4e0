#!/bin/sh
# Where the kit's programs and libraries look for the libraries they load. Every ELF file the
# build made, and every one a staged install puts in place, has a run path of absolute paths
# and paths relative to the file itself ($ORIGIN) only: no empty entry, which the loader reads
# as the current folder, and none relative to the current folder; an installed file's run path
# leads nowhere into the build tree, and praxotek, which loads nothing of the kit's, has none.
# Then each program, built and installed, started in a folder that holds libraries named as
# the ones it loads, loads none of them (the loader tries only absolute paths outside it).
#   check.sh SOURCE BUILD WORK
set -u
source=$1; build=$2; work=$3
fail() { printf '%s\n' "$*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
build=$(cd "$build" && pwd)

# The run path of an ELF file as readelf shows it ("-" when it has none).
run_path() {
  path=$(readelf -d "$1" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
  [ -n "$path" ] || { readelf -d "$1" 2>/dev/null | grep -q '(\(RUNPATH\|RPATH\))' && path=:; }
  printf '%s\n' "${path:--}"
}

# Fails unless every entry of `file`'s run path is absolute or starts at $ORIGIN; with a
# third argument, also when an entry lies inside that folder.
check_run_path() {
  file=$1; path=$2; outside=${3:-}
  [ "$path" = - ] && return 0
  printf '%s:\n' "$path" | tr ':' '\n' | sed '$d' | while IFS= read -r entry; do
    case $entry in
      '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
      /*) if [ -n "$outside" ]; then case $entry in "$outside" | "$outside"/*) exit 1 ;; esac; fi ;;
      *) exit 1 ;;
    esac
  done || fail "$file: run path [$path] holds an empty or relative entry${outside:+, or one in $outside}"
}

is_elf() { [ "$(head -c 4 "$1" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ]; }

# The ELF programs and libraries under `folder`, less what tests made in the build folder
# (their temporary files, and the work folders of the kit's own tests: other builds, installs).
elf_files() {
  find "$1" \( -path "$build/tmp" -o -path "$build/tests" \) -prune -o \
       -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print | while IFS= read -r file; do
    is_elf "$file" && printf '%s\n' "$file"
  done
}

elf_files "$build" >"$work/built"
while IFS= read -r file; do
  check_run_path "$file" "$(run_path "$file")"
done <"$work/built"
count=$(wc -l <"$work/built")
[ "$count" -gt 10 ] || fail "only $count ELF files found in $build"
[ "$(run_path "$build/bin/praxotek")" = - ] || fail "praxotek has a run path: [$(run_path "$build/bin/praxotek")]"

stage=$work/stage
prefix=/opt/display-kit-runpath
DESTDIR=$stage sh "$source/scripts/install" "$build" "$prefix" >"$work/install.log" 2>&1 ||
  fail "the staged install failed: $(cat "$work/install.log")"
elf_files "$stage" >"$work/installed"
while IFS= read -r file; do
  check_run_path "$file" "$(run_path "$file")" "$build"
done <"$work/installed"
installed=$(wc -l <"$work/installed")
[ "$installed" -ge 8 ] || fail "only $installed ELF files installed"
[ "$(run_path "$stage$prefix/bin/praxotek")" = - ] || fail "the installed praxotek has a run path"

# Libraries another user could leave in a shared folder, under the names the programs load.
plant=$work/shared
mkdir -p "$plant" || exit 1
for name in libz.so.1 libgcc_s.so.1 libstdc++.so.6 libm.so.6 libhostwin.so libhostcom.so libpng16.so.16; do
  printf 'not a library\n' >"$plant/$name"
done
for program in "$build/bin/zul" "$build/bin/vym" "$build/bin/regsvr" "$build/bin/praxotek" \
               "$stage$prefix/bin/zul" "$stage$prefix/bin/vym" "$stage$prefix/bin/regsvr" "$stage$prefix/bin/praxotek"; do
  (cd "$plant" && HOSTWIN_DRIVER=null LD_DEBUG=libs timeout 120 "$program" -h) >"$work/out" 2>"$work/loads"
  grep -q 'trying file=' "$work/loads" || fail "$program: the loader's trace shows no search: $(head -5 "$work/loads")"
  tried=$(sed -n 's/.*trying file=//p' "$work/loads" | grep -v '^/')
  [ -z "$tried" ] || fail "$program started in $plant tries relative paths: $tried"
  grep -F "file=$plant/" "$work/loads" && fail "$program tries the libraries left in $plant"
  grep -q 'error while loading shared libraries' "$work/loads" && fail "$program does not start: $(cat "$work/loads")"
done
rm -rf "$work"
exit 0
