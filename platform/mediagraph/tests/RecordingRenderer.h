#pragma once
// A renderer for the graph layer's tests: accepts audio types, and writes
// every hook it passes through into one ordered log.

#include <mediagraph/BaseVideoRenderer.h>
#include <mediagraph/TestSource.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace mediagraph::testing {

constexpr com::Guid kRecorderClsid{0x5A1E0101, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xB1}};

inline MediaType audioType() {
    MediaType t;
    t.majortype = MEDIATYPE_Audio;
    return t;
}

inline std::shared_ptr<MediaSample> timedSample(uint32_t bytes, RefTime start, RefTime end) {
    auto s = std::make_shared<MediaSample>(bytes);
    s->SetTime(&start, &end);
    return s;
}

class EventLog {
public:
    void add(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
        added_.notify_all();
    }
    // True once the log holds `count` lines; the streaming thread may be slow.
    bool waitForLines(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return added_.wait_for(lock, std::chrono::seconds(5),
                               [&] { return lines_.size() >= count; });
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable added_;
    std::vector<std::string> lines_;
};

template <typename Base>
class RecordingRenderer : public Base {
public:
    explicit RecordingRenderer(EventLog* log) : Base(kRecorderClsid), log_(log) {}

    com::HRESULT CheckMediaType(const MediaType& type) override {
        return type.majortype == MEDIATYPE_Audio ? com::S_OK : com::E_INVALIDARG;
    }
    com::HRESULT CompleteConnect(OutputPin*) override { return completeResult; }
    com::HRESULT BreakConnect() override {
        log_->add("break");
        return com::S_OK;
    }

    com::HRESULT decision = com::S_OK;  // S_OK: ask the base
    com::HRESULT completeResult = com::S_OK;

protected:
    com::HRESULT DoRenderSample(MediaSample* s) override {
        log_->add("render " + std::to_string(s->GetActualDataLength()));
        return com::S_OK;
    }
    com::HRESULT ShouldDrawSampleNow(MediaSample* s, RefTime* start, RefTime* end) override {
        if (decision != com::S_OK) return decision;
        return Base::ShouldDrawSampleNow(s, start, end);
    }
    void OnReceiveFirstSample(MediaSample* s) override {
        log_->add("first " + std::to_string(s->GetActualDataLength()));
    }
    void OnDropSample(MediaSample* s) override {
        log_->add("drop " + std::to_string(s->GetActualDataLength()));
        Base::OnDropSample(s);
    }

private:
    EventLog* log_;
};

}  // namespace mediagraph::testing
