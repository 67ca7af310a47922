# Thin front to CMake. `make demo` builds a release and runs the demo;
# `make test` builds with sanitizers and runs every test.
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: demo test deps release clean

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

clean:
	rm -rf build
