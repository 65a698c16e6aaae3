# Thin driver over CMake.
#   make run     release build of the library and ormix-math, then its overview table
#   make check   build and run the whole test suite
# Missing Debian packages are installed when run as root; otherwise the exact
# apt-get line is printed.

JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR    ?= build/release
CHECK_DIR  ?= build/check
CMAKE_ARGS ?=

RUN_PACKAGES   := cmake make g++ libmpfr-dev gnuplot-nox
CHECK_PACKAGES := $(RUN_PACKAGES) libgtest-dev pkg-config dpkg-dev file

.PHONY: run check clean

run:
	@scripts/ensure-packages.sh $(RUN_PACKAGES)
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=Release -DORMIX_MATH_BUILD_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(RUN_DIR) -j $(JOBS)
	$(RUN_DIR)/tools/ormix-math/ormix-math

check:
	@scripts/ensure-packages.sh $(CHECK_PACKAGES)
	cmake -S . -B $(CHECK_DIR) -DCMAKE_BUILD_TYPE=Release -DORMIX_MATH_BUILD_TESTS=ON $(CMAKE_ARGS)
	cmake --build $(CHECK_DIR) -j $(JOBS)
	ctest --test-dir $(CHECK_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf build
