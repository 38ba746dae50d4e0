#!/bin/sh
# The kit installed as `make install` installs it, into a temporary prefix that is then moved
# (so that nothing is found through the build tree or a path fixed at install time), and each
# installed program run in a folder of its own, by name through PATH: regsvr registers and
# unregisters the installed component; zul plays a session that creates the component, runs
# its batch run over the samples and shows its help from share/display-kit on the Qt driver
# (offscreen); vym plays a step file; praxotek runs on the simulated PC. Then the prefix is
# uninstalled by the install's manifest, which leaves the folders it had before.
set -u
build=$1; source=$2; work=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { printf '%s\n' "$*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
prefix=$work/prefix
moved=$work/moved
# Folders the prefix holds before the install, as /usr/local holds share/man.
mkdir -p "$prefix/bin" "$prefix/share/man" || exit 1
before=$(cd "$prefix" && find . | sort)

sh "$source/scripts/install" "$build" "$prefix" >"$work/install.log" 2>&1 ||
  fail "the install failed: $(cat "$work/install.log")"
manifest=$prefix/share/display-kit/install_manifest.txt
[ -f "$manifest" ] || fail "the install kept no manifest under the prefix"
[ -f "$prefix/share/display-kit/install_prior_folders.txt" ] || fail "the install kept no record of the prefix's folders"
[ -e "$build/install_manifest.txt" ] && fail "the install left its manifest in the build folder"

# The layout: programs and the bitmaps beside praxotek in bin/, the shared libraries in the
# kit's own lib/display-kit/ and nothing else in lib/, the help file's pages in
# share/display-kit/zul.chm, the desktop entries and their icons, the manual pages.
for file in bin/zul bin/vym bin/praxotek bin/regsvr; do
  [ -f "$prefix/$file" ] && [ -x "$prefix/$file" ] || fail "not installed as a program: $file"
done
kit_lib=lib/display-kit
for file in $kit_lib/libhostwin.so $kit_lib/libhostcom.so $kit_lib/libhostqt.so $kit_lib/libvantrix.so \
            share/display-kit/zul.chm/contents.htm share/display-kit/zul.chm/html/zsf_ScriptingOverview.htm \
            share/man/man1/zul.1 share/man/man1/vym.1 share/man/man1/praxotek.1 share/man/man1/regsvr.1; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ "$(ls "$prefix/lib")" = display-kit ] || fail "lib/ holds more than the kit's folder: $(ls "$prefix/lib")"
for bitmap in T5KCHIPS.BMP T5KCHIPL.BMP; do
  cmp -s "$prefix/bin/$bitmap" "$source/diagnostics/bitmaps/$bitmap" || fail "bitmap not beside praxotek: $bitmap"
done
[ -e "$prefix/share/display-kit/zul.chm/README.md" ] && fail "the help file carries the folder's README"
# Each desktop entry starts an installed program, and its icon is there in every size.
for program in zul vym; do
  entry=$prefix/share/applications/$program.desktop
  [ -f "$entry" ] || fail "no desktop entry: $entry"
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$exec_program" ] || fail "$program.desktop starts '$exec_program', which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in 16 32 48 64 128; do
    picture=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ "$(od -An -tx1 -j16 -N8 "$picture" 2>/dev/null | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
      fail "$program.desktop's icon is no $size x $size picture: $picture"
  done
done

