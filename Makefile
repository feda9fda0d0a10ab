# Thin front door over CMake presets. Every target first makes sure the Debian packages exist.
.PHONY: help deps configure build demo sample test test-asan bench format clean

JOBS ?= $(shell nproc)

# Plain `make` only lists the targets: installing packages or building is always asked for.
help:
	@echo "make demo       run the sample program (a window with a display, else a PNG)"
	@echo "make test       build and run every test (unit, component, end-to-end)"
	@echo "make test-asan  the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
	@echo "make bench      the benchmarks (release build)"
	@echo "make build      configure and build (debug, warnings on)"
	@echo "make deps       install the Debian packages the project needs"
	@echo "make format     clang-format every C++ file"
	@echo "make clean      remove the build directories"

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# Runs the sample program: a real window when a display is available, else a PNG.
demo: build
	@build/default/examples/tk-sample/tk-sample

sample: demo

test: build
	@ctest --preset default -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
