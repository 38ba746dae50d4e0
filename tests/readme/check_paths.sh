#!/bin/sh
# Every repository path a README names exists in the tree:
#   check_paths.sh README ROOT
# A path is a word of path characters with a '/' in it. It is a repository path when its
# first folder is one of the tree's top-level names, when it ends with '/', or when its last
# part has an extension; others ("and/or", menu paths such as File/Open...) are not paths.
# Not checked: paths under build/ (made by the build), absolute paths (/tmp, the system's
# files), paths from a variable ($HOME, $PREFIX) or the home folder (~), and paths relative
# to another folder (./, ../), such as files the programs write where they run. '*' matches
# as in the shell. Each missing path is named; the status is 1 when one is missing.
set -u
export LC_ALL=C
readme=${1:-}; root=${2:-}
[ -f "$readme" ] && [ -d "$root" ] || { echo "usage: check_paths.sh README ROOT" >&2; exit 2; }

# The README's repository paths, one a line.
paths() {
  grep -oE '[$~A-Za-z0-9_.*-]*/[A-Za-z0-9_.*/-]*' "$readme" | sed 's/[.,:;]*$//' | sort -u |
  while IFS= read -r word; do
    case $word in
      build/*|/*|'$'*|'~'*|./*|../*) continue ;;
    esac
    first=${word%%/*}
    last=${word##*/}
    if [ -n "$first" ] && [ -e "$root/$first" ]; then
      echo "$word"
    elif [ -z "$last" ]; then
      echo "$word"
    else
      case $last in
        *..*) ;;
        *.*[A-Za-z0-9]) echo "$word" ;;
      esac
    fi
  done
}

missing=$(paths | while IFS= read -r path; do
  found=no
  for match in "$root"/$path; do
    [ -e "$match" ] && found=yes && break
  done
  [ "$found" = yes ] || echo "$readme names $path, which is not in the tree"
done)
[ -z "$missing" ] && exit 0
echo "$missing"
exit 1
