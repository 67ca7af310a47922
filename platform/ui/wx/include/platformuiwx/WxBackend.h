#pragma once
// The wxWidgets (GTK 3) backend of the UI layer, for the programs: mirrors
// the model's windows into wx peers without firing wx events, turns user
// input into the model's driver entry points, and binds the event source to
// the wx loop. With NIMBRA_UI_SCRIPT set it runs that line script (a test
// hook of the smoke tests; see scripts/ui-smoke).

#include <platformui/Backend.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxWindow;

namespace plat::ui {

class MainWindow;

// A script line the program adds (its first word is the command's name,
// the rest are the arguments); false fails the run.
using ScriptCommand = std::function<bool(const std::vector<std::string>& args)>;

class WxBackend : public Backend {
public:
    // Adds a command to the smoke scripts (NIMBRA_UI_SCRIPT) this program
    // runs; without a script it is never called.
    void addScriptCommand(const std::string& name, ScriptCommand command);

    // Starts wx; false from ok() when no display can be opened.
    WxBackend(int& argc, char** argv);
    ~WxBackend() override;
    bool ok() const;

    Prompter& prompter() override;
    FileChooser& fileChooser() override;
    Clipboard& clipboard() override;
    Shell& shell() override;
    Screen& screen() override;
    Input& input() override;
    void setBusy(bool on) override;

    void created(Window& w) override;
    void changed(Window& w, Change what) override;
    void destroyed(Window& w) override;
    void focusChanged(Window* now) override;

    int runModal(Window& top) override;
    void endModal(Window& top, int result) override;
    void postCall(std::function<void()> call) override;
    bool setTimer(Window& w, int id, Ms period) override;
    void killTimer(Window& w, int id) override;
    void cursorChanged(Window& w) override;
    int trackPopupMenu(Window& owner, const Menu& menu, Point at) override;
    int trackPopupMenuAtPointer(Window& owner, const Menu& menu, Point at) override;
    void captureMouse(Window& w) override;
    void releaseMouse(Window& w) override;
    bool pumpOne(double timeoutSeconds) override;
    bool pending() override;
    void quit(int code) override;
    int exitCode() const override;

    void post(plat::Event event) override;
    bool peek(plat::Event* out, bool remove) override;
    bool wait(double timeoutSeconds) override;
    double now() const override;

    // What is wrong with the placed controls of a shown top-level window:
    // siblings that overlap where their layout cells do not, controls below
    // their best size, controls outside their dialog. Empty when none.
    std::vector<std::string> layoutFaults(Window& top) const;

    struct Impl;

private:
    void bindControl(Window& w, ::wxWindow* peer);
    ::wxWindow* makeFrame(MainWindow& main);
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat::ui
