# make test   builds every configuration and runs every test (under Wine and natively, side by side)
# make demo   runs the modules under Wine with the stand-in engines
# make build  builds only, into build/
# make screenshots  takes the README's pictures (Faralon's panel and settings dialog) into docs/
# make dist   packs the release archives into build/dist/
# make fuzz   runs every fuzz target for FUZZ_SECONDS (default 300) each
# make soak   runs the soak tests for SOAK_SECONDS (default 600) each
# make bench  prints the modules' figures under Wine (docs/benchmarks.md)
.PHONY: setup build build-win build-native build-fuzz test test-native test-fuzz test-wine fuzz soak bench demo screenshots dist clean

# One step after the other, whatever -j says: setup before the compilers are used, the tests only
# once everything is built. Each step takes JOBS for its own parallel work.
.NOTPARALLEL:

JOBS ?= $(shell nproc)
WIN_DIR := build/win
NATIVE_DIR := build/native
FUZZ_DIR := build/fuzz

setup:
	@./scripts/setup.sh

build: setup build-win build-native build-fuzz

build-win:
	@cmake -S . -B $(WIN_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WIN_DIR) -j $(JOBS)

build-native:
	@cmake -S . -B $(NATIVE_DIR) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE_DIR) -j $(JOBS)

# The fuzz targets of the platform-free code, instrumented by clang's libFuzzer.
build-fuzz:
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTOLMIRA_FUZZ=ON \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)

# The Windows tests mostly wait on the programs' own timers, so the native side (its two builds and
# its tests) runs meanwhile at the idle scheduling class: it takes the cores only while the Wine
# lanes leave them idle, so that not even a niced compiler delays the wake-ups of Wine's sound
# threads (a late one puts a gap into the band, and the tests that decode the band garble their
# text). It starts with the Windows build, whose link steps leave a core idle now and then. Its
# output follows the Wine tests' when both are done.
NATIVE_LOG := build/native-side.log
test: setup
	@mkdir -p build; chrt --idle 0 nice -n 19 $(MAKE) --no-print-directory build-native build-fuzz test-native test-fuzz \
		>$(NATIVE_LOG) 2>&1 & native=$$!; \
	$(MAKE) --no-print-directory build-win && $(MAKE) --no-print-directory test-wine; wine=$$?; \
	wait $$native; native=$$?; \
	echo "== native and fuzz side (also in $(NATIVE_LOG)) =="; cat $(NATIVE_LOG); \
	[ $$wine -eq 0 ] || echo "make test: the Windows build or tests failed" >&2; \
	[ $$native -eq 0 ] || echo "make test: the native side failed (see above)" >&2; \
	[ $$wine -eq 0 ] && [ $$native -eq 0 ]

test-native:
	@ctest --test-dir $(NATIVE_DIR) --no-tests=error --output-on-failure -j $(JOBS)

# A few seconds per fuzz target with a fixed seed.
test-fuzz:
	@ctest --test-dir $(FUZZ_DIR) --no-tests=error --output-on-failure -j $(JOBS)

fuzz: setup build-fuzz
	@./scripts/fuzz.sh

SOAK_SECONDS ?= 600
soak: setup build-win
	@TOLMIRA_SOAK_SECONDS=$(SOAK_SECONDS) ./scripts/with-display.sh ctest --test-dir $(WIN_DIR) --no-tests=error \
		--output-on-failure -R Soak

# The Windows tests in WINE_LANES lanes side by side, each lane a Wine prefix, a virtual display and
# a private sound server of its own; within a lane the tests run one at a time. The tests that play
# or hear real-time sound come last, one after another in one lane, with no other test beside them.
WINE_LANES ?= 3
test-wine:
	@./scripts/wine-test-lanes.sh $(WINE_LANES) --test-dir $(WIN_DIR) --no-tests=error --output-on-failure \
		-LE real_time_sound; others=$$?; \
	./scripts/wine-test-lanes.sh 1 --test-dir $(WIN_DIR) --no-tests=error --output-on-failure -L real_time_sound; \
	sound=$$?; [ $$others -eq 0 ] && [ $$sound -eq 0 ]

bench: setup build-win
	@nice -n 10 ./scripts/with-display.sh ./scripts/wine-run $(WIN_DIR)/tests/bench/tolmira_bench.exe $(BENCH_ARGS)

demo: build
	@./scripts/demo.sh

screenshots: build
	@./scripts/screenshots.sh

dist: build
	@./scripts/dist.sh

clean:
	rm -rf build
