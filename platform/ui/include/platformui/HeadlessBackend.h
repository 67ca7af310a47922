#pragma once
// The backend without peers: a fixed screen (1024 x 768 x 24 at 96 DPI,
// dialog base units 6 x 13), timers and posted calls on an event source's
// clock, and services that tests script (see platformui_testing).

#include <platformui/Backend.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace plat::ui {

class HeadlessBackend : public Backend {
public:
    // Waits and time come from `clock` (not owned): a FakeEventSource in tests.
    explicit HeadlessBackend(plat::EventSource& clock);
    ~HeadlessBackend() override;

    // Services; tests replace them with scripted ones.
    void setPrompter(Prompter* p) { prompter_ = p; }
    void setFileChooser(FileChooser* f) { files_ = f; }
    // A modal run calls this; without one it is an error and answers IDCANCEL.
    void setModalHandler(std::function<int(Window&)> handler) { modal_ = std::move(handler); }
    // A pop-up menu calls this; without one the menu is dismissed (0).
    void setMenuHandler(std::function<int(Window&, const Menu&, Point)> handler) {
        menu_ = std::move(handler);
    }

    Prompter& prompter() override;
    FileChooser& fileChooser() override;
    Clipboard& clipboard() override;
    Shell& shell() override;
    Screen& screen() override;
    Input& input() override;

    int runModal(Window& top) override;
    void endModal(Window& top, int result) override;
    int trackPopupMenu(Window& owner, const Menu& menu, Point at) override;
    void postCall(std::function<void()> call) override;
    bool setTimer(Window& w, int id, Ms period) override;
    void killTimer(Window& w, int id) override;
    void destroyed(Window& w) override;
    bool pumpOne(double timeoutSeconds) override;
    bool pending() override;
    void quit(int code) override;
    int exitCode() const override { return exitCode_; }

    // Runs everything pending and every timer due now, without waiting.
    void pumpAll();
    // The clock time (ms) the earliest timer is due at; -1 when none runs.
    Ms nextTimerDue() const;
    // Windows whose modal loop was ended, with the result.
    bool modalEnded(const Window& w, int* result = nullptr) const;

    // plat::EventSource: posted events queue in the clock's source.
    void post(plat::Event event) override;
    bool peek(plat::Event* out, bool remove) override;
    bool wait(double timeoutSeconds) override;
    double now() const override;
    double timeOfDay() const override;

private:
    struct Timer {
        Window* window;
        int id;
        Ms period;
        Ms due;
    };
    bool runDueTimer();
    Ms nowMs() const;

    plat::EventSource& clock_;
    Prompter* prompter_ = nullptr;
    FileChooser* files_ = nullptr;
    std::function<int(Window&)> modal_;
    std::function<int(Window&, const Menu&, Point)> menu_;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
    std::vector<Timer> timers_;
    std::map<const Window*, int> ended_;
    bool quit_ = false;
    int exitCode_ = 0;
    struct Services;
    std::unique_ptr<Services> services_;
};

}  // namespace plat::ui
