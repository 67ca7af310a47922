#pragma once
// Shared state of the wx backend: peers, timers, the queue of plat::Events,
// the modal loops and the services.

#include <platformuiwx/WxBackend.h>

#include <platformui/Controls.h>

#include <wx/evtloop.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace plat::ui {

class GlWindow;
class UiScript;

// The wx face a layout's face stands for, at the layout's size.
wxFont mapFont(const FontDesc& desc);
// GTK's natural size of a peer's widget, whatever size it was given.
Size naturalSize(wxWindow* peer);
// The least size a control's peer draws in; 0 where any size will do.
Size peerBestSize(Window& w, wxWindow* peer);
// Places the peers of `parent`'s children at least at their best sizes and
// grows a dialog or page to hold them.
void fitChildren(WxBackend::Impl& im, Window& parent);
// The faces whose dialog base units are the classic 6 x 13 at 8 points.
bool isClassicDialogFace(const std::string& face);

struct WxServices;
// Shared so its owner can be destroyed where the type is incomplete.
std::shared_ptr<WxServices> makeWxServices(WxBackend& backend);
Prompter& prompterOf(WxServices&);
FileChooser& chooserOf(WxServices&);
Clipboard& clipboardOf(WxServices&);
Shell& shellOf(WxServices&);
Screen& screenOf(WxServices&);
Input& inputOf(WxServices&);
// Answers of the next file choosers and message boxes, from a smoke script.
void scriptFileAnswer(WxServices&, const std::string& path);
void scriptBoxAnswer(WxServices&, int answer);

class ModelTimer : public wxTimer {
public:
    ModelTimer(Window* w, int id) : window_(w), id_(id) {}
    void Notify() override { window_->userTimer(id_); }

private:
    Window* window_;
    int id_;
};

struct WxBackend::Impl {
    bool ok = false;
    wxGUIEventLoop* loop = nullptr;
    std::map<Window*, wxWindow*> peers;
    std::map<wxWindow*, Window*> models;
    std::map<std::pair<Window*, int>, std::unique_ptr<ModelTimer>> timers;
    std::map<const Window*, int> ended;
    std::vector<Window*> topLevels;  // live, in creation order
    std::mutex mutex;
    std::deque<plat::Event> events;
    bool quit = false;
    int exitCode = 0;
    // Set while the model is mirrored, so the wx events it causes are ignored.
    int mirroring = 0;
    std::shared_ptr<WxServices> services;
    std::unique_ptr<UiScript> script;
    std::map<std::string, ScriptCommand> scriptCommands;
    // Menu and tool ids of the model (up to 65535) and the wx ids standing
    // for them (wx takes ids below 0x7fff).
    std::map<int, int> wxIds, modelIds;
    int wxIdFor(int modelId) {
        auto it = wxIds.find(modelId);
        if (it != wxIds.end()) return it->second;
        const int id = 1000 + int(wxIds.size());
        wxIds[modelId] = id;
        modelIds[id] = modelId;
        return id;
    }
    int modelIdOf(int wxId) const {
        auto it = modelIds.find(wxId);
        return it == modelIds.end() ? 0 : it->second;
    }
    // Pages grown past their layout, by the size they need.
    std::map<const Window*, Size> grown;
    // Sheets whose tab row GTK draws taller than the layout's, by how much.
    std::map<const Window*, int> tabExtra;

    wxWindow* peer(Window* w) const {
        auto it = peers.find(w);
        return it == peers.end() ? nullptr : it->second;
    }
    bool alive(Window* w) const { return peers.count(w) != 0; }
};

// The smoke-test script runner (NIMBRA_UI_SCRIPT).
class UiScript {
public:
    UiScript(WxBackend& backend, WxBackend::Impl& impl, const std::string& path);
    ~UiScript();
    bool failed() const { return failed_; }
    void start();

private:
    void step();
    bool run(const std::vector<std::string>& words, int& delayMs);
    Window* current() const;
    Window* controlOf(const std::string& id);
    bool checkFit();
    bool shot(const std::string& name);
    GlWindow* shownGlWindow() const;
    int colourCount(const std::string& shotName, const std::string& hex, int tolerance);
    void fail(const std::string& why);

    WxBackend& backend_;
    WxBackend::Impl& impl_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    int waitedMs_ = 0;
    bool failed_ = false;
    std::unique_ptr<wxTimer> timer_;
    // The screen area of the GL window when each screenshot was taken.
    std::map<std::string, Rect> glAreas_;
    // What a waiting expectation saw last, for its failure message.
    std::string seen_;
};

}  // namespace plat::ui
