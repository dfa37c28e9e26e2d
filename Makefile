# The two commands of the README, and the builds behind them.
SHELL := /bin/bash
export LANG := C.UTF-8
JOBS ?= $(shell nproc)
# The installed copy's folder, and the folder on the PATH both commands are
# linked into (their manual pages go to its ../share/man); the desktop
# entry, the icons, the metadata and the completion go to $XDG_DATA_HOME
# (default ~/.local/share).
PREFIX ?= $(HOME)/.local/opt/vevidadido
BINDIR ?= $(HOME)/.local/bin

.PHONY: run test check setup release asan tsan-build test-release test-asan tsan run-release-tests \
        run-asan-tests run-tsan-tests fuzz bench clean install uninstall format format-check layers

setup:
	@bash scripts/setup.sh

# The program and the code under test at -O3; the tests' own sources at -O0.
release: setup
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVV_WERROR=ON -DVV_TEST_FLAGS=-O0
	cmake --build build/release -j $(JOBS)

# The sanitizer build: the code under test at -O1 with line tables (enough
# for the sanitizers' stack traces), the tests' own sources without
# optimisation.
asan: setup
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVV_WERROR=ON \
	      -DVV_SANITIZE=ON -DVV_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DVV_TEST_FLAGS=-O0
	cmake --build build/asan -j $(JOBS)

# The thread tests under ThreadSanitizer: the timer element (runtime) and
# the thread object under it (platform). Only those two test programs build
# (with the precompiled headers: a third less compiling than without).
tsan-build: setup
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVV_WERROR=ON -DVV_BENCH=OFF \
	      -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
	      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build build/tsan -j $(JOBS) --target runtime_thread_tests platform_thread_tests

run: release
	./build/release/vevidadido

# Each tree's tests, without building it first.
run-release-tests:
	cd build/release && ctest --output-on-failure -j $(JOBS)

run-asan-tests:
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)

run-tsan-tests:
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	    ./build/tsan/tests/runtime_thread_tests --gtest_filter='Thread.*'
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	    ./build/tsan/tests/platform_thread_tests --gtest_filter='Thread.*:GuiHandoff*'

test-release: release
	$(MAKE) --no-print-directory run-release-tests

test-asan: asan
	$(MAKE) --no-print-directory run-asan-tests

tsan: tsan-build
	$(MAKE) --no-print-directory run-tsan-tests

# The whole suite: the format and layer checks, the Release build and its tests, the
# sanitizer build and its tests, the thread tests under ThreadSanitizer.
# Each tree compiles at low priority while the tests of the one before run
# (scripts/alongside.sh).
test: format-check layers release
	@bash scripts/alongside.sh "$(MAKE) --no-print-directory run-release-tests" "$(MAKE) --no-print-directory asan"
	@bash scripts/alongside.sh "$(MAKE) --no-print-directory run-asan-tests" "$(MAKE) --no-print-directory tsan-build"
	$(MAKE) --no-print-directory run-tsan-tests

# The inner loop: the Release build and its tests only.
check: test-release

# The benchmarks of the Release build, medians of five runs, then the
# processor share of the real program left idle under Xvfb for 30 seconds.
bench: release
	./build/release/bench/vv_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bash scripts/idle_cpu.sh 30 build/release/vevidadido
	bash scripts/idle_cpu.sh 30 build/release/vevidadido 10000

# Every libFuzzer target for FUZZ_SECONDS each (0: each seed corpus once).
FUZZ_SECONDS ?= 30
fuzz: setup
	bash scripts/fuzz.sh all $(FUZZ_SECONDS)

# .clang-format applied to every C++ file of the tree, or checked.
format:
	@bash scripts/format.sh

format-check: setup
	@bash scripts/format.sh --check

# Every include of the program's sources points down the layers.
layers: setup
	@python3 scripts/layers.py

install: release
	VV_BINDIR="$(BINDIR)" cmake --install build/release --prefix "$(PREFIX)"

# Leaves the training file Vevidadido.dat in the install folder.
uninstall:
	cmake -DPREFIX="$(PREFIX)" -DBINDIR="$(BINDIR)" -P packaging/Uninstall.cmake

clean:
	rm -rf build
