# Thin front to CMake. `make demo` builds the programs of the demo in release
# and runs it; `make test` builds with sanitizers and runs every test; `make
# bench` builds the benchmarks in release and runs them with their peers.
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: demo test bench deps release release-tests header-check fuzz tsan clean
FUZZ_SECONDS ?= 60

deps:
	@scripts/setup-deps

# The demo builds every program users run and the modules they load, no
# test or benchmark. Release builds compile in unity batches too (see `make test`).
RELEASE_CONFIG = cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DNIMBRA_UNITY=ON
release: deps
	$(RELEASE_CONFIG)
	cmake --build build/release -j $(JOBS) --target demo_programs

# The tests that stand on plug-ins registering at load, run in the release
# build, whose links keep or drop libraries by other defaults than the
# sanitizer build's (CI runs it after `make test`).
release-tests: deps
	$(RELEASE_CONFIG)
	cmake --build build/release -j $(JOBS) --target registration_programs
	cd build/release && ctest --output-on-failure --timeout 600 -j $(JOBS) -L '^registration$$'

demo: release
	scripts/demo build/release
	scripts/velora-demo build/release

# The test build compiles each library in unity batches: the same tests and
# sanitizers, a fraction of the compile time. A failed shard runs once more
# (its first failure stays in the log): LeakSanitizer's exit-time tracer can
# crash on a process whose tests all passed.
test: deps
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DNIMBRA_SANITIZE=ON \
	  -DNIMBRA_UNITY=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure --timeout 600 -j $(JOBS) --repeat until-pass:2

# Every public header compiled alone in its own unit (CI runs it first): a
# header that leans on its includer's includes fails here, as it would in a
# source outside a unity batch.
header-check: deps
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DNIMBRA_SANITIZE=ON \
	  -DNIMBRA_UNITY=ON
	cmake --build build/test -j $(JOBS) --target header_check

# ThreadSanitizer over the libraries that run threads (see tsan_programs in
# CMakeLists.txt): a build of their tests alone, run by their labels
# (TSAN_LABELS, a CTest label pattern, narrows the run).
TSAN_LABELS ?= ^(playercore|playerheadless|webfetch|mediacore|playerscript|platform|platformui|playerui|playerplugin|playerhost|playercom)$$
# The sound device tests play in a child process through OpenAL's own
# mixer threads, which the tool cannot see into (under it they can stall);
# they run in `make test`.
TSAN_GTEST_FILTER ?= -MvSoundDeviceTest.*
tsan: deps
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DNIMBRA_TSAN=ON -DNIMBRA_UNITY=ON
	cmake --build build/tsan -j $(JOBS) --target tsan_programs
	cd build/tsan && \
	  TSAN_OPTIONS="second_deadlock_stack=1 suppressions=$(CURDIR)/scripts/tsan-suppressions" \
	  GTEST_FILTER="$(TSAN_GTEST_FILTER)" \
	  ctest --output-on-failure --timeout 900 -j $(JOBS) -L '$(TSAN_LABELS)' -LE 'fuzz|smoke'

bench: deps
	$(RELEASE_CONFIG) -DNIMBRA_BENCH=ON
	cmake --build build/release -j $(JOBS) --target bench_programs
	scripts/run-benchmarks build/release

# Fuzz targets of every parser of outside input, built with clang and run
# FUZZ_SECONDS each; see scripts/fuzz.
fuzz:
	@scripts/setup-deps --fuzz
	CC=clang-16 CXX=clang++-16 cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DNIMBRA_SANITIZE=ON -DNIMBRA_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz build/fuzz

clean:
	rm -rf build
