/*
 * Implements the toolkit-neutral services with wxWidgets: message boxes, file choosing, clipboard,
 * opening addresses, screen measures and input state. One WxServices object holds one of each, and
 * the small functions at the end hand out references to them. The message box and the file chooser
 * each keep a queue of scripted answers, which they use up in order before they show anything.
 * Folders chosen earlier and measured entry heights are remembered inside the objects, so they
 * last as long as the WxServices does.
 */
#include "WxInternal.h"

#include <platformui/Fit.h>
#include <deque>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/colour.h>
#include <wx/dataobj.h>
#include <wx/dcscreen.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <map>
#include <thread>
#include <tuple>

namespace plat::ui {

namespace {

// Strings are UTF-8 outside and wxString inside. Going through c_str() ends the text at its first
// zero byte, and FromUTF8 gives an empty string for bytes that are not valid UTF-8.
wxString wx(const std::string& s) { return wxString::FromUTF8(s.c_str()); }
std::string utf8(const wxString& s) { return std::string(s.utf8_str()); }

// Dialogs are parented to the top-level window and not to the control that asked. Null means no
// parent.
wxWindow* ownerPeer(Window* w) {
    return w && w->topLevel() ? static_cast<wxWindow*>(w->topLevel()->peer()) : nullptr;
}

class WxPrompter : public Prompter {
public:
    // Answers are taken from the front, one for each box; once the queue is empty, boxes are shown
    // again.
    std::deque<int> scripted;
    int messageBox(const MessageBoxRequest& r) override {
        if (!scripted.empty()) {
            // A smoke script answers the box without showing it.
            const int answer = scripted.front();
            scripted.pop_front();
            std::fprintf(stderr, "ui-script: box \"%s\" answered %d\n", r.text.c_str(), answer);
            return answer;
        }
        long style = wxCENTRE;
        // The low four bits pick the buttons and the next four the icon. A style of 0x34 splits
        // into buttons 4 and icon 0x30.
        unsigned buttons = r.style & 0xF;
        switch (buttons) {
            case mb::OkCancel: style |= wxOK | wxCANCEL; break;
            case mb::AbortRetryIgnore:
            case mb::YesNoCancel: style |= wxYES_NO | wxCANCEL; break;
            case mb::YesNo: style |= wxYES_NO; break;
            case mb::RetryCancel: style |= wxOK | wxCANCEL; break;
            default: style |= wxOK;
        }
        switch (r.style & 0xF0) {
            case mb::IconError: style |= wxICON_ERROR; break;
            case mb::IconQuestion: style |= wxICON_QUESTION; break;
            case mb::IconExclamation: style |= wxICON_WARNING; break;
            case mb::IconInformation: style |= wxICON_INFORMATION; break;
            default: break;
        }
        wxMessageDialog dlg(ownerPeer(r.owner), wx(r.text),
                            r.caption.empty() ? wxString("Nimbra") : wx(r.caption), style);
        // The toolkit offers no such set, so the Yes, No and Cancel buttons are relabelled in that
        // order. The switch after ShowModal() must undo the same mapping: a click on Retry comes
        // back as wxID_NO and leaves as IDRETRY.
        if (buttons == mb::AbortRetryIgnore)
            dlg.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
        // Here OK stands in for Retry, and is translated back the same way.
        if (buttons == mb::RetryCancel) dlg.SetOKCancelLabels("&Retry", "Cancel");
        int answer = dlg.ShowModal();
        switch (answer) {
            case wxID_OK: return buttons == mb::RetryCancel ? IDRETRY : IDOK;
            case wxID_YES: return buttons == mb::AbortRetryIgnore ? IDABORT : IDYES;
            case wxID_NO: return buttons == mb::AbortRetryIgnore ? IDRETRY : IDNO;
            default: return buttons == mb::AbortRetryIgnore ? IDIGNORE : IDCANCEL;
        }
    }
    void beep(unsigned) override { wxBell(); }
};

// A help button inside the file chooser.
class HelpHook : public wxFileDialogCustomizeHook {
public:
    explicit HelpHook(std::function<void()> onHelp) : onHelp_(std::move(onHelp)) {}
    void AddCustomControls(wxFileDialogCustomize& customizer) override {
        wxFileDialogButton* help = customizer.AddButton("&Help");
        help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            // The callback may be empty; the button then does nothing.
            if (onHelp_) onHelp_();
        });
    }

private:
    std::function<void()> onHelp_;
};

