// The player as a user runs it, whole processes next to their peers, the two
// taking turns in the same run:
// - `playerload` loading and writing the optimiser benchmark's generated
//   IndexedFaceSet worlds of 2 and 10 MB, its PROTO worlds of 500 and 2000
//   instances (with the memory an instance takes), and an empty world, against
//   `tovrmlx3d` (Debian view3dscene, installed by hand) reading and writing
//   the same files; and the same load and write in this process;
// - the first frame of a Box world and of a 200,000-triangle world through
//   the headless host, against the direct OSMesa program (BenchFrames.h),
//   each as a child process of this program and in this process;
// - playerload on worlds of 80,000 and 160,000 Group children (loading grows
//   with the count, not its square), against tovrmlx3d;
// - the carousel's 640x480 first frame from `playerload --png` and from
//   `player --headless --png`, against `view3dscene --screenshot` (Debian
//   view3dscene, on an Xvfb display this program starts when none is set).
// Usage: playercore_process_bench <path of playerload> [runs, default 5]
#include <playerheadless/YpHeadlessHost.h>

#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "BenchFrames.h"
#include "BenchWorlds.h"
#include "ProcessTiming.h"

namespace {

namespace fs = std::filesystem;

// The child's side of a first-frame run: status 0 when the frame shows the
// shape.
int frameChild(const std::string& mode, const std::string& world, bool box) {
    if (!benchRegisterBackEnd(RENDER_GL_PATH)) return 2;
    std::string error;
    const std::vector<uint8_t> frame = mode == "--player-frame"
                                           ? benchPlayerFrame(world, &error)
                                           : benchDirectFrame(world, box, &error);
    if (!benchRedInTheMiddle(frame)) {
        std::fprintf(stderr, "%s: %s\n", mode.c_str(), error.empty() ? "no shape" : error.c_str());
        return 1;
    }
    return 0;
}

// The median wall time of `runs` calls of `work` in this process; nullopt when
// one fails.
std::optional<double> inProcess(int runs, const std::function<bool()>& work) {
    std::vector<Timing> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!work()) return std::nullopt;
        times.push_back(
            {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0,
             0});
    }
    return median(times).seconds;
}

// playerload's work in this process: start, load, write, shut down.
bool loadAndWrite(const std::string& world) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (!sink) return false;
    bool done;
    {
        YpHeadlessHost host;
        host.setLogSink([](int, const std::string&) {});
        done = host.start() && host.loadWorld(world) && host.waitForWorld(600000) &&
               host.worldParsed() && host.writeWorld(sink);
    }
    return std::fclose(sink) == 0 && done;
}

// A world of `count` empty Group children of one Group.
std::string childrenWorld(int count) {
    std::string text = "#VRML V2.0 utf8\nGroup { children [\n";
    text.reserve(text.size() + size_t(count) * 9 + 4);
    for (int i = 0; i < count; ++i) text += "Group {}\n";
    return text + "] }\n";
}

