# The two commands of this project are `make run` and `make test`; both install what is missing.
SHELL := /bin/bash
.DEFAULT_GOAL := run
JOBS ?= 2

APP := velmirana-fm-desktop
WINDOWS_CHECK := build-windows-check

.PHONY: setup build run test test-host test-windows test-ui test-e2e demo bench bench-reconnect bench-resume soak package lint lint-host format clean

setup:
	@scripts/setup.sh

# Every build goes through a preset of CMakePresets.json; CMake builds the preset's UI itself.
build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# build-test is the test and demo build: the same program, pointed at the local station server.
# build-debug and build-asan are the same against a debug and a sanitizer build.
build-%: setup
	cmake --preset $* >/dev/null
	cmake --build --preset $* -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: there is no display here (DISPLAY is not set); 'make demo' runs the player under Xvfb"; exit 1; fi
	build/$(APP)

test: build-test
	$(MAKE) --no-print-directory test-host test-windows test-ui test-e2e

# PRESET=debug or PRESET=asan runs the host tests of that build.
PRESET ?= test
test-host:
	ctest --preset $(PRESET)

# The Windows check: the host's Qt-free code built with MinGW-w64 and its tests run under Wine,
# every Windows source checked against Qt's headers, the installer built and run under Wine, and
# the Linux test build's host tests run once more with a CRLF copy of their UI fixture.
test-windows: build-test
	cmake -S tests/windows -B $(WINDOWS_CHECK) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64-x86_64.cmake) >/dev/null
	cmake --build $(WINDOWS_CHECK) -j $(JOBS)
	ctest --test-dir $(WINDOWS_CHECK) --output-on-failure

test-ui:
	npx vitest run

test-e2e:
	node tests/e2e/run.mjs --build build-test

demo: build-test
	scripts/demo.sh build-test

bench: build-test
	node bench/run.mjs --build build-test

# What an outage costs the station when thousands of players reconnect: a simulation of their
# schedules, before and after the jitter; prints requests per second.
# The press of Play after a pause to the stream playing, with pause and rewind on and off.
bench-resume: build-test
	node bench/resume.mjs --build build-test

bench-reconnect: setup
	npx vite-node bench/reconnect-storm.ts

# Memory growth over a long listen beside the bare page, with a verdict (SOAK_MINUTES, 90 by
# default; a shorter run is a trial); not part of `make test`.
soak: build-test
	node bench/soak.mjs --build build-test

# The Debian package of the release build, in build/.
package: build
	cd build && cpack -G DEB

# The folders ESLint and Prettier check are listed once, in package.json's scripts.
HOST_SOURCES = find src tests/host -name '*.cpp' -o -name '*.h'

lint: setup
	scripts/check-header-names.sh
	scripts/check-layers.sh
	npm run --silent lint
	npm run --silent typecheck
	$(HOST_SOURCES) | xargs clang-format --dry-run --Werror
	$(MAKE) --no-print-directory lint-host

# clang-tidy over the host's sources with the test build's compile database. Configuring writes
# it without building anything; of the build only the generated headers are made, not the UI.
lint-host:
	cmake --preset test >/dev/null
	cmake --build --preset test --target generated_headers -j $(JOBS) >/dev/null
	run-clang-tidy -quiet -j $(JOBS) -p build-test '$(abspath src)/'

format:
	npm run --silent format
	$(HOST_SOURCES) | xargs clang-format -i

clean:
	rm -rf build build-test dist $(WINDOWS_CHECK)
