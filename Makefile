# make test   builds both configurations and runs every test (native, then under Wine)
# make demo   runs the modules under Wine with the stand-in engines
# make build  builds only, into build/
# make screenshots  takes the README's pictures (Faralon's panel and settings dialog) into docs/
# make dist   packs the release archives into build/dist/
.PHONY: setup build build-win build-native test test-native test-wine demo screenshots dist clean

# One step after the other, whatever -j says: setup before the compilers are used, the tests only
# once everything is built. Each step takes JOBS for its own parallel work.
.NOTPARALLEL:

JOBS ?= $(shell nproc)
WIN_DIR := build/win
NATIVE_DIR := build/native

setup:
	@./scripts/setup.sh

build: setup build-win build-native

build-win:
	@cmake -S . -B $(WIN_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WIN_DIR) -j $(JOBS)

build-native:
	@cmake -S . -B $(NATIVE_DIR) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE_DIR) -j $(JOBS)

test: build test-native test-wine

test-native:
	@ctest --test-dir $(NATIVE_DIR) --no-tests=error --output-on-failure -j $(JOBS)

# One virtual display, one warm Wine server (of the test run's own prefix) and one private sound
# server for the whole run; system tests start real programs, so they run one at a time.
test-wine:
	@./scripts/with-display.sh ./scripts/with-sound-server.sh ctest --test-dir $(WIN_DIR) --no-tests=error --output-on-failure

demo: build
	@./scripts/demo.sh

screenshots: build
	@./scripts/screenshots.sh

dist: build
	@./scripts/dist.sh

clean:
	rm -rf build
