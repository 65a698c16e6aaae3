# SPDX-License-Identifier: MIT
# Thin driver over CMake.
#   make run       release build of the library and ormix-math, then its overview table
#   make check     build and run the whole test suite
#   make sanitize  the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   make tsan      the concurrency tests under ThreadSanitizer
#   make bench     release build, then ns/call of every export and of libm's function,
#                  throughput and latency, as one table (BENCH_CPU=14 pins it to CPU 14);
#                  BENCH_VARIANT=separate measures a build without the shortcuts' FMA
#                  variant (in build/bench-separate), as a processor without FMA runs them
#   make repro     the library built with GCC -O0, GCC -O3 -march=native and Clang -O2,
#                  each compared with the check build (after make check): results bit
#                  for bit, errno and flags, from poisoned vector registers, in the 16
#                  environments at stride REPRO_STEP; then every float of the exports in
#                  REPRO_EVERY_FLOAT (lgammaf) in the directed modes, Clang's build
#                  against the check build (about 20 CPU minutes in all)
#   make check-cross ARCH=A  cross build for Debian architecture A (arm64 armel armhf
#                  i386 mips64el ppc64el riscv64 s390x) with Debian's cross compiler and
#                  A's multiarch libraries (cmake/toolchains/debian-cross.cmake, in
#                  CROSS_DIR, default build/cross-A), then the test suite under qemu-user
#                  with the sweeps strided coarser (EMULATED_ENV); i386 runs natively
#                  with make check's strides.  riscv64, without GoogleTest and MPFR in
#                  Debian 12: the library and ormix-digest only, and the strided digests
#                  checked under qemu-riscv64.  1 to 3 minutes each on 2 cores (riscv64:
#                  seconds).
#   make check-arm64  make check-cross ARCH=arm64 (in ARM64_DIR)
#   make dist      the release tarball of HEAD and its SHA-256, the same bytes from the
#                  same commit (DIST_DIR/libormix_math_c99f-VERSION.tar.gz[.sha256]);
#                  refused with uncommitted changes (scripts/dist.sh --allow-dirty)
#   make deb       the Debian packages from debian/ and the make dist tarball (in DEB_DIR):
#                  source and binary packages, lintian, a second build compared byte for
#                  byte, C and C++ programs built against the unpacked packages, and
#                  debian/tests under autopkgtest (installs them here: root; purged after)
#   make deb-cross ARCH=A  the Debian packages cross-built for A (dpkg-buildpackage -a A,
#                  in DEB_CROSS_DIR, default build/deb-A), the test suite run in the
#                  package build under qemu-user (i386 natively); lintian, the second
#                  build compared byte for byte and the unpacked files as make deb
#                  (scripts/check-debian-packages.sh --host-arch A); not for riscv64
# Missing Debian packages (each target's set in scripts/packages.txt; for a
# cross target its architecture added to dpkg, libc6:A pinned to the host's
# libc6) are installed when run as root; otherwise the exact commands are
# printed.

JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR    ?= build/release
CHECK_DIR  ?= build/check
CMAKE_ARGS ?=
DEB_DIR    ?= build/deb
DIST_DIR   ?= build/dist

# make check-cross ARCH=...: the Debian architectures of
# cmake/toolchains/debian-cross.cmake.  Where Debian 12 has no GoogleTest or
# MPFR for one, it builds the library and ormix-digest only and checks the
# strided digests.
CROSS_ARCHS       := arm64 armel armhf i386 mips64el ppc64el riscv64 s390x
CROSS_DIGEST_ONLY := riscv64
ARCH              ?=
CROSS_DIR         ?= build/cross-$(ARCH)
ARM64_DIR         ?= build/cross-arm64
DEB_CROSS_DIR     ?= build/deb-$(ARCH)
# Under emulation: the float-pattern sweeps strided coarser.  i386 runs on
# the amd64 kernel at full speed, with the x87 unit and -ffloat-store, and
# keeps the default strides of make check.
EMULATED_ENV      ?= ORMIX_SWEEP_STEP=1048573 ORMIX_SHORTCUT_STEP=4099 \
                     ORMIX_SHORTCUT_ENV_STEP=65521 ORMIX_FLAGS_STEP=65521 \
                     ORMIX_ROUNDING_STEP=4099 ORMIX_SCALE_STEP=4099
NATIVE_ENV        ?=
CROSS_ENV         ?= $(if $(filter i386,$(ARCH)),$(NATIVE_ENV),$(EMULATED_ENV))
CROSS_BUILD       := $(if $(filter $(CROSS_DIGEST_ONLY),$(ARCH)),\
                       -DORMIX_MATH_BUILD_TESTS=OFF -DORMIX_MATH_BUILD_TOOLS=OFF \
                       -DORMIX_MATH_BUILD_DIGEST=ON,-DORMIX_MATH_BUILD_TESTS=ON)

