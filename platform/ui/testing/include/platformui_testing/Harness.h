#pragma once
// The headless test driver: installs a headless backend on a fake clock,
// loads the real layouts from data/resources, and drives windows the way a
// user would (typing, keys, clicks, picks, spins), with scripted answers for
// message boxes, file choosers and modal loops. An unexpected box or modal
// loop fails the test instead of hanging it.

#include <platform/FakeEventSource.h>
#include <platformui/Canvas.h>
#include <platformui/HeadlessBackend.h>
#include <platformui/Menu.h>
#include <platformui/Window.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat::ui::testing {

class Prompts : public Prompter {
public:
    struct Expectation {
        ResourceRef source;   // matched when its module is not empty
        std::string caption;  // matched when not empty
        int reply = IDOK;
        bool met = false;
        Expectation& answer(int result) {
            reply = result;
            return *this;
        }
    };
    struct Shown {
        MessageBoxRequest request;
        int answer = 0;
    };

    Expectation& expect(ResourceRef source);
    Expectation& expectCaption(std::string caption);
    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<unsigned>& beeps() const { return beeps_; }
    void clear();
    // Fails the test for every expectation not met.
    void verify();

    int messageBox(const MessageBoxRequest& request) override;
    void beep(unsigned type) override { beeps_.push_back(type); }

private:
    std::deque<Expectation> expected_;
    std::vector<Shown> shown_;
    std::vector<unsigned> beeps_;
};

class Files : public FileChooser {
public:
    // The next chooser answers `result`; with `pressHelp` its help button is
    // pressed first.
    void answer(FileResult result, bool pressHelp = false);
    const std::vector<FileRequest>& requests() const { return requests_; }
    void verify();

    FileResult choose(const FileRequest& request) override;

private:
    std::deque<std::pair<FileResult, bool>> answers_;
    std::vector<FileRequest> requests_;
};

class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    plat::FakeEventSource& clock() { return clock_; }
    HeadlessBackend& backend() { return backend_; }

    // The control `id` of `w` (w itself for id 0); a missing one fails the test.
    Window& target(Window& w, ControlId id);

    void type(Window& w, ControlId id, std::string_view text);
    void key(Window& w, ControlId id, Key k, Mods mods = {});
    void click(Window& w, ControlId id);
    void select(Window& w, ControlId id, int index);
    void paste(Window& w, ControlId id, std::string_view text);
    void slide(Window& w, ControlId id, int to, Scroll how = Scroll::ThumbTrack);
    void spin(Window& w, ControlId id, int delta, Ms held = 0);
    void paint(Window& w);
    // Moves the fake clock, firing each timer at its due time.
    void advance(Ms ms);
    void pump();
    // The next modal run executes `script`; its answer is the result unless
    // the script ended the loop itself.
    void onModal(std::function<int(Window&, Harness&)> script);
    // The next pop-up menu is answered by `script` (the chosen id, 0 to
    // dismiss it); a menu without a script fails the test.
    void onMenu(std::function<int(const Menu&, Point)> script);

    Prompts& prompts() { return prompts_; }
    Files& files() { return files_; }
    Clipboard& clipboard() { return backend_.clipboard(); }
    const std::vector<CanvasOp>& ops(Window& w);

private:
    int runModalScript(Window& top);
    int runMenuScript(const Menu& menu, Point at);

    plat::FakeEventSource clock_;
    HeadlessBackend backend_;
    Prompts prompts_;
    Files files_;
    std::deque<std::function<int(Window&, Harness&)>> modal_;
    std::deque<std::function<int(const Menu&, Point)>> menus_;
    std::map<const Window*, std::unique_ptr<RecordingCanvas>> canvases_;
    std::vector<std::string> savedRoots_;
};

}  // namespace plat::ui::testing