class WxChooser : public FileChooser {
public:
    // Paths that answer the next choosers in order, without a dialog being shown.
    std::deque<std::string> scripted;
    // The last folder chosen for each kind of request, for this run.
    std::map<std::string, std::string> lastFolders;
    FileResult choose(const FileRequest& r) override {
        FileResult result;
        if (!scripted.empty()) {
            // A smoke script answers the chooser with a path.
            const std::string path = scripted.front();
            scripted.pop_front();
            // "/tmp/a/b.txt" gives the folder "/tmp/a" and the name "b.txt"; a bare "b.txt" gets
            // the folder ".". The remembered folders are left alone.
            const size_t slash = path.rfind('/');
            result.button = IDOK;
            result.folder = slash == std::string::npos ? "." : path.substr(0, slash);
            result.names = {slash == std::string::npos ? path : path.substr(slash + 1)};
            return result;
        }
        wxWindow* owner = ownerPeer(r.owner);
        if (r.mode == FileRequest::Folder) {
            wxDirDialog dlg(owner, r.title.empty() ? wxString("Choose a folder") : wx(r.title),
                            wx(chooserStartFolder(r, lastFolders, utf8(wxGetHomeDir()))),
                            wxDD_DEFAULT_STYLE);
            // On cancel the result goes back as it was constructed, and the remembered folder does
            // not change.
            if (dlg.ShowModal() != wxID_OK) return result;
            result.button = IDOK;
            // For a folder request the whole path is the folder and no names are filled in.
            result.folder = utf8(dlg.GetPath());
            lastFolders[requestKind(r)] = result.folder;
            return result;
        }
        wxString wildcard;
        // Builds the toolkit's form of name and pattern pairs joined by bars, such as
        // "Text|*.txt|All|*". The filter index counts pairs, so the order of r.filters must be
        // kept.
        for (const FileFilter& f : r.filters) {
            if (!wildcard.empty()) wildcard += "|";
            wildcard += wx(f.name) + "|" + wx(f.pattern);
        }
        long style = r.mode == FileRequest::Save ? wxFD_SAVE : wxFD_OPEN;
        if (r.overwritePrompt) style |= wxFD_OVERWRITE_PROMPT;
        if (r.mustExist) style |= wxFD_FILE_MUST_EXIST;
        if (r.multiple) style |= wxFD_MULTIPLE;
        const std::string start = chooserStartFolder(r, lastFolders, utf8(wxGetHomeDir()));
        // Only the last part of the initial name goes into the name field; the folder is passed
        // separately as the start folder.
        const size_t slash = r.initialName.rfind('/');
        const std::string name =
            slash == std::string::npos ? r.initialName : r.initialName.substr(slash + 1);
        wxFileDialog dlg(owner, wx(r.title), wx(start), wx(name),
                         wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wildcard,
                         style);
        dlg.SetFilterIndex(r.filterIndex);
        // The dialog keeps a pointer to the hook, so the hook has to live until ShowModal()
        // returns. As a local of this function it does.
        HelpHook hook(r.onHelp);
        if (r.showHelp) dlg.SetCustomizeHook(hook);
        if (dlg.ShowModal() != wxID_OK) return result;
        // A typed path may name another folder than the one shown: the
        // paths the dialog answers are the choice.
        wxArrayString chosen;
        // With wxFD_MULTIPLE the paths must be read with GetPaths(); GetPath() is for a single
        // choice.
        if (r.multiple)
            dlg.GetPaths(chosen);
        else
            chosen.Add(dlg.GetPath());
        std::vector<std::string> paths;
        for (const wxString& p : chosen) paths.push_back(utf8(p));
        result = FileResult::fromPaths(paths);
        // No usable name is answered like a cancel, with a fresh result.
        if (result.names.empty()) return {};
        // Set only now because fromPaths() above replaced the whole result.
        result.filterIndex = dlg.GetFilterIndex();
        const std::string first = result.path();
        const size_t end = first.rfind('/');
        // "/home/a.txt" leaves "/home". A file directly under the root has its slash at 0, where
        // the cut would leave an empty string, so "/" is stored instead.
        lastFolders[requestKind(r)] = end == 0 ? "/" : first.substr(0, end);
        return result;
    }
};

