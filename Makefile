# Entry points: `make test` builds everything with the sanitizers and runs every test;
# `make bench` builds in release mode and runs the benchmarks.
JOBS ?= $(shell nproc)

.PHONY: test bench setup clean

setup:
	@scripts/setup

test: setup
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@ctest --preset test -j $(JOBS)

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

clean:
	rm -rf build
