# Entry points: `make test` builds everything with the sanitizers and runs every test (its
# temporary files under build/test/tmp, so that two checkouts can test at once; under the
# null display driver, so that no test opens windows on the desktop it runs on);
# `make bench` builds in release mode and runs the benchmarks; `make fuzz` builds the fuzz
# targets of fuzz/ with clang and runs them all at once for FUZZ_SECONDS (default 600) on
# every core, then prints each one's executions, coverage and findings; `make demo` runs
# praxotek on the simulated PC (default configuration) in a temporary folder and shows its
# screen and log, then zul's batch run over a small image.
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 600
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer

.PHONY: test bench fuzz demo setup clean

setup:
	@scripts/setup

test: setup
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@mkdir -p build/test/tmp
	@HOSTWIN_DRIVER=null TMPDIR=$(CURDIR)/build/test/tmp TEST_TMPDIR=$(CURDIR)/build/test/tmp ctest --preset test -j $(JOBS)

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

fuzz:
	@scripts/setup fuzz
	@cmake -S . -B build/fuzz -DKIT_FUZZ=ON -DKIT_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" "-DCMAKE_C_FLAGS=$(FUZZ_FLAGS)" >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@fuzz/run $(CURDIR)/build/fuzz $(FUZZ_SECONDS) $(JOBS)

demo: setup
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS) --target praxotek >build/demo-build.log 2>&1 || \
	  { cat build/demo-build.log; exit 1; }
	@folder=$$(mktemp -d) && program=$$(pwd)/build/test/bin/praxotek && cd "$$folder" && \
	  echo "== praxotek on the simulated PC (in $$folder)" && \
	  { env -u PRAXOTEK_SIM "$$program"; code=$$?; } ; \
	  echo "== exit code $$code" && echo "== PRAXOTEK.LOG" && \
	  { [ -f PRAXOTEK.LOG ] && tr -d '\r' < PRAXOTEK.LOG || echo "(no log written)"; }; \
	  cd / && rm -rf "$$folder"
	@cmake --build --preset test -j $(JOBS) --target zul >build/demo-build.log 2>&1 || \
	  { cat build/demo-build.log; exit 1; }
	@folder=$$(mktemp -d) && program=$$(pwd)/build/test/bin/zul && data=$$(pwd)/imageeditor/app/tests/batch && \
	  cd "$$folder" && cp "$$data/vga.zsf" "$$data/vga.ssf" . && \
	  printf '\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020' > vga.dat && \
	  echo "== zul batch run: zul -s vga.dat vga.zsf vga.ssf (in $$folder)" && echo "== vga.dat before" && \
	  od -An -tx1 vga.dat && { env -u HOSTWIN_STEPS HOSTWIN_DRIVER=null KIT_REGISTRY="$$folder/registry" "$$program" -s vga.dat vga.zsf vga.ssf; \
	  code=$$?; } ; echo "== exit code $$code" && echo "== vga.dat after" && od -An -tx1 vga.dat; \
	  cd / && rm -rf "$$folder"

clean:
	rm -rf build
