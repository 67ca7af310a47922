#pragma once
// A backend shows the model: the headless one keeps no peers (tests), the wx
// one mirrors windows into wxWidgets (programs). It is also the program's
// event source: GUI events, posted calls and plat::Event messages wait in it.

#include <platform/EventSource.h>
#include <platformui/Services.h>
#include <platformui/Window.h>

#include <functional>
#include <thread>

namespace plat::ui {

class Menu;

class Backend : public plat::EventSource {
public:
    Backend();
    ~Backend() override;

    // The process's backend; a headless one on a real clock unless a program
    // or test installed another.
    static Backend& current();
    static void setCurrent(Backend* backend);  // not owned; null restores the default

    virtual Prompter& prompter() = 0;
    virtual FileChooser& fileChooser() = 0;
    virtual Clipboard& clipboard() = 0;
    virtual Shell& shell() = 0;
    virtual Screen& screen() = 0;
    virtual Input& input() = 0;
    virtual void setBusy(bool on) {}

    // Mirroring of the model.
    virtual void created(Window&) {}
    virtual void changed(Window&, Change) {}
    virtual void destroyed(Window&) {}
    virtual void focusChanged(Window* now) {}

    // Runs a modal loop for a top-level window until endModal; answers its result.
    virtual int runModal(Window& top) = 0;
    virtual void endModal(Window& top, int result) = 0;
    // Thread-safe: queues a call for the UI thread.
    virtual void postCall(std::function<void()> call) = 0;
    virtual bool setTimer(Window& w, int id, Ms period) = 0;
    virtual void killTimer(Window& w, int id) = 0;
    virtual void cursorChanged(Window&) {}
    // Shows a pop-up menu over `owner`, its bottom left at `at` (owner client
    // pixels), and answers the chosen id or 0.
    virtual int trackPopupMenu(Window& owner, const Menu& menu, Point at) { return 0; }
    // The same with the menu's top left at the pointer; `at` is the pointer
    // as the caller saw it (owner client pixels).
    virtual int trackPopupMenuAtPointer(Window& owner, const Menu& menu, Point at) {
        return trackPopupMenu(owner, menu, at);
    }
    virtual void captureMouse(Window&) {}
    virtual void releaseMouse(Window&) {}

    // Handles one pending item (event, posted call, timer), waiting up to
    // `timeoutSeconds` (< 0: no limit); false when the quit message came.
    virtual bool pumpOne(double timeoutSeconds) = 0;
    // Whether anything waits to be handled.
    virtual bool pending() = 0;
    // Makes pumpOne answer false with this code.
    virtual void quit(int code) = 0;
    virtual int exitCode() const = 0;

    bool onUiThread() const { return std::this_thread::get_id() == uiThread_; }
    // The thread that owns the windows (the constructing one unless moved).
    void setUiThread(std::thread::id id) { uiThread_ = id; }

    // Where plat::Events other than posted calls go (the App's onEvent).
    void setEventHandler(std::function<void(const plat::Event&)> handler);

protected:
    void dispatchEvent(const plat::Event& event);

private:
    std::thread::id uiThread_;
    std::function<void(const plat::Event&)> handler_;
};

}  // namespace plat::ui