SANITIZE_DIR ?= build/asan
TSAN_DIR     ?= build/tsan
REPRO_STEP   ?= 1021
BENCH_ARGS   ?= --table --benchmark_min_time=0.004 --benchmark_repetitions=20 \
                --benchmark_enable_random_interleaving=true
BENCH_CPU    ?=
BENCH_VARIANT ?= load
ifeq ($(BENCH_VARIANT),separate)
BENCH_DIR    ?= build/bench-separate
BENCH_CMAKE  := -DORMIX_MATH_FUSED_VARIANT=OFF
else ifeq ($(BENCH_VARIANT),load)
BENCH_DIR    ?= $(RUN_DIR)
BENCH_CMAKE  := -DORMIX_MATH_FUSED_VARIANT=ON
else
BENCH_DIR    = $(error BENCH_VARIANT is load (the variant chosen at load) or separate, not '$(BENCH_VARIANT)')
endif

# Every sanitizer report is fatal.
SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
                 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
                 TSAN_OPTIONS=halt_on_error=1

.PHONY: run check check-cross check-arm64 bench sanitize tsan repro dist deb deb-cross clean

run:
	@scripts/ensure-packages.sh @run
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=Release -DORMIX_MATH_BUILD_TESTS=OFF \
	  -DORMIX_MATH_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(RUN_DIR) -j $(JOBS)
	$(RUN_DIR)/tools/ormix-math/ormix-math

check:
	@scripts/ensure-packages.sh @check
	cmake -S . -B $(CHECK_DIR) -DCMAKE_BUILD_TYPE=Release -DORMIX_MATH_BUILD_TESTS=ON $(CMAKE_ARGS)
	cmake --build $(CHECK_DIR) -j $(JOBS)
	ctest --test-dir $(CHECK_DIR) --output-on-failure -j $(JOBS)

check-cross:
	@case " $(CROSS_ARCHS) " in *" $(ARCH) "*) ;; *) \
	  echo "make check-cross: ARCH must be one of $(CROSS_ARCHS) (it is '$(ARCH)')" >&2; exit 2;; esac
	@scripts/ensure-packages.sh @cross-$(ARCH)
	cmake -S . -B $(CROSS_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/debian-cross.cmake \
	  -DORMIX_CROSS_ARCH=$(ARCH) -DCMAKE_BUILD_TYPE=Release $(CROSS_BUILD) \
	  -DORMIX_MATH_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(CROSS_DIR) -j $(JOBS)
	$(CROSS_ENV) ctest --test-dir $(CROSS_DIR) --output-on-failure -j $(JOBS)

check-arm64:
	$(MAKE) check-cross ARCH=arm64 CROSS_DIR=$(ARM64_DIR)

bench:
	@scripts/ensure-packages.sh @bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DORMIX_MATH_BUILD_TESTS=OFF \
	  -DORMIX_MATH_BUILD_BENCH=ON $(BENCH_CMAKE) $(CMAKE_ARGS)
	cmake --build $(BENCH_DIR) -j $(JOBS) --target exports_bench
	$(if $(BENCH_CPU),taskset -c $(BENCH_CPU) )$(BENCH_DIR)/bench/exports_bench $(BENCH_ARGS)

sanitize:
	@scripts/ensure-packages.sh @check
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORMIX_MATH_SANITIZE=address,undefined $(CMAKE_ARGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

tsan:
	@scripts/ensure-packages.sh @check
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORMIX_MATH_SANITIZE=thread $(CMAKE_ARGS)
	cmake --build $(TSAN_DIR) -j $(JOBS) --target concurrency_tests
	$(SANITIZER_ENV) ctest --test-dir $(TSAN_DIR) --output-on-failure -L concurrency

repro:
	@scripts/ensure-packages.sh @repro
	scripts/reproducibility.sh $(CHECK_DIR) $(REPRO_STEP) $(CMAKE_ARGS)

dist:
	@scripts/ensure-packages.sh @dist
	scripts/dist.sh $(DIST_DIR)

deb:
	JOBS=$(JOBS) scripts/check-debian-packages.sh $(DEB_DIR)

deb-cross:
	@case " $(filter-out $(CROSS_DIGEST_ONLY),$(CROSS_ARCHS)) " in *" $(ARCH) "*) ;; *) \
	  echo "make deb-cross: ARCH must be one of $(filter-out $(CROSS_DIGEST_ONLY),$(CROSS_ARCHS)) (it is '$(ARCH)')" >&2; \
	  exit 2;; esac
	JOBS=$(JOBS) scripts/check-debian-packages.sh --host-arch $(ARCH) $(DEB_CROSS_DIR)

clean:
	rm -rf build
