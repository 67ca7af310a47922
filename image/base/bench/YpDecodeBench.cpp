// Gzip decoding of a 10 MB world: the decoder's decodeFile next to the
// system's `gzip -dc` on the same file (output to /dev/null).

#include <imagebase/YpDecode.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Builds a reproducible VRML text in memory, compresses it once to a temporary file, and times two
// ways of unpacking that file. Both benchmarks get the path from worldFile, so whichever runs
// first triggers its creation, ahead of its timed loop. Each reports throughput in decoded bytes,
// and main removes the file after the last run.
extern char** environ;

namespace {

constexpr size_t worldBytes = 10 * 1000 * 1000;

std::string makeWorld() {
    std::string world = "#VRML V2.0 utf8\n";
    unsigned seed = 7;
    char shape[400];
    for (int i = 0; world.size() < worldBytes; ++i) {
        // The fixed start value and unsigned wrap-around give the same text on every run: with
        // 32-bit unsigned, 7 becomes 3429651764, so the first translation begins 66.154.
        seed = seed * 1103515245u + 12345u;
        std::snprintf(shape, sizeof shape,
                      "DEF Part%d Transform {\n  translation %u.%03u %u.%03u -%u.%03u\n"
                      "  rotation 0 1 0 %u.%04u\n  children Shape {\n"
                      "    appearance Appearance { material Material { diffuseColor 0.%03u "
                      "0.%03u 0.%03u } }\n    geometry Box { size %u %u %u }\n  }\n}\n",
                      i, seed % 97, (seed >> 7) % 1000, (seed >> 11) % 53, (seed >> 3) % 1000,
                      (seed >> 13) % 41, (seed >> 2) % 1000, (seed >> 5) % 3, (seed >> 9) % 10000,
                      (seed >> 4) % 1000, (seed >> 8) % 1000, (seed >> 12) % 1000,
                      1 + (seed >> 6) % 9, 1 + (seed >> 10) % 9, 1 + (seed >> 14) % 9);
        world += shape;
    }
    // Cuts the overshoot of the last shape, perhaps mid-node, so the size is exactly the
    // worldBytes that both throughput figures assume.
    world.resize(worldBytes);
    return world;
}

// The compressed world, written once per run.
const std::string& worldFile() {
    static const std::string path = [] {
        // The process id keeps benchmarks running side by side from sharing a file.
        std::string file = (std::filesystem::temp_directory_path() /
                            ("yp-bench-" + std::to_string(getpid()) + ".wrl.gz"))
                               .string();
        gzFile out = gzopen(file.c_str(), "wb6");
        const std::string world = makeWorld();
        gzwrite(out, world.data(), unsigned(world.size()));
        gzclose(out);
        return file;
    }();
    return path;
}

void decodeFile(benchmark::State& state) {
    const std::string& file = worldFile();
    for (auto _ : state) {
        YpDecode decoder;
        if (decoder.decodeFile(file) != 1) {
            state.SkipWithError("decodeFile failed");
            break;
        }
        benchmark::DoNotOptimize(decoder.data);
        // getData hands the buffer over, so without this release each iteration would leak about
        // 10 MB.
        YpDecode::freeData(decoder.getData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(worldBytes));
}

void gzipDc(benchmark::State& state) {
    const std::string& file = worldFile();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is opened on /dev/null in the child only; the benchmark's own output is
        // untouched.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("gzip"), const_cast<char*>("-dc"),
                        const_cast<char*>(file.c_str()), nullptr};
        pid_t pid = 0;
        int status = 0;
        // The wait is reached only after a successful spawn; a non-zero status covers both an
        // error exit and death by signal.
        if (posix_spawnp(&pid, "gzip", &actions, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || status != 0) {
            posix_spawn_file_actions_destroy(&actions);
            state.SkipWithError("gzip -dc failed");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(worldBytes));
}

}  // namespace

BENCHMARK(decodeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall time is needed because the unpacking happens in a child, whose work the parent's CPU time
// leaves out; process start-up is counted too.
BENCHMARK(gzipDc)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a filter ran neither benchmark, this call first creates the file, then removes it.
    std::filesystem::remove(worldFile());
    return 0;
}