// An Xvfb display of this program's own for a peer that needs one; stops
// with the object.
class Display {
public:
    Display() {
        if (std::getenv("DISPLAY")) return;
        const std::optional<std::string> xvfb = findOnPath("Xvfb");
        if (!xvfb) return;
        for (int number = 180; number < 200 && pid_ <= 0; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            if (fs::exists(socket)) continue;
            const std::string name = ":" + std::to_string(number);
            pid_ = ::fork();
            if (pid_ == 0) {
                std::freopen("/dev/null", "w", stderr);
                ::execl(xvfb->c_str(), "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24",
                        "-nolisten", "tcp", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int i = 0; i < 200 && pid_ > 0 && !fs::exists(socket); ++i) ::usleep(10000);
            if (pid_ > 0 && fs::exists(socket)) {
                ::setenv("DISPLAY", name.c_str(), 1);
                return;
            }
            stop();
        }
    }
    ~Display() { stop(); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

private:
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        ::unsetenv("DISPLAY");
    }
    pid_t pid_ = -1;
};

void printFigure(const char* what, const std::optional<Timing>& ours,
                 const std::optional<Timing>& peer, const char* peerName) {
    if (!ours) {
        std::printf("%-26s failed\n", what);
        return;
    }
    std::printf("%-26s %8.3f %7.3f %7.1f", what, ours->seconds, ours->cpuSeconds, ours->peakMB);
    if (peer)
        std::printf("   %-9s %8.3f %7.3f %7.1f   %6.2fx %6.2fx", peerName, peer->seconds,
                    peer->cpuSeconds, peer->peakMB, peer->seconds / ours->seconds,
                    peer->cpuSeconds / ours->cpuSeconds);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 || argc == 4) {
        const std::string mode = argv[1];
        if (mode == "--player-frame" || mode == "--direct-frame")
            return frameChild(mode, argv[2], argc == 4 && std::strcmp(argv[3], "box") == 0);
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Usage: %s <path of playerload> [runs]\n", argv[0]);
        return 2;
    }
    const std::string playerload = argv[1];
    const int runs = argc == 3 ? std::atoi(argv[2]) : 5;
    if (runs < 1 || runs > 100) {
        std::fprintf(stderr, "runs must be 1 to 100\n");
        return 2;
    }
    std::error_code ec;
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        std::fprintf(stderr, "cannot find this program's own path\n");
        return 2;
    }
    const std::optional<std::string> peer = findOnPath("tovrmlx3d");

    std::string pattern = (fs::temp_directory_path() / "playerload-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a scratch folder: %s\n", std::strerror(errno));
        return 2;
    }
    const fs::path dir = pattern;
    std::vector<World> worlds{writeWorld(dir.string(), "empty", "#VRML V2.0 utf8\n")};
    for (size_t megabytes : {2, 10})
        worlds.push_back(writeWorld(dir.string(), "faceset-" + std::to_string(megabytes) + "MB",
                                    faceSetWorld(megabytes << 20)));
    // Every PROTO instance of these holds a Script, whose script heap is most
    // of what an instance costs.
    const int instances[] = {500, 2000};
    for (int n : instances)
        worlds.push_back(writeWorld(dir.string(), "proto-" + std::to_string(n), protoWorld(n)));
    // Scripted widgets, and the same without the Script and its routes.
    const int widgets = 2000;
    for (bool script : {true, false})
        worlds.push_back(writeWorld(dir.string(), script ? "widgets" : "widgets-unscripted",
                                    widgetWorld(widgets, script)));
    const std::string box = benchBoxWorld(), mesh = benchMeshWorld();
    // A child's peak starts from this process's size when it is forked.
    ::malloc_trim(0);

    std::printf(
        "median of %d runs, taking turns with the peer; wall and cpu (user + system)\n"
        "seconds, peak resident MB of the whole process; ratio is the peer's time over\n"
        "ours (wall, cpu); load average %s at the start, on %ld cores\n",
        runs, loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-26s %8s %7s %7s   %-9s %8s %7s %7s   %7s %7s\n", "whole process", "wall", "cpu",
                "peak", "peer", "wall", "cpu", "peak", "ratio", "cpu");
    const std::string out = (dir / "out.wrl").string();
    auto removeOut = [&] { fs::remove(out); };
    int status = 0;
    std::vector<double> protoPeaks, widgetPeaks;
    for (const World& w : worlds) {
        std::vector<Command> commands{{{playerload, w.path}, out.c_str(), 0}};
        if (peer) commands.push_back({{*peer, w.path, "--encoding", "classic"}, out.c_str(), 0});
        const std::vector<std::optional<Timing>> medians = interleaved(runs, commands, removeOut);
        const std::string what = "playerload " + w.name;
        printFigure(what.c_str(), medians[0], peer ? medians.back() : std::nullopt, "tovrmlx3d");
        if (!medians[0]) status = 1;
        if (medians[0] && w.name.starts_with("proto-")) protoPeaks.push_back(medians[0]->peakMB);
        if (medians[0] && w.name.starts_with("widgets")) widgetPeaks.push_back(medians[0]->peakMB);
    }
    if (protoPeaks.size() == std::size(instances))
        std::printf("peak memory per PROTO instance holding a Script: %.0f KB\n",
                    (protoPeaks[1] - protoPeaks[0]) * 1024 / (instances[1] - instances[0]));
    if (widgetPeaks.size() == 2)
        std::printf("peak memory per widget Script (beyond the unscripted widgets): %.1f KB\n",
                    (widgetPeaks[0] - widgetPeaks[1]) * 1024 / widgets);
    struct Frame {
        const char* name;
        const std::string& world;
        const char* shape;
    };
    for (const Frame& f :
         {Frame{"first frame box", box, "box"}, Frame{"first frame 200k", mesh, "mesh"}}) {
        const std::vector<std::optional<Timing>> medians =
            interleaved(runs,
                        {{{self, "--player-frame", f.world}, nullptr, 0},
                         {{self, "--direct-frame", f.world, f.shape}, nullptr, 0}},
                        nullptr);
        printFigure(f.name, medians[0], medians[1], "direct");
        if (!medians[0] || !medians[1]) status = 1;
    }

    std::printf("\nin process (wall seconds; the peer's figure is its whole process above)\n");
    for (const World& w : worlds) {
        const std::optional<double> t = inProcess(runs, [&] { return loadAndWrite(w.path); });
        std::printf("%-26s %8s\n", ("playerload " + w.name).c_str(),
                    t ? std::to_string(*t).c_str() : "failed");
        if (!t) status = 1;
    }
    if (benchRegisterBackEnd(RENDER_GL_PATH)) {
        for (const Frame& f :
             {Frame{"first frame box", box, "box"}, Frame{"first frame 200k", mesh, "mesh"}}) {
            const std::optional<double> ours = inProcess(
                runs, [&] { return benchRedInTheMiddle(benchPlayerFrame(f.world, nullptr)); });
            const std::optional<double> direct = inProcess(runs, [&] {
                return benchRedInTheMiddle(
                    benchDirectFrame(f.world, std::strcmp(f.shape, "box") == 0, nullptr));
            });
            std::printf("%-26s %8.3f   direct    %8.3f   %6.2fx\n", f.name, ours ? *ours : -1,
                        direct ? *direct : -1, ours && direct ? *direct / *ours : 0);
            if (!ours || !direct) status = 1;
        }
    } else {
        std::printf("the OpenGL back-end could not register: no frames in process\n");
        status = 1;
    }

    // Loading many children: each holder is passed once.
    std::printf("\nmany children (whole process, wall seconds)\n");
    std::optional<double> children[2];
    const int counts[] = {80000, 160000};
    for (int k = 0; k < 2; ++k) {
        const World w = writeWorld(dir.string(), "children-" + std::to_string(counts[k]),
                                   childrenWorld(counts[k]));
        std::vector<Command> commands{{{playerload, w.path}, out.c_str(), 0}};
        if (peer) commands.push_back({{*peer, w.path, "--encoding", "classic"}, out.c_str(), 0});
        const std::vector<std::optional<Timing>> medians = interleaved(runs, commands, removeOut);
        printFigure(("playerload " + w.name).c_str(), medians[0],
                    peer ? medians.back() : std::nullopt, "tovrmlx3d");
        if (medians[0])
            children[k] = medians[0]->seconds;
        else
            status = 1;
    }
    if (children[0] && children[1])
        std::printf("160,000 children take %.2fx the time of 80,000 (%s 1 s for 80,000)\n",
                    *children[1] / *children[0], *children[0] < 1 ? "under" : "NOT under");

    // The carousel's first frame as users get it, beside view3dscene's.
    std::printf("\ncarousel 640x480 first frame (whole process)\n");
    const std::string carousel = std::string(NIMBRA_DATA_DIR) + "/samples/carousel.wrl";
    const std::string player = (fs::path(playerload).parent_path() / "player").string();
    const std::string picture = (dir / "frame.png").string();
    Display display;
    const std::optional<std::string> viewer = findOnPath("view3dscene");
    const bool viewerRuns = viewer && std::getenv("DISPLAY");
    std::vector<Command> frames{
        {{playerload, "--png", picture, "--size", "640x480", carousel}, nullptr, 0},
        {{player, "--headless", "--png", picture, "--size", "640x480", carousel}, nullptr, 0}};
    if (viewerRuns)
        frames.push_back(
            {{*viewer, carousel, "--screenshot", "0", picture, "--geometry", "640x480"},
             nullptr,
             0});
    const std::vector<std::optional<Timing>> frameMedians =
        interleaved(runs, frames, [&] { fs::remove(picture); });
    const std::optional<Timing> viewerTime = viewerRuns ? frameMedians.back() : std::nullopt;
    const char* names[] = {"playerload --png", "player --headless --png"};
    for (int k = 0; k < 2; ++k) {
        printFigure(names[k], frameMedians[size_t(k)], viewerTime, "view3dsc");
        if (frameMedians[size_t(k)] && viewerTime)
            std::printf("  ours over view3dscene's time: %.2fx\n",
                        frameMedians[size_t(k)]->seconds / viewerTime->seconds);
        if (!frameMedians[size_t(k)]) status = 1;
    }
    if (!viewerRuns)
        std::printf(
            "view3dscene (Debian package view3dscene) or a display for it is missing: "
            "our figures alone\n");
    if (!peer)
        std::printf("tovrmlx3d (Debian package view3dscene) is not installed: our figures alone\n");
    std::printf("load average %s at the end\n", loadAverage().c_str());
    fs::remove_all(dir);
    return status;
}