mv "$prefix" "$moved" || exit 1
for program in zul vym regsvr lib/display-kit/libvantrix.so lib/display-kit/libhostqt.so; do
  case $program in lib/*) file=$moved/$program ;; *) file=$moved/bin/$program ;; esac
  ldd "$file" | grep 'libhost[a-z]*\.so' | sed 's|/bin/\.\./|/|' | grep -vF "=> $moved/lib/display-kit/" &&
    fail "$program finds the kit's libraries outside the installed prefix's lib/display-kit"
done
PATH=$moved/bin:$PATH
export PATH

# regsvr: the registry records the installed library's path for the class, and forgets the
# class again (the type library stays registered).
mkdir -p "$work/regsvr" && cd "$work/regsvr" || exit 1
export KIT_REGISTRY="$work/regsvr/registry"
regsvr "$moved/lib/display-kit/libvantrix.so" >out 2>&1 || fail "regsvr ended with $?: $(cat out)"
grep -A1 -F 'CLSID\{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}\InprocServer32]' registry |
  grep -qF "@=\"$moved/lib/display-kit/libvantrix.so\"" || fail "the class is not registered: $(cat registry)"
regsvr -u "$moved/lib/display-kit/libvantrix.so" >out 2>&1 || fail "regsvr -u ended with $?: $(cat out)"
grep -qF '{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}' registry && fail "the class is still registered: $(cat registry)"
unset KIT_REGISTRY

# zul: a session that saves and applies selected settings through the component, the batch
# run over the samples.
sh "$source/imageeditor/app/tests/session/run.sh" zul regsvr "$moved/lib/display-kit/libvantrix.so" \
   "$source/imageeditor/app/tests/session" "$source/samples" "$work/zul-session" || fail "zul's session"
sh "$source/samples/tests/run.sh" zul "$source/samples" "$work/zul-batch" || fail "zul's batch run"

# zul's help on the Qt driver: found in share/display-kit (no message); without it there, zul names
# the help file beside the program. The toolkit's caches are no leaks of the kit.
mkdir -p "$work/zul-help" && cd "$work/zul-help" || exit 1
help() {
  LSAN_OPTIONS="suppressions=$here/qt-leaks.supp:print_suppressions=0" KIT_REGISTRY="$work/zul-help/registry" \
    QT_QPA_PLATFORM=offscreen HOSTWIN_DRIVER=qt HOSTWIN_STEPS="$here/help.steps" zul >out 2>err
}
help || fail "zul with its help ended with $?: $(cat err)"
grep -q "Missing" err && fail "the installed help file was not found: $(cat err)"
mv "$moved/share/display-kit/zul.chm" "$work/zul.chm" || exit 1
help || fail "zul without its help ended with $?: $(cat err)"
grep -qF "[Error!] Missing help file ('$moved/bin\\zul.chm')" err || fail "without its help file zul said: $(cat err)"
mv "$work/zul.chm" "$moved/share/display-kit/zul.chm" || exit 1

# vym plays its session's step file.
sh "$source/bandwidth/tests/vym/run.sh" "$moved/bin/vym" "$source/bandwidth/tests/vym" "$work/vym" || fail "vym's session"

# praxotek passes on the simulated PC and writes its log where it runs.
mkdir -p "$work/praxotek" && cd "$work/praxotek" || exit 1
env -u PRAXOTEK_SIM praxotek >screen 2>err || fail "praxotek ended with $?: $(cat err screen)"
[ -s PRAXOTEK.LOG ] || fail "praxotek wrote no log here"

# Uninstalled by the manifest under the prefix: nothing from the moved prefix, whose manifest
# names the files where they were installed, then every file and the folders the install
# made; the prefix keeps the folders it had before.
cd "$work" || exit 1
sh "$source/scripts/uninstall" "$moved" >out 2>&1 && fail "uninstall of the moved prefix: $(cat out)"
[ -f "$moved/bin/zul" ] || fail "the uninstall of the moved prefix removed files"
mv "$moved" "$prefix" || exit 1
sh "$source/scripts/uninstall" "$prefix" >out 2>&1 || fail "uninstall ended with $?: $(cat out)"
[ "$(cd "$prefix" && find . | sort)" = "$before" ] || fail "after the uninstall the prefix holds: $(cd "$prefix" && find .)"
sh "$source/scripts/uninstall" "$prefix" >out 2>&1 && fail "a second uninstall: $(cat out)"
grep -qF "no install manifest" out || fail "a second uninstall said: $(cat out)"
cd / && rm -rf "$work"
echo "the installed kit runs from another folder and uninstalls"
