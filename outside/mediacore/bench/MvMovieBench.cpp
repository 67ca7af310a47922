// Decoding a 10 s 320x240 MPEG-1 clip to RGB through the media core's movie
// player on a manual clock, next to `ffmpeg -threads 1 -i clip.mpg -f null -`
// on the same clip; prints both times (best of a few runs) and the ratio.

#include <mediacore/MvBaseVideoRenderer.h>
#include <mediacore/MvClock.h>
#include <mediacore/MvDataSource.h>
#include <mediacore/MvEvent.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvOutputConnectable.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvVideoFrame.h>
#include <mediacore/MvVrmlSupport.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Hands the player nothing but a path and a MIME type. The transfer calls just answer 1, because
// the clip is already a complete local file.
class FileSource : public MvPullDataSource {
public:
    explicit FileSource(std::string path) : path_(std::move(path)) {}
    int connect() override { return 1; }
    int close() override { return 1; }
    int start() override { return 1; }
    int stop() override { return 1; }
    std::string getURL() override { return path_; }
    std::string getContentName() override { return "video/mpeg"; }
    int dataAvailable() override { return 1; }
    int64_t getPosition() override { return 0; }
    int setPosition(int64_t) override { return 1; }
    int read(void*, long*) override { return 1; }
    std::string getLocalFileName() override { return path_; }

private:
    const std::string path_;
};

// Counts the frames the player hands over.
class CountingRenderer : public MvBaseVideoRenderer {
public:
    using MvBaseVideoRenderer::MvBaseVideoRenderer;
    // Must come before the base destructor: disconnect() waits for a producer call in progress, so
    // no frameDue can reach this object once its counter is gone.
    ~CountingRenderer() override { disconnect(); }
    int frameDue(MvFrame* frame) override {
        ++frames;
        // The base makes this frame current and returns the previous one to the pool, which keeps
        // three frames enough for the whole clip.
        return MvBaseVideoRenderer::frameDue(frame);
    }
    int frames = 0;
};

// Length and frame rate must match the d=10 and r=25 that main passes to ffmpeg when it makes the
// clip.
constexpr double kSeconds = 10;
constexpr double kFrameTime = 1.0 / 25;

// Seconds to play the clip through, and the frames shown; 0 when it failed.
double throughTheLayer(const std::string& clip, int* shown) {
    // Manual clocks are switched on only around createManager; the cast of getClock() to
    // MvManualClock below depends on it.
    MvManager::useManualClocks(1);
    std::unique_ptr<MvManager> manager(MvManager::createManager(nullptr));
    MvManager::useManualClocks(0);
    auto* clock = static_cast<MvManualClock*>(manager->getClock());
    FileSource source(clip);
    // The measured time covers building the player, connecting and playing, but neither creating
    // the manager nor destroying the player.
    const auto begin = std::chrono::steady_clock::now();
    MvPlayer* player = nullptr;
    if (manager->buildPlayer(&source, &player) != kMvOk) return 0;
    MvVrmlSupport support(manager.get());
    support.setPlayer(player);
    struct : MvEventListener {
        void eventCallback(MvEvent*) override {}
    } listener;
    player->setEventListener(&listener);
    // Runs callbacks that are already due without moving media time.
    clock->advance(0);
    CountingRenderer renderer(manager.get());
    std::array<std::unique_ptr<MvVideoFrame>, 3> frames;
    for (auto& f : frames) {
        f = MvVideoFrame::create(320, 240, 0);
        renderer.putEmptyFrame(f.get());
    }
    MvOutputConnectable* output = player->getOutputConnectable("Video");
    if (!output || manager->connect(output, renderer.getInput("Video")) != 1) return 0;
    output->unref();
    support.finishInitializingPlayer();
    support.beginChangingFields(MvTime(0));
    support.setStartTime(MvTime(0));
    // In VRML timing a stop time no later than the start time is ignored, so 0 and 0 play the clip
    // to its end.
    support.setStopTime(MvTime(0));
    support.setRate(1);
    support.setLoop(0);
    support.doneChangingFields();
    support.setPlayerControl(1);
    // Steps of 0.04 s run one frame time past the 10 s clip, about 251 steps. Nothing waits for
    // real time, so the elapsed time is that of the work itself.
    for (double t = 0; t < kSeconds + kFrameTime; t += kFrameTime) clock->advance(kFrameTime);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    *shown = renderer.frames;
    support.destroyPlayer();
    return seconds;
}

// Wall time of the whole command, process start included. A nonzero exit gives 0, the same failure
// value as throughTheLayer.
double ffmpegNull(const std::string& clip) {
    const std::string command = "ffmpeg -v error -threads 1 -i '" + clip + "' -f null - 2>&1";
    const auto begin = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

int main() {
    if (std::system("ffmpeg -version > /dev/null 2>&1") != 0) {
        std::printf(
            "media_bench: ffmpeg is not installed (apt-get install ffmpeg); the peer "
            "cannot run\n");
        return 1;
    }
    // The process id keeps benchmarks running at the same time from sharing a clip.
    const std::string clip =
        (std::filesystem::temp_directory_path() / ("mv-bench-" + std::to_string(getpid()) + ".mpg"))
            .string();
    const std::string make =
        "ffmpeg -v error -y -f lavfi -i testsrc=s=320x240:r=25:d=10 "
        "-c:v mpeg1video -q:v 4 -f mpeg '" +
        clip + "'";
    if (std::system(make.c_str()) != 0) {
        std::printf("media_bench: ffmpeg could not make the clip\n");
        return 1;
    }
    // RUNS sets the number of rounds, 5 when unset; text that is not a number reads as 0 and is
    // raised to 1.
    const int runs = std::getenv("RUNS") ? std::max(1, std::atoi(std::getenv("RUNS"))) : 5;
    double layer = 1e9, peer = 1e9;
    int shown = 0;
    for (int i = 0; i < runs; ++i) {
        const double a = throughTheLayer(clip, &shown);
        const double b = ffmpegNull(clip);
        if (a <= 0 || b <= 0) {
            std::printf("media_bench: a run failed\n");
            std::filesystem::remove(clip);
            return 1;
        }
        layer = std::min(layer, a);
        peer = std::min(peer, b);
    }
    std::filesystem::remove(clip);
    // The time is the best of the runs, the frame count that of the last one.
    std::printf("movie player to RGB: %.3f s (%d frames)\n", layer, shown);
    std::printf("ffmpeg -threads 1 -f null: %.3f s\n", peer);
    // Above 1 the player is slower: 0.6 s against 0.4 s prints 1.50.
    std::printf("ratio: %.2f\n", layer / peer);
    return 0;
}
