/*
 * Holds the process's current backend in an atomic pointer and hands events to one replaceable
 * handler. Without an installed backend, a headless one is built on first use.
 */
#include <platformui/Backend.h>
#include <platformui/HeadlessBackend.h>

#include <atomic>

namespace plat::ui {

namespace {
std::atomic<Backend*> installedBackend{nullptr};

// The backend of a process that installed none: headless on a real queue.
Backend& fallback() {
    // Declared before the backend that refers to it, so it is destroyed after it.
    static std::unique_ptr<plat::EventSource> queue = plat::makeQueueEventSource();
    static HeadlessBackend backend(*queue);
    return backend;
}
}  // namespace

Backend::Backend() : uiThread_(std::this_thread::get_id()) {}
Backend::~Backend() {
    Backend* self = this;
    // Clears the pointer only while it still names this backend, so a successor stays installed.
    installedBackend.compare_exchange_strong(self, nullptr);
}

Backend& Backend::current() {
    Backend* b = installedBackend.load();
    return b ? *b : fallback();
}

void Backend::setCurrent(Backend* backend) { installedBackend.store(backend); }

void Backend::setEventHandler(std::function<void(const plat::Event&)> handler) {
    handler_ = std::move(handler);
}

void Backend::dispatchEvent(const plat::Event& event) {
    if (handler_) handler_(event);
}

}  // namespace plat::ui
