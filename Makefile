# SPDX-License-Identifier: MIT
# make run: build a release build and start the program beside its palette.
# make test: build and run the whole test suite.
#   It runs twice: in the test build, then built with AddressSanitizer and UBSan;
#   then the libraries' vector path tests again with clang's sanitizers, which
#   see AVX-512 masked loads and stores. Then the paths other processors take:
#   the test build's dispatching tests on emulated x86-64 models, a clang build,
#   the raster tests built for aarch64; last the fuzzers replay their seeds and
#   fuzz for 30 s each.
# Both first install whatever Debian packages are missing.
JOBS ?= $(shell nproc)
# What each target needs installed (scripts/install-deps.sh PURPOSE).
DEPS = run
test: DEPS = test
fuzz: DEPS = test
bench: DEPS = bench
package: DEPS = package
docs: DEPS = package

.PHONY: all deps release run test clean

all: release

deps:
	@scripts/install-deps.sh $(DEPS)

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: release
	cd data && ../build/release/src/app/skelvane

test: deps
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)
	ctest --preset test
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	cmake --preset clang-asan >/dev/null
	cmake --build --preset clang-asan -j $(JOBS)
	ctest --preset clang-asan
	ctest --preset emulated
	cmake --preset clang >/dev/null
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang
	cmake --preset aarch64 >/dev/null
	cmake --build --preset aarch64 -j $(JOBS)
	ctest --preset aarch64
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

clean:
	rm -rf build

# make bench: build a release build with the benchmarks and run them all,
# ending with each comparison as a ratio of two times taken in the same run.
.PHONY: bench
bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	bench/run.sh build/bench/bench $(BENCH_ARGS)

# make package: the Debian packages (the program, a runtime package for each
# library, the development package with the reference, the Designer plugin,
# the Python module) in build/package/, from a release build configured for the
# prefix /usr.
.PHONY: package
package: deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	cpack --preset package

# make docs: the SDK's reference (the installed headers and docs/sdk.md) as
# HTML in build/docs/html.
.PHONY: docs
docs: deps
	cmake --preset docs >/dev/null
	cmake --build --preset docs --target docs

# make fuzz: the libFuzzer harnesses (clang, with the sanitizers), each fuzzing
# for FUZZ_SECONDS from its seed corpus in tests/fuzz/corpus.
FUZZ_SECONDS ?= 600
.PHONY: fuzz
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	SKELVANE_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz
