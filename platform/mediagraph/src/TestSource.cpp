/*
 * Feeds samples and end-of-stream marks to a connected pin from its own thread, in the order they
 * were queued. The deliver calls only queue an item and return; run takes one at a time, calls the
 * pin and keeps the result. One condition variable signals both new and finished work, hence
 * notify_all throughout.
 */
#include <mediagraph/TestSource.h>

namespace mediagraph {

// run uses the other members at once, so they must be initialized before thread_.
TestSource::TestSource() : thread_([this] { run(); }) {}

TestSource::~TestSource() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        changed_.notify_all();
    }
    // Items still queued are dropped, but a call into the pin is waited for, so a blocked pin must
    // be let go first.
    thread_.join();
}

com::HRESULT TestSource::Connect(InputPin* pin, const MediaType& type) {
    if (!pin) return com::E_POINTER;
    std::lock_guard<std::mutex> lock(mutex_);
    if (pin_) return VFW_E_ALREADY_CONNECTED;
    com::HRESULT hr = pin->ReceiveConnection(this, type);
    if (com::succeeded(hr)) pin_ = pin;
    return hr;
}

com::HRESULT TestSource::Disconnect() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!pin_) return com::S_FALSE;
    com::HRESULT hr = pin_->Disconnect();
    if (com::succeeded(hr)) pin_ = nullptr;
    return hr;
}

void TestSource::deliver(std::shared_ptr<MediaSample> sample) {
    if (!sample) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Item{std::move(sample)});
    changed_.notify_all();
}

void TestSource::deliverEndOfStream() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A null sample marks the end of the stream, which is why deliver turns null away.
    queue_.push_back(Item{nullptr});
    changed_.notify_all();
}

bool TestSource::waitUntilDelivered(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return queue_.empty() && !busy_; });
}

std::vector<com::HRESULT> TestSource::results() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return results_;
}

void TestSource::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return quit_ || !queue_.empty(); });
        if (quit_) return;
        Item item = std::move(queue_.front());
        queue_.pop_front();
        InputPin* pin = pin_;
        busy_ = true;
        // The pin may block for long, so it is called without the lock. Meanwhile busy_ keeps
        // waitUntilDelivered waiting although the queue may be empty.
        lock.unlock();
        com::HRESULT hr = !pin          ? VFW_E_NOT_CONNECTED
                          : item.sample ? pin->Receive(item.sample.get())
                                        : pin->EndOfStream();
        lock.lock();
        busy_ = false;
        results_.push_back(hr);
        changed_.notify_all();
    }
}

}  // namespace mediagraph
