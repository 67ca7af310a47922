/*
 * Runs windows without a display: services give fixed or do-nothing answers, and time and events
 * come from the EventSource passed in. Callers may install their own prompter, file chooser, popup
 * menu and modal handlers, which then replace the defaults. postCall() queues a function and posts
 * an event, and pumpOne() takes both off again in order, along with due timers. Timers and modal
 * results are keyed by window address, so destroyed() has to be called when a window goes away.
 */
#include <platformui/HeadlessBackend.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plat::ui {

namespace {

// The event that wakes the loop for a posted call.
constexpr uint32_t kCallMessage = 0x7F01;

class DefaultPrompter : public Prompter {
public:
    int messageBox(const MessageBoxRequest& r) override {
        std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.text.c_str());
        // Nobody can answer: take the choice that changes least.
        switch (r.style & 0xF) {
            case mb::Ok: return IDOK;
            case mb::AbortRetryIgnore: return IDABORT;
            case mb::YesNo: return IDNO;
            default: return IDCANCEL;
        }
    }
    void beep(unsigned) override {}
};

class CancelChooser : public FileChooser {
public:
    FileResult choose(const FileRequest&) override { return {}; }
};

class MemoryClipboard : public Clipboard {
public:
    bool set(const std::map<std::string, std::string>& formats) override {
        // Replaces the whole content, so formats from an earlier set() are gone even if the new
        // map lacks them.
        data_ = formats;
        return true;
    }
    std::optional<std::string> get(const std::string& format) override {
        auto it = data_.find(format);
        if (it == data_.end()) return std::nullopt;
        return it->second;
    }
    bool has(const std::string& format) override { return data_.count(format) != 0; }

private:
    std::map<std::string, std::string> data_;
};

class NoShell : public Shell {
public:
    bool open(const std::string&) override { return false; }
};

// 1024 x 768 x 24 at 96 DPI, classic colours, dialog base units 6 x 13.
class FixedScreen : public Screen {
public:
    Size size() const override { return {1024, 768}; }
    int depth() const override { return 24; }
    int dpi() const override { return 96; }
    Colour systemColour(int index) const override {
        switch (index) {
            case sys::Window: return rgb(255, 255, 255);
            case sys::WindowText: return 0;
            case sys::BtnFace: return rgb(192, 192, 192);
            case sys::BtnShadow: return rgb(128, 128, 128);
            case sys::BtnHighlight: return rgb(255, 255, 255);
            case sys::Highlight: return rgb(0, 0, 128);
            default: return 0;
        }
    }
    int metric(int index) const override {
        return index == metric::CxVScroll || index == metric::CyHScroll ? 17 : 0;
    }
    Ms doubleClickTime() const override { return 500; }
    Size dialogBaseUnits(const FontDesc&) const override { return {6, 13}; }
};

class ClockInput : public Input {
public:
    // Keeps a reference, so the event source must outlive the backend.
    explicit ClockInput(const plat::EventSource& clock) : clock_(clock) {}
    bool keyDown(Key) const override { return false; }
    bool shiftDown() const override { return false; }
    Point pointer() const override { return {}; }
    // Converted in the same way as nowMs(), so message times and timer times can be compared: 1.25
    // seconds is 1250.
    Ms messageTime() const override { return Ms(std::llround(clock_.now() * 1000)); }
    bool buttonUpPending() const override { return false; }

private:
    const plat::EventSource& clock_;
};

}  // namespace

// The built-in services, created once for each backend. An installed prompter or file chooser is
// used in place of the one here.
struct HeadlessBackend::Services {
    explicit Services(const plat::EventSource& clock) : input(clock) {}
    DefaultPrompter prompter;
    CancelChooser chooser;
    MemoryClipboard clipboard;
    NoShell shell;
    FixedScreen screen;
    ClockInput input;
};

HeadlessBackend::HeadlessBackend(plat::EventSource& clock)
    : clock_(clock), services_(std::make_unique<Services>(clock)) {}

HeadlessBackend::~HeadlessBackend() = default;

Prompter& HeadlessBackend::prompter() { return prompter_ ? *prompter_ : services_->prompter; }
FileChooser& HeadlessBackend::fileChooser() { return files_ ? *files_ : services_->chooser; }
Clipboard& HeadlessBackend::clipboard() { return services_->clipboard; }
Shell& HeadlessBackend::shell() { return services_->shell; }
Screen& HeadlessBackend::screen() { return services_->screen; }
Input& HeadlessBackend::input() { return services_->input; }

int HeadlessBackend::trackPopupMenu(Window& owner, const Menu& menu, Point at) {
    if (!menu_) return 0;
    // Called through a copy, so the handler may replace or clear menu_ while it runs. With no
    // handler the answer is 0.
    auto handler = menu_;
    return handler(owner, menu, at);
}

