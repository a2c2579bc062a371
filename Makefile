# Entry points of the repository. `make demo` and `make test` do all set-up on a fresh machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
DEMO_BUILD ?= build-demo
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all deps test-deps configure build test test-clang asan bench install demo clean

all: build

deps:
	bash scripts/install-deps

test-deps:
	bash scripts/install-deps --test

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: test-deps
	$(MAKE) build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite built with clang, so both compilers stay free of warnings and failures.
test-clang: test-deps
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVYK_BENCH=OFF
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

asan: test-deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVYK_SANITIZE=ON -DVYK_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

bench: test-deps
	$(MAKE) build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# The prefix is given at install time, so it holds also for a tree configured for another one.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Only the library and the programs the demo runs, in a tree without tests or benchmarks, so a
# fresh machine needs only the build packages.
demo: deps
	cmake -S . -B $(DEMO_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYK_TESTS=OFF -DVYK_BENCH=OFF
	cmake --build $(DEMO_BUILD) -j $(JOBS) --target optquery obsfeed obslist obsmesh soundfeed soundlist guidelist fieldcalc solartimes plotpng mapfigure gridpng sfcplotpng skewtpng planviewpng meteopng crossview layerpng
	bash scripts/demo $(DEMO_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(DEMO_BUILD)
