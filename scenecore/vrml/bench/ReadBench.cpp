// Reading a 10 MB VRML97 world of DEF'd Transforms, each holding 300 points
// and 300 faces, alone and followed by writing it again (in this process,
// and as a whole process started on the file), next to the outside
// converter tovrmlx3d (read and write; Debian's view3dscene package,
// installed by hand) on the same file in the same run. Until the geometry
// nodes exist the numbers sit in the declared fields of a Script.
#include <benchmark/benchmark.h>

#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvWriteAction.h>

#include <fcntl.h>
#include <malloc.h>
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

extern char** environ;

namespace {

void setUp() { ZvDB::init(); }

const std::string& world() {
    static const std::string text = [] {
        const size_t bytes = size_t(10) << 20;
        std::mt19937 random(11);
        std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
        std::string t = "#VRML V2.0 utf8\n";
        char line[80];
        for (int part = 0; t.size() < bytes; ++part) {
            t += "DEF Piece" + std::to_string(part) +
                 " Transform {\n children Script {\n  field MFVec3f point [\n";
            for (int i = 0; i < 300; ++i)
                t.append(line, size_t(std::snprintf(line, sizeof line, "    %.4f %.4f %.4f,\n",
                                                    coordinate(random), coordinate(random),
                                                    coordinate(random))));
            t += "  ]\n  field MFInt32 coordIndex [\n";
            for (int i = 0; i < 300; ++i)
                t.append(line, size_t(std::snprintf(line, sizeof line, "    %d, %d, %d, -1,\n", i,
                                                    (i + 1) % 300, (i + 2) % 300)));
            t += "  ]\n }\n}\n";
        }
        return t;
    }();
    return text;
}

void finish(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(world().size()));
    state.counters["input_MB"] = double(world().size()) / (1 << 20);
}

// Bytes in use, large (mapped) blocks included.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Reads the world; answers the nodes (held by the list).
bool readWorld(SoNodeList& nodes, ZvFileContext& context) {
    SoInput in;
    in.setBuffer(world().data(), world().size());
    return ZvDB::readAll(&in, &context, nodes) != 0;
}

void BM_Read(benchmark::State& state) {
    setUp();
    double heldMB = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        ZvFileContext context;
        SoNodeList nodes;
        if (!readWorld(nodes, context)) state.SkipWithError("read failed");
        heldMB = double(heapInUse() - before) / (1 << 20);
    }
    state.counters["heap_held_MB"] = heldMB;
    finish(state);
}

void BM_ReadAndWrite(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        ZvFileContext context;
        SoNodeList nodes;
        if (!readWorld(nodes, context)) state.SkipWithError("read failed");
        FILE* sink = std::fopen("/dev/null", "w");
        SoOutput out;
        out.setFilePointer(sink);
        ZvWriteAction write(&context, &out);
        for (int i = 0; i < nodes.getLength(); ++i) write.apply(nodes[i]);
        std::fclose(sink);
    }
    finish(state);
}

// Reads a world file and writes it to standard output: the work of the
// whole-process run below.
int readAndWriteFile(const char* path) {
    setUp();
    SoInput in;
    if (!in.openFile(path)) return 2;
    ZvFileContext context;
    SoNodeList nodes;
    if (!ZvDB::readAll(&in, &context, nodes)) return 3;
    SoOutput out;
    out.setFilePointer(stdout);
    ZvWriteAction write(&context, &out);
    for (int i = 0; i < nodes.getLength(); ++i) write.apply(nodes[i]);
    return std::fflush(stdout) == 0 ? 0 : 4;
}

// Times a program run on the world written to a file, its output thrown
// away; the whole process, start-up included.
void timeProcess(benchmark::State& state, const char* program, const char* option,
                 const char* missing) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/zvbenchXXXXXX.wrl";
    const int fd = mkstemps(path.data(), 4);
    if (fd < 0 || write(fd, world().data(), world().size()) != ssize_t(world().size())) {
        state.SkipWithError("cannot write the world to a temporary file");
        return;
    }
    close(fd);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string name = program;
    std::string flag = option ? option : "";
    std::vector<char*> argv = {name.data()};
    if (option) argv.push_back(flag.data());
    argv.push_back(path.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid;
        int status = -1;
        if (posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(missing);
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    posix_spawn_file_actions_destroy(&actions);
    unlink(path.c_str());
    finish(state);
}

// This program itself reading and writing the file, as a whole process.
void BM_ProcessReadWrite(benchmark::State& state) {
    timeProcess(state, "/proc/self/exe", "--read-write", "the read and write process failed");
}

void BM_Tovrmlx3dReadWrite(benchmark::State& state) {
    timeProcess(state, "tovrmlx3d", nullptr,
                "tovrmlx3d is not installed (Debian package view3dscene) or failed");
}

}  // namespace

BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadAndWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ProcessReadWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Tovrmlx3dReadWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read-write") == 0) return readAndWriteFile(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
