#pragma once
// Small fakes the media core's tests share: a pull data source over a local
// file, a listener and a sound-node notifier that record what reaches them,
// and sound files written through libsndfile.

#include <mediacore/MvDataSource.h>
#include <mediacore/MvEvent.h>
#include <mediacore/MvSoundNodeNotifier.h>
#include <mediacore/MvSoundRenderer.h>

#include <testsupport/ScratchDir.h>

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mediatest {

// A data source whose file arrives when the test says so.
class FileSource : public MvPullDataSource {
public:
    FileSource(std::string path, std::string mime, bool arrived = true)
        : path_(std::move(path)), mime_(std::move(mime)), arrived_(arrived) {}

    void arrive() {
        std::lock_guard<std::mutex> lock(mutex_);
        arrived_ = true;
    }
    int connect() override { return 1; }
    int close() override { return 1; }
    int start() override { return 1; }
    int stop() override { return 1; }
    std::string getURL() override { return path_; }
    std::string getContentName() override { return mime_; }
    int dataAvailable() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return arrived_;
    }
    int64_t getPosition() override { return 0; }
    int setPosition(int64_t) override { return 1; }
    int read(void*, long*) override { return 1; }
    std::string getLocalFileName() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return arrived_ ? path_ : std::string();
    }

private:
    std::mutex mutex_;
    const std::string path_;
    const std::string mime_;
    bool arrived_;
};

// Every event with the clock time it came at (when a clock is given) and
// the thread it came on.
class EventRecorder : public MvEventListener {
public:
    struct Entry {
        int type;
        int code;
        double time;  // the event's own time
        double at;    // the clock's time on arrival
        std::thread::id thread;
    };

    explicit EventRecorder(std::function<double()> now = nullptr) : now_(std::move(now)) {}

    void eventCallback(MvEvent* event) override {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(Entry{event->getType(), event->getCode(), event->getTime().toSeconds(),
                                 now_ ? now_() : 0, std::this_thread::get_id()});
        changed_.notify_all();
    }
    std::vector<Entry> entries() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    std::vector<int> types() const {
        std::vector<int> out;
        for (const Entry& e : entries()) out.push_back(e.type);
        return out;
    }
    // Waits (at most two seconds) until `count` events came.
    bool waitFor(size_t count) const {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(2),
                                 [&] { return entries_.size() >= count; });
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

private:
    std::function<double()> now_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Entry> entries_;
};

// A Sound node's side: it keeps the renderer under its own lock, as the node
// does, and uses it on each "frame".
class NotifierRecorder : public MvSoundNodeNotifier {
public:
    void rendererChanged(MvSoundRenderer* renderer) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // The renderer going must still be usable while we are told.
        if (!renderer && renderer_) renderer_->setVolume(0);
        renderer_ = renderer;
        notices_.push_back(renderer);
        changed_.notify_all();
    }
    void frame(float volume) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (renderer_) renderer_->setVolume(volume);
    }
    std::vector<MvSoundRenderer*> notices() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return notices_;
    }
    bool waitFor(size_t count) const {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(2),
                                 [&] { return notices_.size() >= count; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    MvSoundRenderer* renderer_ = nullptr;
    std::vector<MvSoundRenderer*> notices_;
};

// A file of `seconds` of 16-bit mono silence (or a sine of `hertz` at half
// of full scale) at `rate` in a libsndfile major format (SF_FORMAT_WAV,
// _AIFF, _AU, _FLAC ...).
inline std::string writeSound(const testsupport::ScratchDir& dir, const std::string& name,
                              int majorFormat, double seconds, int rate = 8000, double hertz = 0) {
    const std::string path = dir.file(name);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = majorFormat | SF_FORMAT_PCM_16;
    if (majorFormat == SF_FORMAT_FLAC) info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return std::string();
    std::vector<short> samples(size_t(seconds * rate), 0);
    for (size_t i = 0; hertz > 0 && i < samples.size(); ++i)
        samples[i] = short(std::lrint(16383 * std::sin(2 * M_PI * hertz * double(i) / rate)));
    sf_write_short(file, samples.data(), sf_count_t(samples.size()));
    sf_close(file);
    return path;
}

// A General MIDI file of one note (program 0, middle C) held 2 s at 120
// beats a minute.
inline std::string twoSecondNote() {
    static const unsigned char kBytes[] = {
        'M',  'T',  'h',  'd',  0,    0, 0,    6,    0, 0,    0, 1, 0x01, 0xe0,  // 480 ticks a beat
        'M',  'T',  'r',  'k',  0,    0, 0,    16,   0, 0xc0, 0, 0, 0x90, 0x3c, 0x64,
        0x8f, 0x00, 0x80, 0x3c, 0x40, 0, 0xff, 0x2f, 0};  // off 1920 ticks later
    return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

}  // namespace mediatest
