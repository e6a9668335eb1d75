# The two commands: `make run` (the setup on the demo package) and `make test`
# (every test). Both first install what is missing (scripts/bootstrap).
JOBS ?= $(shell nproc)
B := build

.PHONY: run test bootstrap native win64 win32 fuzz fuzz-build fuzz-run unit e2e check-long bench clean

bootstrap:
	@sh scripts/bootstrap

native: bootstrap
	cmake -S . -B $(B)/native -DCMAKE_BUILD_TYPE=Debug -DTM_SANITIZE=ON -DCMAKE_CXX_FLAGS=-O1 >/dev/null
	cmake --build $(B)/native -j $(JOBS)

win64: bootstrap
	cmake -S . -B $(B)/win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
	cmake --build $(B)/win64 -j $(JOBS)

win32: bootstrap
	cmake -S . -B $(B)/win32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
	cmake --build $(B)/win32 -j $(JOBS)

fuzz-build: bootstrap
	CC=clang CXX=clang++ cmake -S . -B $(B)/fuzz -DTM_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(B)/fuzz -j $(JOBS)

fuzz-run: fuzz-build
	sh fuzz/run-short $(B)/fuzz

fuzz: fuzz-run

unit: native
	cd $(B)/native && ctest --output-on-failure -j $(JOBS)

e2e: win64
	@if [ -x e2e/run ]; then e2e/run $(B)/win64; fi

test: unit win32 fuzz e2e

check-long: native
	cd $(B)/native && TM_LONG=1 ctest --output-on-failure -j $(JOBS)

bench: bootstrap
	cmake -S . -B $(B)/bench -DCMAKE_BUILD_TYPE=Release -DTM_BENCH=ON -DTM_TESTS=OFF >/dev/null
	cmake --build $(B)/bench -j $(JOBS)
	sh bench/run $(B)/bench

run: native win64
	sh scripts/run-demo $(B)

clean:
	rm -rf $(B)
