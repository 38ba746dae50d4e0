#!/bin/sh
# The kit installed as `sudo make install` installs it for a user whose umask is 077 (sudo
# keeps it), into a staging folder (DESTDIR): every folder the install makes is 0755, every
# file 0644, the programs and libraries 0755, and a folder that was there keeps its mode. Then
# another user, none of root's rights, runs what is installed there: zul's batch run over the
# samples, regsvr registering the installed component, and `man -l` on a manual page.
#   umask.sh BUILD SOURCE
# Runs as root only (status 77: skipped otherwise). The staging folder lies under /tmp, where
# the other user can reach it wherever the checkout lies.
set -u
build=$1; source=$2
fail() { printf '%s\n' "$*"; exit 1; }
. "$(dirname "$0")/other_user.sh"
[ "$(id -u)" = 0 ] && [ -n "$other_user" ] || { echo "skipped: needs root and a free user id"; exit 77; }
work=$(TMPDIR=/tmp mktemp -d) && chmod 0755 "$work" || exit 1
trap 'cd / && rm -rf "$work"' EXIT
stage=$work/stage
prefix=/opt/display-kit
top=$stage$prefix
mkdir -p "$top/share" && chmod 0775 "$top/share" || exit 1
(cd "$stage" && find . -type d | sort) >"$work/before"

(umask 077 && DESTDIR=$stage sh "$source/scripts/install" "$build" "$prefix") >"$work/install.log" 2>&1 ||
  fail "the install under umask 077 failed: $(cat "$work/install.log")"
[ -e "$build/install_manifest.txt" ] && fail "the install left its manifest in the build folder"

# The modes: the folders made 0755, the one there before as it was; programs and libraries
# 0755, every other file 0644.
[ "$(stat -c %a "$top/share")" = 775 ] || fail "the prefix's share/ was 0775 and is now $(stat -c %a "$top/share")"
(cd "$stage" && find . -type d | sort) >"$work/after"
wrong=$(cd "$stage" && comm -13 "$work/before" "$work/after" | while IFS= read -r folder; do
  [ "$(stat -c %a "$folder")" = 755 ] || echo "$(stat -c %a "$folder") $folder"
done)
[ -z "$wrong" ] || fail "folders the install made that are not 0755: $wrong"
[ -d "$top/share/man/man1" ] && [ -d "$top/share/icons/hicolor/16x16/apps" ] || fail "the install made no folder for the manual pages or the icons"
wrong=$(cd "$top" && find . -type f | while IFS= read -r file; do
  case $file in
    ./bin/zul|./bin/vym|./bin/praxotek|./bin/regsvr|./lib/display-kit/*.so) mode=755 ;;
    *) mode=644 ;;
  esac
  [ "$(stat -c %a "$file")" = "$mode" ] || echo "$(stat -c %a "$file") $file (not $mode)"
done)
[ -z "$wrong" ] || fail "installed files of the wrong mode: $wrong"

# Another user runs the installed programs in a folder of its own.
home=$work/other
mkdir "$home" && cp "$source/samples/vga.dat" "$source/samples/vga.zsf" "$source/samples/vga.ssf" "$home" &&
  chown -R "$other_user:$other_user" "$home" || exit 1
other() {
  (cd "$home" && as_other_user env -u KIT_REGISTRY -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" \
     HOSTWIN_DRIVER=null "$@")
}
other "$top/bin/zul" -s vga.dat vga.zsf vga.ssf vga-dvi.dat >"$work/zul.out" 2>&1 ||
  fail "the other user's batch run ended with $?: $(cat "$work/zul.out")"
[ -s "$home/vga-dvi.dat" ] || fail "the other user's batch run saved nothing: $(cat "$work/zul.out")"
other "$top/bin/regsvr" "$top/lib/display-kit/libvantrix.so" >"$work/regsvr.out" 2>&1 ||
  fail "the other user's regsvr ended with $?: $(cat "$work/regsvr.out")"
grep -qF "@=\"$top/lib/display-kit/libvantrix.so\"" "$home/.config/display-kit/registry" ||
  fail "the other user's registry: $(cat "$home/.config/display-kit/registry")"
other man -P cat -l "$top/share/man/man1/zul.1" >"$work/man.out" 2>"$work/man.err" ||
  fail "the other user's man -l ended with $?: $(cat "$work/man.err")"
grep -q "zul" "$work/man.out" || fail "man -l showed: $(cat "$work/man.out" "$work/man.err")"
echo "installed under umask 077, every folder it made is 0755, and another user runs the kit from it"
