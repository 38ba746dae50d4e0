#!/bin/sh
# Replays a fuzz target's inputs in a folder of its own and checks that the target wrote
# nothing but there: it runs in an empty working folder with an empty TMPDIR (both in a new
# folder under the test's TMPDIR), and afterwards both must be empty again (the target's
# scratch folder removed, no file left in the working folder).
#   replay_in_own_folder.sh <replay program> <input folder or file>...
set -u
program=$1
shift
base=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-replay.XXXXXX") || exit 1
mkdir "$base/work" "$base/tmp"
( cd "$base/work" && TMPDIR="$base/tmp" exec "$program" "$@" )
status=$?
for folder in work tmp; do
  left=$(find "$base/$folder" -mindepth 1 | head -5)
  if [ -n "$left" ]; then
    echo "replay: $(basename "$program") left files in its $folder folder:" >&2
    echo "$left" >&2
    status=1
  fi
done
rm -rf "$base"
exit $status
