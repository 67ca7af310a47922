// Whole-process timings of the optimiser, as the publishing step runs it: the
// `sceneslim` program started as a child on generated worlds, its wall time,
// throughput and peak memory; and, when `tovrmlx3d` (Debian view3dscene) is
// installed, that converter reading and writing the same files in the same
// run, for a ratio. PROTO-heavy worlds at doubling sizes show how the time
// grows. Usage: sceneslim_process_bench <path of sceneslim> [runs, default 5]
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "BenchWorlds.h"

namespace {

namespace fs = std::filesystem;

struct Timing {
    double seconds = 0;     // wall time, best run
    double cpuSeconds = 0;  // user and system time of that run
    double peakMB = 0;      // peak resident memory of that run
};

// Runs `argv` with stdout sent to `stdoutPath` (or /dev/null); nullopt when it
// cannot start or ends with another status than `expected`.
std::optional<Timing> runOnce(const std::vector<std::string>& argv, const char* stdoutPath,
                              int expected) {
    std::vector<char*> args;
    std::vector<std::string> copies = argv;
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    // fork, not posix_spawn: a child that shares this process's memory until
    // it runs the program would count this process's peak as its own.
    pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        int out = ::open(stdoutPath ? stdoutPath : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = ::open("/dev/null", O_WRONLY);
        if (out < 0 || null < 0 || ::dup2(out, 1) < 0 || ::dup2(null, 2) < 0) ::_exit(127);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expected) {
        std::fprintf(stderr, "%s ended with status %d\n", argv[0].c_str(),
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return std::nullopt;
    }
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec * 1e-6; };
    return Timing{std::chrono::duration<double>(end - start).count(),
                  seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

// The best of `runs` runs; `prepare` runs before each (to remove the output).
template <typename Prepare>
std::optional<Timing> best(int runs, const std::vector<std::string>& argv, const char* stdoutPath,
                           int expected, Prepare prepare) {
    std::optional<Timing> result;
    for (int i = 0; i < runs; ++i) {
        prepare();
        std::optional<Timing> t = runOnce(argv, stdoutPath, expected);
        if (!t) return std::nullopt;
        if (!result || t->seconds < result->seconds) result = t;
    }
    return result;
}

std::optional<std::string> findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t from = 0; from <= dirs.size();) {
        size_t to = std::min(dirs.find(':', from), dirs.size());
        fs::path candidate = fs::path(dirs.substr(from, to - from)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        from = to + 1;
    }
    return std::nullopt;
}

struct World {
    std::string name;
    std::string path;
    double megabytes;
};

World writeWorld(const fs::path& dir, const std::string& name, const std::string& text) {
    fs::path p = dir / (name + ".wrl");
    std::ofstream(p, std::ios::binary) << text;
    return {name, p.string(), double(text.size()) / (1 << 20)};
}

void printRow(const World& w, const Timing& ours, const std::optional<Timing>& peer) {
    std::printf("%-14s %6.2f %9.3f %7.3f %7.1f %7.1f %6.2fx", w.name.c_str(), w.megabytes,
                ours.seconds, ours.cpuSeconds, w.megabytes / ours.seconds, ours.peakMB,
                ours.peakMB / w.megabytes);
    if (peer)
        std::printf(" %9.3f %8.1f %8.1f %7.2fx", peer->seconds, w.megabytes / peer->seconds,
                    peer->peakMB, peer->seconds / ours.seconds);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Usage: %s <path of sceneslim> [runs]\n", argv[0]);
        return 2;
    }
    std::string sceneslim = argv[1];
    int runs = argc == 3 ? std::atoi(argv[2]) : 5;
    if (runs < 1 || runs > 100) {
        std::fprintf(stderr, "runs must be 1 to 100\n");
        return 2;
    }
    std::optional<std::string> peer = findOnPath("tovrmlx3d");

    std::string pattern = (fs::temp_directory_path() / "sceneslim-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a scratch folder: %s\n", std::strerror(errno));
        return 2;
    }
    fs::path dir = pattern;
    World empty = writeWorld(dir, "empty", "#VRML V2.0 utf8\n");
    std::vector<World> worlds{writeWorld(dir, "faceset-10MB", faceSetWorld(10u << 20))};
    const int instances[] = {250, 500, 1000, 2000};
    for (int n : instances)
        worlds.push_back(writeWorld(dir, "proto-" + std::to_string(n), protoWorld(n)));
    // A child's peak starts from this process's size when it is forked: give
    // the worlds' text back.
    ::malloc_trim(0);

    // Other work on the machine slows every figure; the best run is the one
    // least disturbed, and the load says how busy the machine was.
    std::string load;
    std::ifstream("/proc/loadavg") >> load;
    std::printf(
        "best of %d runs (wall time; cpu is user + system time of that run); peak is the\n"
        "resident memory of the whole process; load average %s\n",
        runs, load.empty() ? "unknown" : load.c_str());
    std::printf("%-14s %6s %9s %7s %7s %7s %7s", "world", "MB", "sceneslim", "cpu", "MB/s",
                "peak MB", "peak/in");
    if (peer) std::printf(" %9s %8s %8s %8s", "tovrmlx3d", "MB/s", "peak MB", "ratio");
    std::printf("\n");
    std::string out = (dir / "out.wrl").string();
    auto removeOut = [&] { fs::remove(out); };
    int status = 0;
    std::optional<Timing> startup = best(runs, {sceneslim, empty.path, out}, nullptr, 1, removeOut);
    if (!startup) return 1;
    std::vector<Timing> protoTimes;
    for (const World& w : worlds) {
        std::optional<Timing> ours = best(runs, {sceneslim, w.path, out}, nullptr, 1, removeOut);
        std::optional<Timing> theirs;
        if (peer)
            theirs =
                best(runs, {*peer, w.path, "--encoding", "classic"}, out.c_str(), 0, removeOut);
        if (!ours) {
            std::printf("%-16s sceneslim failed\n", w.name.c_str());
            status = 1;
            continue;
        }
        printRow(w, *ours, theirs);
        if (w.name.starts_with("proto-")) protoTimes.push_back(*ours);
    }
    // Linear growth shows as a steady time per instance once the start-up
    // (the run on an empty world) is taken off.
    std::printf("start-up (empty world): %.3f s, cpu %.3f s\n", startup->seconds,
                startup->cpuSeconds);
    if (protoTimes.size() == std::size(instances)) {
        for (bool cpu : {false, true}) {
            auto beyond = [&](const Timing& t) {
                return cpu ? t.cpuSeconds - startup->cpuSeconds : t.seconds - startup->seconds;
            };
            std::printf("PROTO worlds, %s per instance beyond start-up (us):",
                        cpu ? "cpu" : "wall time");
            for (size_t i = 0; i < protoTimes.size(); ++i)
                std::printf(" %.1f", beyond(protoTimes[i]) * 1e6 / instances[i]);
            std::printf("; per doubling:");
            for (size_t i = 1; i < protoTimes.size(); ++i)
                std::printf(" %.2fx", beyond(protoTimes[i]) / beyond(protoTimes[i - 1]));
            std::printf("\n");
        }
    }
    if (!peer)
        std::printf("tovrmlx3d (Debian package view3dscene) is not installed: our figures alone\n");
    else
        std::printf("ratio: tovrmlx3d time / sceneslim time on the same file\n");
    fs::remove_all(dir);
    return status;
}
