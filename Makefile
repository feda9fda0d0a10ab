# Thin front door over CMake presets. Every target first makes sure the Debian packages it uses
# exist (scripts/install-deps GROUP: build for the programs, test, bench, fuzz, valgrind, docs).
.PHONY: help deps configure build demo sample gallery spin-edits spin-sample unit-converter test test-asan \
	bench bench-peers fuzz monkey valgrind docs format clean

JOBS ?= $(shell nproc)
# The configure/build/test preset: default, or ci (warnings as errors).
PRESET ?= default

# Plain `make` only lists the targets: installing packages or building is always asked for.
help:
	@echo "make demo       run kelo-demo (a window with a display, else a PNG)"
	@echo "make sample     run the toolkit's sample program tk-sample"
	@echo "make gallery    run tk-gallery, the toolkit's stock controls in their states"
	@echo "make spin-edits run spin-edits, four spin edits set up differently"
	@echo "make spin-sample run spin-sample, one spin edit to try by hand"
	@echo "make unit-converter run unit-converter, a small length converter with a menu bar"
	@echo "make test       build and run every test (unit, component, end-to-end)"
	@echo "make test-asan  the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
	@echo "make bench      the benchmarks (release build)"
	@echo "make bench-peers our spin edit beside Qt, GTK, FLTK and the standard library (PEERS_DIR)"
	@echo "make build      configure and build (debug, warnings on)"
	@echo "make deps       install every Debian package any target needs"
	@echo "make fuzz       each fuzz target for FUZZ_SECONDS (default 60; clang, libFuzzer)"
	@echo "make monkey     the long random-interaction run under the sanitizers (EVENTS, SEED)"
	@echo "make valgrind   tk-sample and kelo-demo under valgrind, headless and on Xvfb"
	@echo "make docs       the API reference and guides (Doxygen) in build/docs/html"
	@echo "make format     clang-format every C++ file"
	@echo "make clean      remove the build directories"

deps:
	@scripts/install-deps

# The ci and asan presets build everything, benchmarks included, so that all code compiles
# warning-free: they need every library. The default preset builds the tests and benchmarks only
# when GoogleTest or Google Benchmark is installed, so that the programs need the build group
# alone.
CI_GROUPS = $(if $(filter ci asan,$(PRESET)),test bench)
TEST_GROUPS = test $(CI_GROUPS)

configure:
	@scripts/install-deps build $(CI_GROUPS)
	@cmake --preset $(PRESET) >/dev/null

build:
	@scripts/install-deps $(TEST_GROUPS)
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Runs the demo program until its window is closed: a real window when a display is available,
# else a PNG of the form. Builds only what the demo needs.
demo: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target kelo-demo
	@build/$(PRESET)/demo/kelo-demo

# The example programs, each built alone and run like the demo.
sample gallery spin-edits spin-sample unit-converter: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target $(PROGRAM_$@)
	@build/$(PRESET)/examples/$(PROGRAM_$@)/$(PROGRAM_$@)
PROGRAM_sample := tk-sample
PROGRAM_gallery := tk-gallery
PROGRAM_spin-edits := spin-edits
PROGRAM_spin-sample := spin-sample
PROGRAM_unit-converter := unit-converter

# A test that fails runs once more: the end-to-end tests drive real X servers with xdotool, and
# a rare lost key on a loaded machine should not fail the run; a real fault fails both times.
test: build
	@ctest --preset $(PRESET) -j $(JOBS) --no-tests=error --repeat until-pass:2

test-asan:
	@scripts/install-deps test bench
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS) --repeat until-pass:2

bench:
	@scripts/install-deps bench
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The peer harness: builds its programs (Qt, GTK, FLTK, stdlib) into /tmp/peers-build and
# bench/kelo_peer (-O2, as the peers are built), then runs every peer side by side with
# instruction counts. PEERS_ARGS="" for times only. The run gets a private XDG_CACHE_HOME: the
# toolkit's font cache is shared by every process of the user, and a miss another environment
# causes would charge fontconfig's start to whichever run meets it.
PEERS_DIR ?= $(firstword $(wildcard $(abspath ../shared/peers ../../shared/peers)))
PEERS_ARGS ?= --instr
bench-peers:
	@scripts/install-deps bench
	@BUILD_DIR=/tmp/peers-build $(PEERS_DIR)/build.sh
	@cmake -S . -B build/peers -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DKELO_BUILD_TESTS=OFF \
	  -DKELO_PEERS_DIR=$(PEERS_DIR) >/dev/null
	@cmake --build build/peers -j $(JOBS) --target kelo_peer
	@cache=$$(mktemp -d) && trap 'rm -rf "$$cache"' EXIT && \
	  XDG_CACHE_HOME="$$cache" BUILD_DIR=/tmp/peers-build \
	  EXTRA_PEERS="kelo=$(CURDIR)/build/peers/bench/kelo_peer" $(PEERS_DIR)/run.sh $(PEERS_ARGS)

# Each fuzz target for FUZZ_SECONDS on its committed seeds; what it finds on the way is kept in
# build/fuzz/corpus/ and a failing input is written to build/fuzz/.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := value_text gauge_math form_binary form_text bitmap icon
fuzz:
	@scripts/install-deps fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t && \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s" && \
	  build/fuzz/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/ build/fuzz/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

# The long random-interaction run under the sanitizers: make monkey EVENTS=100000 [SEED=n].
EVENTS ?= 100000
SEED ?= 1
monkey:
	@scripts/install-deps test bench
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target component_tests
	@MONKEY_EVENTS=$(EVENTS) MONKEY_SEED=$(SEED) TK_BACKEND=headless LC_ALL=C.UTF-8 \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  build/asan/tests/component_tests --gtest_filter='Monkey.*'

# tk-sample under valgrind, headless and on the SDL and X11 backends in a private Xvfb, and
# kelo-demo on X11.
valgrind: build
	@scripts/install-deps valgrind
	@bash tests/e2e/valgrind_tk_sample.sh build/default/examples/tk-sample/tk-sample \
	  build/default/tests/x_close_window build/default/demo/kelo-demo

# The API reference and the guides: Doxygen over the public headers and docs/, with the pictures
# of the spin edit rendered headless first. Any Doxygen warning fails it.
docs:
	@scripts/install-deps docs $(CI_GROUPS)
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target docs

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
