#!/bin/sh
# The Makefile in a checkout whose path holds a blank: a copy of the source under
# "<work>/check out" runs `make build`, compiling every program and library there (its
# build/release configured beforehand without optimisation, benchmarks or tests, so that
# the build is as short as it can be and still compiles and links everything from paths
# with blanks); `make install` into "<work>/my prefix", which holds folders of
# its own; the installed programs from another folder (praxotek; regsvr registers the
# component at its path with blanks, and zul's session creates it from there); `make demo`
# runs both programs; `make uninstall` leaves the prefix as it was; the same through a DESTDIR
# with a blank. Run as root, the checkout is another user's, as a user's clone is: root's
# `make install` (as `sudo make install`) leaves no file of root's in it, the user's own
# `make install` into a prefix of the user's works after it, and each prefix uninstalls on
# its own, the user's first. `make test` and `make fuzz` hand their paths on whole, to
# stand-ins for cmake and ctest and to fuzz/run over a stand-in fuzz target. Last, the
# checkout's programs, built without a sanitizer, run out of memory under `ulimit -v`.
#   blank_paths.sh SOURCE WORK [JOBS]
# JOBS: the jobs of the checkout's build (2).
set -u
source=$1; work=$2; jobs=${3:-2}
fail() { printf '%s\n' "$*"; exit 1; }
# As root, another user (tests/install/other_user.sh) owns the checkout; it reaches the
# checkout through folders only root may enter (CI's clone) by the right to read and search
# every folder, and writes only what it owns.
other=
if [ "$(id -u)" = 0 ]; then
  . "$source/tests/install/other_user.sh"
  other=$other_user
  other_user_caps=+dac_read_search
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
checkout="$work/check out"
prefix="$work/my prefix"

# The source without its builds and history, and what the programs need of it.
mkdir -p "$checkout" && (cd "$source" && tar --exclude=./build --exclude=./.git -cf - .) | (cd "$checkout" && tar -xf -) ||
  fail "the source could not be copied"
cmake -S "$checkout" -B "$checkout/build/release" -DCMAKE_BUILD_TYPE=Release -DKIT_TESTS=OFF -DKIT_BENCH=OFF \
      -DCMAKE_C_FLAGS_RELEASE=-O0 -DCMAKE_CXX_FLAGS_RELEASE=-O0 >"$work/configure.log" 2>&1 ||
  fail "the checkout's build could not be configured: $(cat "$work/configure.log")"
rm -f "$work/configure.log"
# Everything the setup installs is there already (the test build was made).
printf '#!/bin/sh\nexit 0\n' >"$checkout/scripts/setup"
cd "$checkout" || exit 1

make build JOBS="$jobs" >"$work/build.log" 2>&1 || fail "make build: $(cat "$work/build.log")"
# As root, the checkout is another user's, as a user's own clone is under `sudo make install`.
if [ -n "$other" ]; then
  chown -R "$other_user:$other_user" "$checkout" || exit 1
fi
root_files() { [ -z "$other" ] || find "$checkout" -user 0; }

# Installed into the prefix with the blank, and nowhere else; the install leaves nothing in
# the build tree (and, run by root, no file of root's in the user's checkout).
mkdir -p "$prefix/bin" "$prefix/share/man" && : >"$prefix/bin/other-program" || exit 1
before=$(cd "$prefix" && find . | sort)
make install PREFIX="$prefix" >"$work/install.log" 2>&1 || fail "make install: $(cat "$work/install.log")"
[ -x "$prefix/bin/zul" ] && [ -f "$prefix/lib/display-kit/libvantrix.so" ] ||
  fail "not installed into '$prefix': $(cat "$work/install.log")"
[ "$(ls "$work" | tr '\n' ' ')" = "build.log check out install.log my prefix " ] ||
  fail "the install made folders beside the prefix: $(ls "$work")"
