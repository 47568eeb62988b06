# Lagoon: the two commands of the README and the steps they are made of.
#   make run    builds everything, packs the demo saver and plays it with the native player
#               (make run-windows: the Windows player under Wine)
#   make test   installs what is missing, builds both builds and runs every test
JOBS ?= $(shell nproc)

.PHONY: all setup linux asan tsan win32 unit unit-asan unit-tsan linux-sound-tests linux-configure-tests windows-tests linux-tests test run run-windows deb bench fuzz soak clean

all: linux win32

setup:
	bash scripts/setup

linux:
	cmake --preset linux >/dev/null
	cmake --build --preset linux -j $(JOBS)

# AddressSanitizer and UndefinedBehaviorSanitizer build of what its tests run: the unit tests,
# the tool and the fuzz corpora's replays; the players are left out, as their tests run the
# plain build.
asan:
	cmake --preset linux-asan >/dev/null
	cmake --build --preset linux-asan -j $(JOBS) --target unit_tests lagoon fuzz_replays

# ThreadSanitizer build of the unit tests; only the tests of threaded code run under it.
tsan:
	cmake --preset linux-tsan >/dev/null
	cmake --build --preset linux-tsan -j $(JOBS) --target unit_tests lagoon

win32:
	cmake --preset win32 >/dev/null
	cmake --build --preset win32 -j $(JOBS)

unit: linux
	ctest --preset linux -j $(JOBS)

unit-asan: asan
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset linux-asan -j $(JOBS)

unit-tsan: tsan
	TSAN_OPTIONS=halt_on_error=1 ctest --preset linux-tsan -j $(JOBS)

# The Linux player's sound outputs, recorded from a private PulseAudio server.
linux-sound-tests: linux
	bash tests/e2e-linux/sound.sh build/linux

# The configuration windows on GTK (lagoon-configure) under Xvfb, driven by xdotool.
linux-configure-tests: linux win32
	bash tests/e2e-linux/configure.sh build/linux build/win32/lagoon.scr

windows-tests: linux win32
	bash scripts/test-windows

# The native player's end-to-end tests under Xvfb and XScreenSaver (the demo saver carries
# the Windows player, so win32 is built too).
linux-tests: linux win32
	bash scripts/test-linux

test: setup
	$(MAKE) unit unit-asan unit-tsan linux-sound-tests linux-configure-tests windows-tests linux-tests

run: setup linux win32
	bash scripts/run-demo

run-windows: setup linux win32
	bash scripts/run-demo --windows

# The Debian package of the tool and the native player (build/linux/lagoon_VERSION_ARCH.deb).
deb: setup linux
	cd build/linux && cpack -G DEB

# Runs every fuzz target for FUZZ_SECONDS (default 60) each; see scripts/fuzz.
fuzz: setup
	bash scripts/fuzz

# The soak tests (not part of `make test`): a 24-hour show on the virtual clock with the
# resident size sampled, then 20 minutes of /S under Wine with its resident size and handles
# sampled every minute (SOAK_WINE_MINUTES); see tests/soak/.
soak: linux win32
	bash tests/soak/show-memory.sh build/linux/lagoon 24h --rss
	bash tests/soak/wine-show.sh

bench: linux
	for b in build/linux/bench_*; do $$b; done

clean:
	rm -rf build