class WxClipboard : public Clipboard {
public:
    bool set(const std::map<std::string, std::string>& formats) override {
        // IsOpened() is asked first because a nested event loop can bring a second request while
        // one is still in progress; that request is turned down.
        if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open()) return false;
        // All formats go into one composite, since SetData() replaces what the clipboard held. The
        // clipboard owns the object after that call, so it is not deleted here.
        auto* all = new wxDataObjectComposite;
        for (const auto& [name, data] : formats) {
            if (name == "text") {
                // The true marks text as the preferred format.
                all->Add(new wxTextDataObject(wx(data)), true);
            } else {
                auto* custom = new wxCustomDataObject(wxDataFormat(wx(name)));
                // The size is passed along, so data with zero bytes inside stays whole.
                custom->SetData(data.size(), data.data());
                all->Add(custom);
            }
        }
        bool ok = wxTheClipboard->SetData(all);
        wxTheClipboard->Close();
        return ok;
    }
    // Gives nullopt when the clipboard is busy or lacks the format, which differs from an empty
    // string that was really there. Each path after a successful Open() must reach Close().
    std::optional<std::string> get(const std::string& format) override {
        if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open()) return std::nullopt;
        std::optional<std::string> out;
        if (format == "text") {
            wxTextDataObject text;
            if (wxTheClipboard->GetData(text)) out = utf8(text.GetText());
        } else {
            wxCustomDataObject custom{wxDataFormat(wx(format))};
            if (wxTheClipboard->GetData(custom))
                out = std::string(static_cast<const char*>(custom.GetData()), custom.GetSize());
        }
        wxTheClipboard->Close();
        return out;
    }
    // GTK waits for a format query in a nested event loop, where a menu's
    // update can ask again: a question asked while one is open gets no.
    bool has(const std::string& format) override {
        if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open()) return false;
        // The name "text" stands for the toolkit's Unicode text format; any other name is used as
        // a custom format, matching what set() stores.
        bool ok = wxTheClipboard->IsSupported(format == "text" ? wxDataFormat(wxDF_UNICODETEXT)
                                                               : wxDataFormat(wx(format)));
        wxTheClipboard->Close();
        return ok;
    }
};

class WxShell : public Shell {
public:
    // The desktop's opener, run without a shell: the address is one
    // argument whatever it holds. It is reaped when it ends.
    bool open(const std::string& url) override {
        std::string program = "xdg-open";
        // posix_spawnp takes non-const argument pointers, so the texts are copied into local
        // strings that can be written to.
        std::string argument = url;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t pid = 0;
        // The result tells only whether the opener was started, not whether it could open the
        // address.
        if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
            return false;
        // Waiting in a thread of its own keeps the interface responsive and leaves no zombie
        // process. The thread outlives this call, so it takes pid by value.
        std::thread([pid] {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }).detach();
        return true;
    }
};

class WxScreen : public Screen {
public:
    Size size() const override {
        // Size, depth and resolution all come from the first display, whichever one the windows
        // are on.
        wxRect r = wxDisplay(0u).GetGeometry();
        return {r.width, r.height};
    }
    int depth() const override { return wxDisplay(0u).GetDepth(); }
    int dpi() const override { return wxDisplay(0u).GetPPI().y; }
    Colour systemColour(int index) const override {
        // An index not listed here gets the button face colour.
        wxSystemColour c = index == sys::Window         ? wxSYS_COLOUR_WINDOW
                           : index == sys::WindowText   ? wxSYS_COLOUR_WINDOWTEXT
                           : index == sys::BtnShadow    ? wxSYS_COLOUR_BTNSHADOW
                           : index == sys::BtnText      ? wxSYS_COLOUR_BTNTEXT
                           : index == sys::Highlight    ? wxSYS_COLOUR_HIGHLIGHT
                           : index == sys::BtnHighlight ? wxSYS_COLOUR_BTNHIGHLIGHT
                                                        : wxSYS_COLOUR_BTNFACE;
        wxColour w = wxSystemSettings::GetColour(c);
        return rgb(w.Red(), w.Green(), w.Blue());
    }
    int metric(int index) const override {
        int value = 0;
        if (index == metric::CxVScroll) value = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
        if (index == metric::CyHScroll) value = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y);
        if (index != metric::CxVScroll && index != metric::CyHScroll) return 0;
        // The toolkit answers -1 for a metric it does not know; 17 pixels then serve as the scroll
        // bar's thickness. Other indexes have already returned 0.
        return value > 0 ? value : 17;
    }
    Ms doubleClickTime() const override { return 500; }
    Size dialogBaseUnits(const FontDesc& font) const override {
        // Across, the classic dialog face keeps its own metrics and other faces
        // are measured by their average letter. Down, the layouts' line height
        // must hold GTK's text entry, which is much taller than the controls
        // the tables were drawn for.
        int across = 0;
        if (isClassicDialogFace(font.face)) {
            int points = font.height > 0 ? font.height : 8;
            // Adding 4 before dividing by 8 rounds to the nearest whole number: 8 points give 52 /
            // 8 = 6, and 10 points give 64 / 8 = 8. A height of zero or less counts as 8.
            across = (6 * points + 4) / 8;
        } else {
            wxScreenDC dc;
            dc.SetFont(mapFont(font));
            wxCoord w = 0, h = 0;
            dc.GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", &w, &h);
            // The text has 52 letters, so this is the average width rounded to the nearest pixel:
            // 364 gives (14 + 1) / 2 = 7, and 390 gives (15 + 1) / 2 = 8.
            across = int((w / 26 + 1) / 2);
        }
        return {across, verticalBaseFor(entryHeight(font))};
    }

