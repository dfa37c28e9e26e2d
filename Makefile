# The two commands of the README, and the builds behind them.
SHELL := /bin/bash
export LANG := C.UTF-8
JOBS ?= $(shell nproc)
# The installed copy's folder; the desktop entry and the icons go to
# $XDG_DATA_HOME (default ~/.local/share).
PREFIX ?= $(HOME)/.local/opt/vevidadido

.PHONY: run test setup release asan test-release test-asan tsan fuzz bench clean install uninstall

setup:
	@bash scripts/setup.sh

release: setup
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVV_WERROR=ON
	cmake --build build/release -j $(JOBS)

asan: setup
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVV_WERROR=ON \
	      -DVV_SANITIZE=ON -DVV_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	cmake --build build/asan -j $(JOBS)

run: release
	./build/release/vevidadido

test-release: release
	cd build/release && ctest --output-on-failure -j $(JOBS)

test-asan: asan
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)

# The thread tests under ThreadSanitizer: the timer element (runtime) and
# the thread object under it (platform). Only those two test programs build.
tsan: setup
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVV_WERROR=ON -DVV_BENCH=OFF \
	      -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
	      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	cmake --build build/tsan -j $(JOBS) --target runtime_tests platform_tests
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	    ./build/tsan/tests/runtime_tests --gtest_filter='Thread.*'
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	    ./build/tsan/tests/platform_tests --gtest_filter='Thread.*:GuiHandoff*'

# The benchmarks of the Release build, medians of five runs, then the
# processor share of the real program left idle under Xvfb for 30 seconds.
bench: release
	./build/release/bench/vv_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bash scripts/idle_cpu.sh 30 build/release/vevidadido

# Every libFuzzer target for FUZZ_SECONDS each (0: each seed corpus once).
FUZZ_SECONDS ?= 30
fuzz: setup
	bash scripts/fuzz.sh all $(FUZZ_SECONDS)

test: test-release test-asan tsan

install: release
	cmake --install build/release --prefix "$(PREFIX)"

# Leaves the training file Vevidadido.dat in the install folder.
uninstall:
	cmake -DPREFIX="$(PREFIX)" -P packaging/Uninstall.cmake

clean:
	rm -rf build
