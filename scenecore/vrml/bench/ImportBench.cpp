// Importing a generated 10 MB VRML 1.0 world of face sets (Separators each
// holding 300 points and 300 triangles under their own Material) through
// the file reader, which converts it to VRML97 and reads that, in this
// process and as a whole process started on the file, next to the outside
// converter tovrmlx3d (Debian's view3dscene package, installed by hand) on
// the same file in the same run. Target: the whole-process import no slower
// than tovrmlx3d.
#include <benchmark/benchmark.h>

#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// Builds one VRML text in memory on first use, saves it to a temporary file and hands that path to
// three benchmarks. BM_Import calls importFile directly, while the other two go through
// timeProcess, which starts a program per iteration and reports the elapsed time itself. One of
// those programs is this executable again, so main doubles as the child's entry point. Text and
// path are function-local statics, built once per process and shared by the benchmarks.
extern char** environ;

namespace {

const std::string& importWorld() {
    static const std::string text = [] {
        const size_t bytes = size_t(10) << 20;
        // The fixed seed repeats the same number sequence on each run, so timings stay comparable.
        std::mt19937 random(17);
        std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
        std::string t = "#VRML V1.0 ascii\nSeparator {\n";
        char line[80];
        // Size is checked only between parts, so the text ends up to one part beyond 10 MB.
        for (int part = 0; t.size() < bytes; ++part) {
            // The remainder is taken before the division, keeping red within 0 to 1: part 8 gives
            // 1 / 6.0, about 0.167.
            t += "DEF Piece" + std::to_string(part) + " Separator {\n Material { diffuseColor " +
                 std::to_string(part % 7 / 6.0) + " 0.5 0.5 }\n Coordinate3 { point [\n";
            for (int i = 0; i < 300; ++i)
                t.append(line, size_t(std::snprintf(line, sizeof line, "    %.4f %.4f %.4f,\n",
                                                    coordinate(random), coordinate(random),
                                                    coordinate(random))));
            t += " ] }\n IndexedFaceSet { coordIndex [\n";
            // Indices wrap to stay within the 300 points: i = 299 gives 299, 0, 1. The -1 ends
            // each face.
            for (int i = 0; i < 300; ++i)
                t.append(line, size_t(std::snprintf(line, sizeof line, "    %d, %d, %d, -1,\n", i,
                                                    (i + 1) % 300, (i + 2) % 300)));
            t += " ] }\n}\n";
        }
        return t + "}\n";
    }();
    return text;
}

// The world written to a temporary file, removed at exit.
const std::string& worldFile() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string p = std::string(tmp && *tmp ? tmp : "/tmp") + "/zvimportXXXXXX.wrl";
        // The 4 is the length of ".wrl", which mkstemps keeps while it fills in the X's in place.
        const int fd = mkstemps(p.data(), 4);
        if (fd < 0 ||
            write(fd, importWorld().data(), importWorld().size()) != ssize_t(importWorld().size()))
            return std::string();
        close(fd);
        std::atexit([] { unlink(worldFile().c_str()); });
        return p;
    }();
    return path;
}

// Returns 0 or 3, which main passes on as the child's exit status. Initialization is part of each
// call, so BM_Import times it too.
int importFile(const char* path) {
    ZvDB::init();
    ZvFileReader reader;
    ZvFileContext context;
    return reader.read(&context, path, ZvFileReader::FORMAT_VRML1) == 1 ? 0 : 3;
}

void finish(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(importWorld().size()));
    state.counters["input_MB"] = double(importWorld().size()) / (1 << 20);
}

void BM_Import(benchmark::State& state) {
    // This first call also generates and writes the world before the timed loop starts.
    if (worldFile().empty()) {
        state.SkipWithError("cannot write the world to a temporary file");
        return;
    }
    for (auto _ : state)
        if (importFile(worldFile().c_str()) != 0) state.SkipWithError("import failed");
    finish(state);
}

void timeProcess(benchmark::State& state, const char* program, const char* option,
                 const char* missing) {
    if (worldFile().empty()) {
        state.SkipWithError("cannot write the world to a temporary file");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv needs writable char pointers, so these local copies must outlive the loop.
    std::string name = program;
    std::string flag = option ? option : "";
    std::string path = worldFile();
    std::vector<char*> argv = {name.data()};
    if (option) argv.push_back(flag.data());
    argv.push_back(path.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid;
        int status = -1;
        // A failed start, a death by signal and a nonzero exit status all end the run with the
        // same message.
        if (posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(missing);
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    posix_spawn_file_actions_destroy(&actions);
    finish(state);
}

void BM_ProcessImport(benchmark::State& state) {
    // Within the child, /proc/self/exe still names this program until the exec replaces it.
    timeProcess(state, "/proc/self/exe", "--import", "the import process failed");
}

void BM_Tovrmlx3dImport(benchmark::State& state) {
    timeProcess(state, "tovrmlx3d", nullptr,
                "tovrmlx3d is not installed (Debian package view3dscene) or failed");
}

}  // namespace

BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// UseManualTime makes the library use the durations timeProcess sets; CPU time here would miss the
// child's work.
BENCHMARK(BM_ProcessImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Tovrmlx3dImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

int main(int argc, char** argv) {
    // Must come before the library starts, or the child would run the benchmarks instead of one
    // import.
    if (argc == 3 && std::strcmp(argv[1], "--import") == 0) return importFile(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
