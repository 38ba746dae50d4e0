# Entry points: `make build` builds the programs and the libraries they load in release mode
# (build/release, the build `make bench` uses too); `make install PREFIX=...` (default
# /usr/local) installs them there: programs in bin/, the kit's shared libraries in
# lib/display-kit/, zul's help file in share/display-kit/, desktop entries, icons and manual
# pages in share/ (DESTDIR is honoured), every folder it makes 0755 whatever the umask, its
# manifest kept under the prefix in share/display-kit/ and nothing left in the build folder
# (scripts/install); `make uninstall PREFIX=...` removes what the installs put there, by that
# manifest, and the folders they made (scripts/uninstall), each prefix on its own; every path
# may hold blanks; `make test` builds everything with the sanitizers and
# runs every test (its temporary files under build/test/tmp, so that two checkouts can test
# at once; under the null display driver, so that no test opens windows on the desktop it
# runs on); `make bench` builds in release mode and runs the benchmarks; `make fuzz` builds
# the fuzz targets of fuzz/ with clang and runs them, at most JOBS at a time, each for
# FUZZ_SECONDS (default 600): the run takes rounds of JOBS targets, each FUZZ_SECONDS long
# (16 targets: 8 rounds with JOBS=2, 2 with JOBS=8), then prints each target's executions,
# coverage and findings; `make demo`
# runs the release build's praxotek on the simulated PC (default configuration) in a
# temporary folder and shows its screen and log, then zul's batch run over the samples of
# samples/ and the bytes it changed. KIT_WERROR=ON (`make test KIT_WERROR=ON`, as .ci/run
# does) makes every warning an error in the builds of test, bench and fuzz; it is off by
# default, so that a newer compiler's new warnings never stop a user's build.
KIT_WERROR ?= OFF
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
RELEASE = build/release

# A value as one word of the shell, whatever it holds (blanks, quotes, dollars): in single
# quotes, each single quote of it written as '\''. Every path the recipes build from
# PREFIX, DESTDIR and the checkout's folder goes through it.
shell_word = '$(subst ','\'',$(1))'
# The prefix as an absolute path with its . and .. resolved (links are kept), made by the
# shell: make's own abspath would split a path at its blanks.
install_prefix = $$(realpath -ms -- $(call shell_word,$(PREFIX)))

FUZZ_SECONDS ?= 600
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer

.PHONY: build install uninstall test bench fuzz demo setup clean

setup:
	@scripts/setup

test: setup
	@cmake --preset test -DKIT_WERROR=$(KIT_WERROR) >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@mkdir -p build/test/tmp
	@HOSTWIN_DRIVER=null TMPDIR=$(call shell_word,$(CURDIR)/build/test/tmp) \
	  TEST_TMPDIR=$(call shell_word,$(CURDIR)/build/test/tmp) ctest --preset test -j $(JOBS)

bench: setup
	@cmake --preset release -DKIT_WERROR=$(KIT_WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

fuzz:
	@scripts/setup fuzz
	@cmake -S . -B build/fuzz -DKIT_FUZZ=ON -DKIT_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIT_WERROR=$(KIT_WERROR) \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" "-DCMAKE_C_FLAGS=$(FUZZ_FLAGS)" >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@fuzz/run $(call shell_word,$(CURDIR)/build/fuzz) $(FUZZ_SECONDS) $(JOBS)

# Configured once (later builds reconfigure themselves when a CMakeLists changes). The
# second pass only gathers the compiler's dependency files, which the build tool does on
# the run after a compile: so `sudo make install` after `make build` writes nothing into the
# build folder.
build: setup
	@[ -f $(RELEASE)/CMakeCache.txt ] || cmake --preset release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target kit_programs -- --no-print-directory
	@cmake --build $(RELEASE) --target kit_programs >/dev/null

install: build
	@prefix=$(install_prefix) && DESTDIR=$(call shell_word,$(DESTDIR)) \
	  scripts/install $(call shell_word,$(CURDIR)/$(RELEASE)) "$$prefix"

uninstall:
	@prefix=$(install_prefix) && DESTDIR=$(call shell_word,$(DESTDIR)) scripts/uninstall "$$prefix"

demo: build
	@folder=$$(mktemp -d) && program=$(call shell_word,$(CURDIR)/$(RELEASE)/bin/praxotek) && cd "$$folder" && \
	  echo "== praxotek on the simulated PC (in $$folder)" && \
	  { env -u PRAXOTEK_SIM "$$program"; code=$$?; } ; \
	  echo "== exit code $$code" && echo "== PRAXOTEK.LOG" && \
	  { [ -f PRAXOTEK.LOG ] && tr -d '\r' < PRAXOTEK.LOG || echo "(no log written)"; }; \
	  cd / && rm -rf "$$folder"
	@folder=$$(mktemp -d) && program=$(call shell_word,$(CURDIR)/$(RELEASE)/bin/zul) && \
	  cp samples/vga.dat samples/vga.zsf samples/vga.ssf "$$folder" && cd "$$folder" && \
	  echo "== zul batch run: zul -s vga.dat vga.zsf vga.ssf vga-dvi.dat (samples/, in $$folder)" && \
	  echo "== vga.ssf" && cat vga.ssf && \
	  { env -u HOSTWIN_STEPS HOSTWIN_DRIVER=null KIT_REGISTRY="$$folder/registry" "$$program" \
	      -s vga.dat vga.zsf vga.ssf vga-dvi.dat; code=$$?; } ; echo "== exit code $$code" && \
	  echo "== the bytes it changed (offset: vga.dat -> vga-dvi.dat, hexadecimal)" && \
	  { [ -f vga-dvi.dat ] && cmp -l vga.dat vga-dvi.dat | \
	      awk 'function o(t, n, i) { n = 0; for (i = 1; i <= length(t); ++i) n = n * 8 + substr(t, i, 1); return n } \
	           { printf "%04x: %02x -> %02x\n", $$1 - 1, o($$2), o($$3) }' || echo "(no image saved)"; }; \
	  cd / && rm -rf "$$folder"

clean:
	rm -rf build