private:
    // GTK's natural height of a single-line text entry in `font`.
    int entryHeight(const FontDesc& font) const {
        auto key = std::make_tuple(font.face, font.height, font.bold, font.italic);
        if (auto it = entryHeights_.find(key); it != entryHeights_.end()) return it->second;
        // Measures a real entry in a frame that is never shown. The font must be set before
        // measuring and the height read before Destroy(), which takes the entry with the frame.
        auto* frame = new wxFrame(nullptr, wxID_ANY, "");
        auto* entry = new wxTextCtrl(frame, wxID_ANY);
        entry->SetFont(mapFont(font));
        int h = naturalSize(entry).height;
        frame->Destroy();
        entryHeights_[key] = h;
        return h;
    }
    // Measuring builds native widgets, so each font is measured once and its height reused. It is
    // mutable because dialogBaseUnits() is const.
    mutable std::map<std::tuple<std::string, int, bool, bool>, int> entryHeights_;
};

class WxInput : public Input {
public:
    bool keyDown(Key key) const override {
        // A key not listed here is answered with the state of Shift.
        wxKeyCode code = key == Key::Return  ? WXK_RETURN
                         : key == Key::Tab   ? WXK_TAB
                         : key == Key::Space ? WXK_SPACE
                         : key == Key::F10   ? WXK_F10
                                             : WXK_SHIFT;
        return wxGetKeyState(code);
    }
    bool shiftDown() const override { return wxGetKeyState(WXK_SHIFT); }
    // In screen coordinates, not relative to a window.
    Point pointer() const override {
        wxPoint p = wxGetMousePosition();
        return {p.x, p.y};
    }
    Ms messageTime() const override {
        // Reads the steady clock at the moment of the call. It never runs backwards but has no
        // fixed starting point, so only differences between two values mean anything.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    bool buttonUpPending() const override { return false; }
};

}  // namespace

// Defined in this source file, so code elsewhere holds it by pointer and reaches the members
// through the functions below. The references they return are good only as long as the WxServices
// lives.
struct WxServices {
    WxPrompter prompter;
    WxChooser chooser;
    WxClipboard clipboard;
    WxShell shell;
    WxScreen screen;
    WxInput input;
};

std::shared_ptr<WxServices> makeWxServices(WxBackend&) { return std::make_shared<WxServices>(); }
Prompter& prompterOf(WxServices& s) { return s.prompter; }
FileChooser& chooserOf(WxServices& s) { return s.chooser; }
Clipboard& clipboardOf(WxServices& s) { return s.clipboard; }
Shell& shellOf(WxServices& s) { return s.shell; }
Screen& screenOf(WxServices& s) { return s.screen; }
Input& inputOf(WxServices& s) { return s.input; }
// Added at the back and taken from the front, so several queued paths are used in the order of the
// script.
void scriptFileAnswer(WxServices& s, const std::string& path) {
    s.chooser.scripted.push_back(path);
}
// messageBox() returns this number unchanged, so it has to be the button id its caller expects.
void scriptBoxAnswer(WxServices& s, int answer) { s.prompter.scripted.push_back(answer); }

}  // namespace plat::ui
