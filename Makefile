# The two commands of the README, and the builds behind them.
SHELL := /bin/bash
export LANG := C.UTF-8
JOBS ?= $(shell nproc)
# The installed copy's folder; the desktop entry and the icons go to
# $XDG_DATA_HOME (default ~/.local/share).
PREFIX ?= $(HOME)/.local/opt/vevidadido

.PHONY: run test setup release asan test-release test-asan clean install uninstall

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

test: test-release test-asan

install: release
	cmake --install build/release --prefix "$(PREFIX)"

# Leaves the training file Vevidadido.dat in the install folder.
uninstall:
	cmake -DPREFIX="$(PREFIX)" -P packaging/Uninstall.cmake

clean:
	rm -rf build
