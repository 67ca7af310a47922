// The optimiser's bulk cases. Read and write alone, and the whole program (all
// passes) on a generated IndexedFaceSet world and on a world of PROTO
// instances with routes and Scripts, at several sizes so that the growth of
// time and memory with the world's size shows. Memory is the heap the scene
// holds after the passes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <string>

#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPScene.h>
#include "BenchWorlds.h"

namespace {

// Bytes allocated, large blocks (served by mmap) included.
size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void run(benchmark::State& state, const std::string& text, bool passes) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    double heap = 0;
    for (auto _ : state) {
        size_t before = heapInUse();
        VPScene scene;
        scene.parseText(text);
        if (passes)
            optimiseScene(scene);
        else
            scanScene(scene);
        heap = double(heapInUse() - before) / (1 << 20);
        scene.write(sink);
    }
    std::fclose(sink);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["input_MB"] = double(text.size()) / (1 << 20);
    state.counters["heap_MB"] = heap;
}

void BM_ReadWriteFaceSetWorld(benchmark::State& state) {
    run(state, faceSetWorld(10u << 20), false);
}

void BM_WholeProgramFaceSetWorld(benchmark::State& state) {
    run(state, faceSetWorld(size_t(state.range(0)) << 20), true);
}

void BM_WholeProgramProtoWorld(benchmark::State& state) {
    run(state, protoWorld(int(state.range(0))), true);
    state.counters["instances"] = double(state.range(0));
}

}  // namespace

BENCHMARK(BM_ReadWriteFaceSetWorld)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WholeProgramFaceSetWorld)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_WholeProgramProtoWorld)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_MAIN();
