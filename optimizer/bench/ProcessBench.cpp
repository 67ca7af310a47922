// Whole-process timings of the optimiser, as the publishing step runs it: the
// `sceneslim` program started as a child on generated IndexedFaceSet worlds of
// 2, 10 and 40 MB, its wall time, CPU time, throughput and peak memory; and,
// when `tovrmlx3d` (Debian view3dscene) is installed, that converter reading
// and writing the same files in the same run, the two taking turns, for a
// ratio. PROTO-heavy worlds at doubling sizes show how the time grows.
// Usage: sceneslim_process_bench <path of sceneslim> [runs, default 5]
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
#include "ProcessTiming.h"

namespace {

namespace fs = std::filesystem;

void printRow(const World& w, const Timing& ours, const std::optional<Timing>& peer) {
    std::printf("%-14s %6.2f %9.3f %7.3f %7.1f %7.1f %7.1f %6.2fx", w.name.c_str(), w.megabytes,
                ours.seconds, ours.cpuSeconds, w.megabytes / ours.seconds,
                w.megabytes / ours.cpuSeconds, ours.peakMB, ours.peakMB / w.megabytes);
    if (peer)
        std::printf(" %9.3f %7.3f %8.1f %8.1f %7.2fx %7.2fx", peer->seconds, peer->cpuSeconds,
                    w.megabytes / peer->seconds, peer->peakMB, peer->seconds / ours.seconds,
                    peer->cpuSeconds / ours.cpuSeconds);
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
    World empty = writeWorld(dir.string(), "empty", "#VRML V2.0 utf8\n");
    std::vector<World> worlds;
    for (size_t megabytes : {2, 10, 40})
        worlds.push_back(writeWorld(dir.string(), "faceset-" + std::to_string(megabytes) + "MB",
                                    faceSetWorld(megabytes << 20)));
    // Small grids: the shape of typical exported worlds, set beside gzip -dc of
    // a gzipped copy (reading at about disk speed) too.
    std::optional<std::string> gzip = findOnPath("gzip");
    for (size_t megabytes : {2, 10, 50})
        worlds.push_back(writeWorld(dir.string(), "grid-" + std::to_string(megabytes) + "MB",
                                    gridWorld(megabytes << 20)));
    const int instances[] = {250, 500, 1000, 2000};
    for (int n : instances)
        worlds.push_back(writeWorld(dir.string(), "proto-" + std::to_string(n), protoWorld(n)));
    // A child's peak starts from this process's size when it is forked: give
    // the worlds' text back.
    ::malloc_trim(0);

    // Other work on the machine slows every figure: the CPU time says what the
    // work itself took, and the load how busy the machine was.
    auto load = loadAverage;
    std::printf(
        "median of %d runs, taking turns with the peer (wall time; cpu is user + system\n"
        "time; MB/s of wall and of cpu time); peak is the resident memory of the whole\n"
        "process; ratio is the peer's time over ours; load average %s at the start, on %ld\n"
        "cores\n",
        runs, load().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-14s %6s %9s %7s %7s %7s %7s %7s", "world", "MB", "sceneslim", "cpu", "MB/s",
                "cpuMB/s", "peak MB", "peak/in");
    if (peer)
        std::printf(" %9s %7s %8s %8s %8s %8s", "tovrmlx3d", "cpu", "MB/s", "peak MB", "ratio",
                    "cpu ratio");
    std::printf("\n");
    std::string out = (dir / "out.wrl").string();
    auto removeOut = [&] { fs::remove(out); };
    int status = 0;
    std::optional<Timing> startup =
        interleaved(runs, {{{sceneslim, empty.path, out}, nullptr, 1}}, removeOut)[0];
    if (!startup) return 1;
    std::vector<Timing> protoTimes;
    for (const World& w : worlds) {
        std::vector<Command> commands{{{sceneslim, w.path, out}, nullptr, 1}};
        if (peer) commands.push_back({{*peer, w.path, "--encoding", "classic"}, out.c_str(), 0});
        bool grid = w.name.starts_with("grid-");
        std::string zipped = w.path + ".gz";
        if (grid && gzip) {
            std::string line = "'" + *gzip + "' -c '" + w.path + "' > '" + zipped + "'";
            if (std::system(line.c_str()) == 0)
                commands.push_back({{*gzip, "-dc", zipped}, nullptr, 0});
        }
        std::vector<std::optional<Timing>> medians = interleaved(runs, commands, removeOut);
        const std::optional<Timing>& ours = medians[0];
        const std::optional<Timing>& theirs = peer ? medians[1] : std::optional<Timing>();
        if (!ours) {
            std::printf("%-16s sceneslim failed\n", w.name.c_str());
            status = 1;
            continue;
        }
        printRow(w, *ours, theirs);
        if (grid) {
            std::printf("  peak beyond the empty world's: %.1f MB, %.2fx the input",
                        ours->peakMB - startup->peakMB,
                        (ours->peakMB - startup->peakMB) / w.megabytes);
            if (commands.size() > size_t(peer ? 2 : 1) && medians.back())
                std::printf("; gzip -dc %.3f s, %.1f MB/s, ratio %.2fx", medians.back()->seconds,
                            w.megabytes / medians.back()->seconds,
                            medians.back()->seconds / ours->seconds);
            std::printf("\n");
            fs::remove(zipped);
        }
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
    std::printf("load average %s at the end\n", load().c_str());
    fs::remove_all(dir);
    return status;
}
