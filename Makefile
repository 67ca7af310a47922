# Thin front to CMake. `make demo` builds a release and runs the demo;
# `make test` builds with sanitizers and runs every test.
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: demo test deps release fuzz clean
FUZZ_SECONDS ?= 60

deps:
	@scripts/setup-deps

release: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DNIMBRA_BENCH=ON
	cmake --build build/release -j $(JOBS)

demo: release
	scripts/demo build/release

test: deps
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DNIMBRA_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure --timeout 600 -j $(JOBS)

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
