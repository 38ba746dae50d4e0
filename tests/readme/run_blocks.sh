#!/usr/bin/env bash
# The README's shell blocks (its ```sh fences), in order, pasted into one shell as a user
# pastes them, started in the repository's folder:
#   run_blocks.sh README SOURCE BUILD WORK
# The repository's folder is a stand-in under WORK: the source's top-level files and folders
# as links, and build/release a link to BUILD, the build under test, so that the blocks'
# "$PWD/build/release/bin" is its programs. HOME and TMPDIR are new folders under WORK (and
# so is the install's prefix, $HOME/.local); there is no display, no KIT_REGISTRY, no step
# file. Nothing is built: a `make build` line is skipped, `make install` runs the Makefile's
# install recipe without its build (make -o build) over BUILD, `make uninstall` runs as it is,
# and any other make target fails. A line whose comment says that it needs root, sudo, a real
# PC or a desktop ("# needs root", "# needs sudo", "# needs a real PC", "# needs a desktop")
# is skipped, and only those lines.
#
# It fails, naming the README's line, when a command of a block ends non-zero where its line's
# comment does not say that status ("status N"), when a block ends non-zero where the README
# does not say so, and when a block leaves the shell in another folder than the repository's.
set -u
readme=$1; source=$2; build=$3; work=$4
fail() { printf '%s\n' "$*"; exit 1; }
[ -f "$readme" ] && [ -d "$source" ] && [ -f "$build/cmake_install.cmake" ] ||
  fail "usage: run_blocks.sh README SOURCE BUILD WORK"
rm -rf "$work" && mkdir -p "$work" || exit 1
work=$(cd "$work" && pwd -P) || exit 1
repo=$work/repo
blocks=$work/blocks
mkdir -p "$repo/build" "$blocks" "$work/home" "$work/tmp" || exit 1
for entry in "$source"/*; do
  case ${entry##*/} in build) continue ;; esac
  ln -s "$entry" "$repo/${entry##*/}" || exit 1
done
ln -s "$build" "$repo/build/release" || exit 1
top_before=$(ls -A "$repo")

# Each block to a file of its own (001.sh ...), a skipped line as ':' so that the block's
# lines keep their numbers; beside it the README's line of the block's first line.
awk -v dir="$blocks" '
  function name(ext) { return sprintf("%s/%03d.%s", dir, n, ext) }
  !open && /^```sh[[:space:]]*$/ { open = 1; ++n; print NR + 1 > name("line"); close(name("line")); printf "" > name("sh"); next }
  open && /^```[[:space:]]*$/ { open = 0; close(name("sh")); next }
  open {
    line = $0
    if (line ~ /#[[:space:]]*needs (root|sudo|a real PC|a desktop)/ || line ~ /^[[:space:]]*make build([[:space:]]|$)/) {
      print NR ": " line > (dir "/skipped")
      line = ":"
    }
    print line > name("sh")
  }
  END { if (open) { print "the README ends inside a shell block" > "/dev/stderr"; exit 1 } }
' "$readme" || fail "the README's blocks could not be read"
ls "$blocks"/*.sh >/dev/null 2>&1 || fail "the README has no shell block"

# The blocks run in this shell, which keeps only names beginning __readme_ of its own from
# here on, so that no block's variable changes them.
__readme_readme=$readme
__readme_repo=$repo
__readme_blocks=$blocks
__readme_log=$work/log
__readme_reports=$work/reports
__readme_top_before=$top_before
__readme_count=0
unset readme source build repo blocks entry top_before
export HOME=$work/home TMPDIR=$work/tmp
unset work KIT_REGISTRY XDG_CONFIG_HOME DISPLAY WAYLAND_DISPLAY HOSTWIN_DRIVER HOSTWIN_STEPS PRAXOTEK_SIM PRAXOTEK_BACKEND
# The status a README line's comment says ("status N"), else nothing.
__readme_said_status() { sed -n "$1{s/.*#.*status \([0-9][0-9]*\).*/\1/p;}" "$__readme_readme"; }
make() {
  case ${1:-} in
    install) shift; command make --no-print-directory -o build install "$@" ;;
    uninstall) command make --no-print-directory "$@" ;;
    *) echo "the README test runs no make ${1:-}" >&2; return 1 ;;
  esac
}
cd "$__readme_repo" || exit 1
for __readme_block in "$__readme_blocks"/*.sh; do
  __readme_first=$(cat "${__readme_block%.sh}.line")
  : >"$__readme_reports"
  printf '== README line %s\n' "$__readme_first" >>"$__readme_log"
  set -E
  trap 'printf "%s %s %s %s\n" "$?" "$BASH_SUBSHELL" "$LINENO" "${BASH_SOURCE[0]}" >>"$__readme_reports"' ERR
  . "$__readme_block" </dev/null >>"$__readme_log" 2>&1
  __readme_status=$?
  trap - ERR
  set +E
  __readme_count=$((__readme_count + 1))
  __readme_what="the block at README line $__readme_first"

  # Each command that ended non-zero, less a subshell that ended with its last command's
  # status (said just before, one level deeper), must have its status said on its line.
  __readme_said_end=no
  __readme_previous=""
  while read -r __readme_code __readme_level __readme_line __readme_file; do
    [ "$__readme_file" = "$__readme_block" ] || continue
    if [ -n "$__readme_previous" ] && [ "${__readme_previous% *}" = "$__readme_code" ] &&
       [ "${__readme_previous#* }" -gt "$__readme_level" ]; then
      __readme_previous="$__readme_code $__readme_level"
      continue
    fi
    __readme_previous="$__readme_code $__readme_level"
    __readme_at=$((__readme_first + __readme_line - 1))
    if [ "$(__readme_said_status "$__readme_at")" != "$__readme_code" ]; then
      printf '%s\n' "$(tail -n 30 "$__readme_log")"
      fail "README line $__readme_at ended with status $__readme_code, which the README does not say: $(sed -n "${__readme_at}p" "$__readme_readme")"
    fi
    [ "$__readme_code" = "$__readme_status" ] && __readme_said_end=yes
  done <"$__readme_reports"
  if [ "$__readme_status" != 0 ] && [ "$__readme_said_end" != yes ]; then
    printf '%s\n' "$(tail -n 30 "$__readme_log")"
    fail "$__readme_what ended with status $__readme_status, which the README does not say"
  fi
  [ "$PWD" = "$__readme_repo" ] ||
    fail "$__readme_what leaves the shell in $PWD, not in the repository's folder"
done
[ "$(ls -A "$__readme_repo")" = "$__readme_top_before" ] ||
  fail "the blocks wrote into the repository's folder: $(ls -A "$__readme_repo")"
__readme_skipped=$(cat "$__readme_blocks/skipped" 2>/dev/null | wc -l)
cd / && rm -rf "${__readme_repo%/repo}"
echo "the README's $__readme_count shell blocks run as pasted, in order ($__readme_skipped lines skipped)"
