# Thin front door over CMake presets. Every target first makes sure the Debian packages exist.
.PHONY: deps configure build demo sample test test-asan bench format clean

JOBS ?= $(shell nproc)
# The configure/build/test preset: default, or ci (warnings as errors).
PRESET ?= default

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Runs the sample program: a real window when a display is available, else a PNG.
demo: build
	@build/$(PRESET)/examples/tk-sample/tk-sample

sample: demo

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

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
