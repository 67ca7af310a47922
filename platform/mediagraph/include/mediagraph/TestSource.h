#pragma once
// A source for tests and tools: an output pin that connects to a filter's
// input and pushes the samples and ends of stream it is given, in order, on
// its own streaming thread, keeping each answer.

#include <mediagraph/Pin.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mediagraph {

class TestSource : public OutputPin {
public:
    TestSource();
    ~TestSource() override;  // waits for the item in hand, drops the rest
    TestSource(const TestSource&) = delete;
    TestSource& operator=(const TestSource&) = delete;

    const char* Name() const override { return "Output"; }

    // Offers `type` to `pin`; the pin's answer.
    com::HRESULT Connect(InputPin* pin, const MediaType& type);
    com::HRESULT Disconnect();

    void deliver(std::shared_ptr<MediaSample> sample);
    void deliverEndOfStream();
    // True once everything given so far has been handed over.
    bool waitUntilDelivered(std::chrono::milliseconds timeout);
    // The pin's answers, one per item handed over.
    std::vector<com::HRESULT> results() const;

private:
    struct Item {
        std::shared_ptr<MediaSample> sample;  // null: the end of the stream
    };
    void run();

    InputPin* pin_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> queue_;
    bool busy_ = false;
    bool quit_ = false;
    std::vector<com::HRESULT> results_;
    std::thread thread_;
};

}  // namespace mediagraph
