# The two commands of this project are `make run` and `make test`; both install what is missing.
SHELL := /bin/bash
.DEFAULT_GOAL := run
JOBS ?= 2

PROFILE := station-profile.json
TEST_PROFILE := tests/station/profile.json
APP := velmirana-fm-desktop
WINDOWS_CHECK := build-windows-check

.PHONY: setup build build-test run test test-host test-windows test-ui test-e2e demo bench package lint format clean

setup:
	@scripts/setup.sh

# $(1) station profile, $(2) UI output folder, $(3) host build folder, $(4) build type
define build_player
	STATION_PROFILE=$(abspath $(1)) RENDERER_OUT=$(abspath $(2)) npx vite build --logLevel warn
	cmake -S . -B $(3) -DCMAKE_BUILD_TYPE=$(4) -DSTATION_PROFILE=$(abspath $(1)) -DRENDERER_DIR=$(abspath $(2)) >/dev/null
	cmake --build $(3) -j $(JOBS)
endef

build: setup
	$(call build_player,$(PROFILE),dist/renderer,build,Release)

# The test and demo build: the same program, pointed at the local station server.
build-test: setup
	$(call build_player,$(TEST_PROFILE),build-test/renderer,build-test,RelWithDebInfo)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: there is no display here (DISPLAY is not set); 'make demo' runs the player under Xvfb"; exit 1; fi
	build/$(APP)

test: build-test
	$(MAKE) --no-print-directory test-host test-windows test-ui test-e2e

test-host:
	ctest --test-dir build-test --output-on-failure

# The Windows check: the host's Qt-free code built with MinGW-w64, its tests run under Wine.
test-windows: setup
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

# The Debian package of the release build, in build/.
package: build
	cd build && cpack -G DEB

lint:
	scripts/check-header-names.sh
	npx eslint ui tests/station tests/e2e bench
	npx prettier --check ui tests/station tests/e2e bench
	find src tests/host -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

format:
	npx prettier --write ui tests/station tests/e2e bench
	find src tests/host -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-test dist $(WINDOWS_CHECK)
