// Time to the first frame, in process: from the engine's start through
// loading a world from disk to the frame read back from a 256 x 256
// offscreen window, for a Box world and for a 200,000-triangle IndexedFaceSet
// world; next to a direct program on the same OSMesa (BenchFrames.h).
// playercore_process_bench times the same as whole processes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchFrames.h"

namespace {

void playerFirstFrame(benchmark::State& state, const std::string& world) {
    for (auto _ : state) {
        std::string error;
        double seconds = 0;
        const std::vector<uint8_t> frame = benchPlayerFrame(world, &error, &seconds);
        if (frame.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
        if (!benchRedInTheMiddle(frame)) {
            state.SkipWithError("the player's frame does not show the shape");
            break;
        }
    }
}

void directFirstFrame(benchmark::State& state, const std::string& world, bool box) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        const std::vector<uint8_t> frame = benchDirectFrame(world, box, &error);
        const auto drawn = std::chrono::steady_clock::now();
        if (frame.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
        if (!benchRedInTheMiddle(frame)) {
            state.SkipWithError("the direct frame does not show the shape");
            break;
        }
    }
}

}  // namespace

BENCHMARK_CAPTURE(playerFirstFrame, box, benchBoxWorld())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(directFirstFrame, box, benchBoxWorld(), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(playerFirstFrame, mesh200k, benchMeshWorld())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(directFirstFrame, mesh200k, benchMeshWorld(), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!benchRegisterBackEnd(RENDER_GL_PATH)) {
        std::fprintf(stderr, "the OpenGL back-end could not register\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
