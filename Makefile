# The two commands: `make run` (the setup on the demo package) and `make test`
# (every test). Both first install what is missing (scripts/bootstrap).
#
# Build trees, each configured once and then built incrementally:
#   native  Debug, ASan+UBSan: the portable units, native tools, unit tests
#   win64   Release, MinGW x86_64: the Windows programs run under Wine
#   win32   Release, MinGW i686: the release target, programs and tools only
#   fuzz    clang, libFuzzer: the fuzz targets and what they link
# Ninja and ccache are used (bootstrap installs them). CCACHE_BASEDIR shares
# the cache between clones of the repository; depend mode takes a source's
# headers from the compiler's own dependency file instead of running the
# preprocessor a second time on every miss.
JOBS ?= $(shell nproc)
B := build
CMAKE := cmake -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_DEPEND := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: run test bootstrap native win64 win64-programs win32 fuzz fuzz-build fuzz-run unit e2e \
	check-long check-faults bench clean

bootstrap:
	@sh scripts/bootstrap

# A tree is configured when it has no build file yet or this Makefile changed;
# after that cmake re-runs itself when a CMakeLists.txt changes. A tree left
# by another generator is made anew.
configure = rm -rf $(if $(wildcard $(1)/build.ninja),,$(1)) && $(CMAKE) -S . -B $(1)
$(B)/native/build.ninja: Makefile | bootstrap
	$(call configure,$(B)/native) -DCMAKE_BUILD_TYPE=Debug -DTM_SANITIZE=ON -DTM_FAULTS=ON -DCMAKE_CXX_FLAGS=-O1 >/dev/null
$(B)/win64/build.ninja: Makefile | bootstrap
	$(call configure,$(B)/win64) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
$(B)/win32/build.ninja: Makefile | bootstrap
	$(call configure,$(B)/win32) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DTM_E2E=OFF >/dev/null
$(B)/fuzz/build.ninja: Makefile | bootstrap
	$(call configure,$(B)/fuzz) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTM_FUZZ=ON \
	  -DCMAKE_BUILD_TYPE=Debug >/dev/null

native: $(B)/native/build.ninja
	cmake --build $(B)/native -j $(JOBS)

win64: $(B)/win64/build.ninja
	cmake --build $(B)/win64 -j $(JOBS)

# What `make run` needs: the two programs, the release pkgtool, the probe and
# dbtool (the sample databases of the repair's screenshots).
win64-programs: $(B)/win64/build.ninja
	cmake --build $(B)/win64 -j $(JOBS) --target setup repair pkgtool probe stand_in_install dbtool

win32: $(B)/win32/build.ninja
	cmake --build $(B)/win32 -j $(JOBS)

fuzz-build: $(B)/fuzz/build.ninja
	cmake --build $(B)/fuzz -j $(JOBS)

fuzz-run: fuzz-build
	sh fuzz/run-short $(B)/fuzz

fuzz: fuzz-run

unit: native
	cd $(B)/native && ctest --output-on-failure -j $(JOBS)

e2e: win64
	e2e/run $(B)/win64

test: unit win32 fuzz e2e

check-long: native
	cd $(B)/native && TM_LONG=1 ctest --output-on-failure -j $(JOBS)

# The full fault sweep: every fault kind and both crash kinds at every
# operation index of every scenario (make test runs one fault kind).
check-faults: native
	cd $(B)/native && TM_FAULTS_FULL=1 tests/faults_tests

bench: bootstrap
	$(CMAKE) -S . -B $(B)/bench -DCMAKE_BUILD_TYPE=Release -DTM_BENCH=ON -DTM_TESTS=OFF >/dev/null
	cmake --build $(B)/bench -j $(JOBS)
	sh bench/run $(B)/bench

run: win64-programs
	sh scripts/run-demo $(B)

clean:
	rm -rf $(B)