[ -f "$prefix/share/display-kit/install_manifest.txt" ] || fail "the install kept no manifest under '$prefix'"
[ -z "$(find "$checkout/build/release" -maxdepth 1 -name 'install_*')" ] ||
  fail "the install left in the build tree: $(find "$checkout/build/release" -maxdepth 1 -name 'install_*')"
[ -z "$(root_files)" ] || fail "the install as root left root's files in the user's checkout: $(root_files)"

# Then the checkout's user installs the same build into a prefix of its own, and runs it.
if [ -n "$other" ]; then
  user_prefix="$work/user prefix"
  user_home="$work/user home"
  mkdir "$user_prefix" "$user_home" && chown "$other_user:$other_user" "$user_prefix" "$user_home" || exit 1
  as_user() { (cd "$1" && shift && as_other_user env -u KIT_REGISTRY HOME="$user_home" "$@"); }
  as_user "$checkout" make install PREFIX="$user_prefix" >"$work/user.log" 2>&1 ||
    fail "the user's make install after root's: $(cat "$work/user.log")"
  [ -z "$(find "$user_prefix" ! -user "$other_user")" ] || fail "the user's install holds others' files"
  as_user "$user_home" "$user_prefix/bin/regsvr" "$user_prefix/lib/display-kit/libvantrix.so" >"$work/user.log" 2>&1 ||
    fail "the user's regsvr: $(cat "$work/user.log")"
  as_user "$user_home" env -u PRAXOTEK_SIM "$user_prefix/bin/praxotek" >"$work/user.log" 2>&1 ||
    fail "the user's praxotek: $(cat "$work/user.log")"
  [ -z "$(root_files)" ] || fail "root's files in the user's checkout: $(root_files)"
fi

# The installed programs, each run from a folder of its own.
mkdir -p "$work/elsewhere" && cd "$work/elsewhere" || exit 1
env -u PRAXOTEK_SIM "$prefix/bin/praxotek" >screen 2>err || fail "praxotek ended with $?: $(cat err screen)"
[ -s PRAXOTEK.LOG ] || fail "praxotek wrote no log here"
KIT_REGISTRY="$work/elsewhere/registry" "$prefix/bin/regsvr" "$prefix/lib/display-kit/libvantrix.so" >out 2>&1 ||
  fail "regsvr ended with $?: $(cat out)"
grep -qF "@=\"$prefix/lib/display-kit/libvantrix.so\"" registry || fail "the component is registered elsewhere: $(cat registry)"
sh "$source/imageeditor/app/tests/session/run.sh" "$prefix/bin/zul" "$prefix/bin/regsvr" \
   "$prefix/lib/display-kit/libvantrix.so" "$source/imageeditor/app/tests/session" "$source/samples" \
   "$work/zul-session" >"$work/session.log" 2>&1 || fail "zul's session with the installed component: $(cat "$work/session.log")"
rm -rf "$work/elsewhere" "$work/zul-session" "$work/session.log"
cd "$checkout" || exit 1

# The demo runs both programs of the release build, each to its end.
make demo >"$work/demo.log" 2>&1 || fail "make demo: $(cat "$work/demo.log")"
[ "$(grep -c '^== exit code 0$' "$work/demo.log")" = 2 ] || fail "make demo ran: $(cat "$work/demo.log")"
grep -q '^== the bytes it changed' "$work/demo.log" && grep -q '^0120: ' "$work/demo.log" ||
  fail "the demo's batch run changed nothing: $(cat "$work/demo.log")"

# Each prefix uninstalls on its own, the user's first (by the user), then root's.
if [ -n "$other" ]; then
  as_user "$checkout" make uninstall PREFIX="$user_prefix" >"$work/user.log" 2>&1 ||
    fail "the user's make uninstall: $(cat "$work/user.log")"
  [ -z "$(ls -A "$user_prefix")" ] || fail "after the user's uninstall its prefix holds: $(cd "$user_prefix" && find .)"
  [ -x "$prefix/bin/zul" ] || fail "the user's uninstall removed root's install"
  rm -rf "$user_prefix" "$user_home" "$work/user.log"
