// Reading a 10 MB IndexedFaceSet world: the player's parser alone, parsing
// and instancing, the optimiser's reader, and the outside converter
// tovrmlx3d (read and write; Debian's view3dscene package, installed by
// hand) on the same file, in one run so that the rates compare.
#include <benchmark/benchmark.h>

#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpNode.h>
#include <playercore/YpParser.h>

#include <sceneslimcore/VPScene.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

// POSIX leaves this declaration to the program; posix_spawnp needs it to hand the child this
// process's environment.
extern char** environ;

namespace {

// Shapes of 4000 random points and their strip of triangles until the text
// reaches the size.
const std::string& world() {
    static const std::string text = [] {
        const size_t bytes = size_t(10) << 20;
        // The fixed seed gives the same world in each run of a build, so that rates can be
        // compared between runs.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
        std::string t = "#VRML V2.0 utf8\n";
        char line[80];
        // The size is checked between parts, so the text ends on a whole shape and runs past
        // 10,485,760 bytes by less than one part. The part number keeps the DEF names distinct.
        for (int part = 0; t.size() < bytes; ++part) {
            t += "DEF Piece" + std::to_string(part) +
                 " Transform { children Shape {\n"
                 "  appearance Appearance { material Material { diffuseColor 0.2 0.5 0.8 } }\n"
                 "  geometry IndexedFaceSet { creaseAngle 0.5 solid FALSE\n"
                 "    coord Coordinate { point [\n";
            for (int i = 0; i < 4000; ++i)
                t.append(line, size_t(std::snprintf(line, sizeof line, "      %.4f %.4f %.4f,\n",
                                                    coordinate(random), coordinate(random),
                                                    coordinate(random))));
            t += "    ] }\n    coordIndex [\n";
            // Each index starts a triangle with the next two, so 4000 points give 3998 triangles,
            // from 0 1 2 to 3997 3998 3999.
            for (int i = 0; i + 2 < 4000; ++i)
                t.append(line, size_t(std::snprintf(line, sizeof line, "      %d, %d, %d, -1,\n", i,
                                                    i + 1, i + 2)));
            t += "    ]\n  }\n} }\n";
        }
        return t;
    }();
    return text;
}

void finish(benchmark::State& state) {
    // Bytes are counted over all iterations, so this has to be called after the loop. The
    // benchmarks share one text, which makes their rates comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(world().size()));
    state.counters["input_MB"] = double(world().size()) / (1 << 20);
}

void BM_PlayerParse(benchmark::State& state) {
    // Called ahead of the loop so that any work done on first use stays out of the timing.
    YpBuiltinTypes::instance();
    for (auto _ : state) {
        YpParser parser(nullptr);
        parser.consume(world().data(), int(world().size()));
        // The call with null and -1 ends the input, and its result decides whether the whole text
        // parsed.
        if (parser.consume(nullptr, -1) != YpParser::kComplete) state.SkipWithError("parse failed");
    }
    finish(state);
}

void BM_PlayerParseAndInstance(benchmark::State& state) {
    YpBuiltinTypes::instance();
    for (auto _ : state) {
        YpParser parser(nullptr);
        parser.consume(world().data(), int(world().size()));
        if (parser.consume(nullptr, -1) != YpParser::kComplete) state.SkipWithError("parse failed");
        // The roots are reached by reference through the parser, so they are instanced while it is
        // still in scope. What this benchmark takes beyond BM_PlayerParse is the cost of
        // instancing and initialising.
        AuditedMFNode& roots = parser.getRoots();
        for (int i = 0; i < roots.getCount(); ++i) {
            YpNode* node = roots.get1Value(i)->instantiateChildren(nullptr, nullptr);
            node->initializeSubtree(nullptr);
        }
    }
    finish(state);
}

void BM_OptimiserRead(benchmark::State& state) {
    for (auto _ : state) {
        // A new scene per iteration keeps one reading from adding to the last; building and
        // destroying it are part of the time.
        VPScene scene;
        scene.parseText(world());
    }
    finish(state);
}

// Runs tovrmlx3d on the world written to a file, its output thrown away.
void BM_Tovrmlx3dReadWrite(benchmark::State& state) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/ypbenchXXXXXX.wrl";
    // The 4 is the length of ".wrl", which must directly follow the six X characters. The name is
    // filled in within path itself, which is why the string is not const.
    const int fd = mkstemps(path.data(), 4);
    if (fd < 0 || write(fd, world().data(), world().size()) != ssize_t(world().size())) {
        state.SkipWithError("cannot write the world to a temporary file");
        return;
    }
    close(fd);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 of the child go to /dev/null, so it still does its writing but no disk
    // output is timed.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawnp takes an argv of non-const char pointers, hence an array and not a literal.
    char program[] = "tovrmlx3d";
    char* argv[] = {program, path.data(), nullptr};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid;
        int status = -1;
        // A missing program can show up as a spawn error or as a child that exits with a non-zero
        // status, so both are checked, along with death by a signal.
        if (posix_spawnp(&pid, program, &actions, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(
                "tovrmlx3d is not installed (Debian package view3dscene) or failed");
            break;
        }
        // The time runs from the spawn to the child's end, so starting the process is included.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The break above also leads here, so the temporary file is removed after a failed run too.
    posix_spawn_file_actions_destroy(&actions);
    unlink(path.c_str());
    finish(state);
}

}  // namespace

// MinTime asks for enough iterations to fill about two seconds.
BENCHMARK(BM_PlayerParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlayerParseAndInstance)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OptimiserRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The work happens in a child, whose CPU time is not this process's, so the wall time set by hand
// is used. The count is fixed at two conversions.
BENCHMARK(BM_Tovrmlx3dReadWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_MAIN();