int HeadlessBackend::runModal(Window& top) {
    // Drops a result left from an earlier run of the same window, which would otherwise override
    // this answer.
    ended_.erase(&top);
    int answer = IDCANCEL;
    if (modal_) {
        auto handler = modal_;
        answer = handler(top);
    } else {
        std::fprintf(stderr, "plat::ui::HeadlessBackend: a modal loop nobody runs\n");
    }
    auto it = ended_.find(&top);
    // A result given to endModal() during the run wins over the handler's return value. It stays
    // in ended_, so modalEnded() keeps reporting it until the next run or until the window is
    // destroyed.
    return it != ended_.end() ? it->second : answer;
}

void HeadlessBackend::endModal(Window& top, int result) { ended_[&top] = result; }

bool HeadlessBackend::modalEnded(const Window& w, int* result) const {
    auto it = ended_.find(&w);
    if (it == ended_.end()) return false;
    if (result) *result = it->second;
    return true;
}

void HeadlessBackend::postCall(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
    }
    // Posted after the lock is released and once for each call, as one event takes one function
    // from the queue. Queueing first ensures that the function is there when the event is seen.
    clock_.post(plat::Event{kCallMessage, 0, 0, 0});
}

Ms HeadlessBackend::nowMs() const { return Ms(std::llround(clock_.now() * 1000)); }

bool HeadlessBackend::setTimer(Window& w, int id, Ms period) {
    // A window has one timer for an id, so setting it again restarts it. The first tick comes a
    // full period from now: period 250 set at 1000 is due at 1250.
    killTimer(w, id);
    timers_.push_back({&w, id, period, nowMs() + period});
    return true;
}

void HeadlessBackend::killTimer(Window& w, int id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == &w && t.id == id; });
}

void HeadlessBackend::destroyed(Window& w) {
    // Entries hold the bare address; left behind, they would call a dead window or pass to a new
    // one at the same address.
    std::erase_if(timers_, [&](const Timer& t) { return t.window == &w; });
    ended_.erase(&w);
}

// Gives -1 when there are no timers, which callers test before using the time.
Ms HeadlessBackend::nextTimerDue() const {
    Ms due = -1;
    for (const Timer& t : timers_)
        if (due < 0 || t.due < due) due = t.due;
    return due;
}

bool HeadlessBackend::runDueTimer() {
    Ms now = nowMs();
    auto it = std::min_element(timers_.begin(), timers_.end(),
                               [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (it == timers_.end() || it->due > now) return false;
    // Counts from now and not from the missed time, so ticks do not pile up. With period 100, due
    // 1000 and now 1350, the timer fires once and is next due at 1450.
    it->due = now + it->period;
    // Copied out, with the new due time already stored, because userTimer() may set or kill timers
    // and so invalidate the iterator.
    Window* w = it->window;
    int id = it->id;
    w->userTimer(id);
    return true;
}

// Does at most one piece of work, a due timer before an event, and waits only when there is
// neither. An event that ends the wait is left for the next call. The result is false once quit()
// has been called.
bool HeadlessBackend::pumpOne(double timeoutSeconds) {
    if (quit_) return false;
    if (runDueTimer()) return true;
    plat::Event e;
    if (clock_.peek(&e, true)) {
        if (e.id == kCallMessage) {
            std::function<void()> call;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!calls_.empty()) {
                    call = std::move(calls_.front());
                    calls_.pop_front();
                }
            }
            // Runs outside the lock, so the function may itself use postCall(). It is empty when
            // the queue had nothing to give.
            if (call) call();
        } else {
            dispatchEvent(e);
        }
        return !quit_;
    }
    double wait = timeoutSeconds;
    if (Ms due = nextTimerDue(); due >= 0) {
        double untilDue = double(due - nowMs()) / 1000.0;
        // The wait must not outlast the next timer. With a timer due in 40 ms, a negative timeout
        // becomes 0.04 seconds, while a timeout of 0.01 stays.
        wait = wait < 0 ? untilDue : std::min(wait, untilDue);
    }
    clock_.wait(wait);
    if (!quit_) runDueTimer();
    return !quit_;
}

bool HeadlessBackend::pending() {
    plat::Event e;
    if (clock_.peek(&e, false)) return true;
    Ms due = nextTimerDue();
    return due >= 0 && due <= nowMs();
}

void HeadlessBackend::pumpAll() {
    while (!quit_ && pending()) pumpOne(0);
}

void HeadlessBackend::quit(int code) {
    // Sets a flag that the pump methods test; the handler running now still finishes.
    quit_ = true;
    exitCode_ = code;
}

void HeadlessBackend::post(plat::Event event) { clock_.post(event); }
bool HeadlessBackend::peek(plat::Event* out, bool remove) { return clock_.peek(out, remove); }
bool HeadlessBackend::wait(double timeoutSeconds) { return clock_.wait(timeoutSeconds); }
double HeadlessBackend::now() const { return clock_.now(); }
double HeadlessBackend::timeOfDay() const { return clock_.timeOfDay(); }

}  // namespace plat::ui