fi
make uninstall PREFIX="$prefix" >"$work/uninstall.log" 2>&1 || fail "make uninstall: $(cat "$work/uninstall.log")"
[ "$(cd "$prefix" && find . | sort)" = "$before" ] || fail "after the uninstall the prefix holds: $(cd "$prefix" && find .)"
[ -z "$(root_files)" ] || fail "root's files in the user's checkout: $(root_files)"

# Staged under a DESTDIR with a blank, and removed from there.
stage="$work/stage dir"
make install DESTDIR="$stage" PREFIX="/opt/display kit" >"$work/install.log" 2>&1 || fail "make install DESTDIR: $(cat "$work/install.log")"
[ -x "$stage/opt/display kit/bin/vym" ] || fail "not staged under '$stage': $(cat "$work/install.log")"
make uninstall DESTDIR="$stage" PREFIX="/opt/display kit" >"$work/uninstall.log" 2>&1 ||
  fail "make uninstall DESTDIR: $(cat "$work/uninstall.log")"
[ -z "$(find "$stage" ! -type d)" ] && [ ! -e "$stage/opt/display kit" ] ||
  fail "left in the staging folder: $(find "$stage")"

# make test's temporary folder and make fuzz's build folder, whole. The stand-in cmake does
# nothing, ctest writes the folders it was given; fuzz/run runs a stand-in fuzz target that
# says what libFuzzer says at its end.
mkdir -p "$work/stand-ins" "build/fuzz/fuzz" || exit 1
printf '#!/bin/sh\nexit 0\n' >"$work/stand-ins/cmake"
printf '#!/bin/sh\nprintf "%%s\\n" "$TMPDIR" "$TEST_TMPDIR" >"%s/ctest.env"\n' "$work" >"$work/stand-ins/ctest"
printf '#!/bin/sh\necho "#42\tDONE   cov: 7 ft: 9"\necho "Done 42 runs in 0 second(s)"\n' >build/fuzz/fuzz/sample_fuzz
chmod +x "$work/stand-ins/cmake" "$work/stand-ins/ctest" build/fuzz/fuzz/sample_fuzz
PATH="$work/stand-ins:$PATH" make test JOBS=1 >"$work/test.log" 2>&1 || fail "make test: $(cat "$work/test.log")"
[ "$(cat "$work/ctest.env")" = "$(printf '%s\n' "$checkout/build/test/tmp" "$checkout/build/test/tmp")" ] &&
  [ -d "$checkout/build/test/tmp" ] || fail "ctest's temporary folders: $(cat "$work/ctest.env")"
PATH="$work/stand-ins:$PATH" make fuzz JOBS=1 FUZZ_SECONDS=1 >"$work/fuzz.log" 2>&1 || fail "make fuzz: $(cat "$work/fuzz.log")"
grep -Eq '^sample +42 +7 +9 ' "$work/fuzz.log" || fail "the fuzz run's table: $(cat "$work/fuzz.log")"
[ -f "build/fuzz/fuzz-work/sample/log" ] || fail "the fuzz run kept no log in '$checkout/build/fuzz/fuzz-work'"

# The checkout's build has no sanitizer, so its programs start under a memory limit: out of
# memory is said and aborts nothing (tests/environments/memory.sh, skipped in make test's
# own sanitizer build).
sh "$source/tests/environments/memory.sh" "$checkout/build/release/bin/zul" "$checkout/build/release/bin/vym" \
   "$checkout/samples" "$work/memory" no >"$work/memory.log" 2>&1 || fail "under a memory limit: $(cat "$work/memory.log")"

cd / && rm -rf "$work"
echo "the Makefile works in a checkout, a prefix and a staging folder whose paths hold blanks"
