/*
 * Plays a user-interface script against the running program, one line per timer tick. The
 * constructor loads the lines, start() arms the first tick, and step() splits a line into words,
 * passes it to run() and arms the next tick itself. Checks that wait for something ask to be run
 * again, while a failed step ends the program with exit code 1. Screenshot steps also record where
 * the GL window was, and the colour checks later count pixels only inside that area, so a picture
 * must be taken before it is checked.
 */
#include "WxInternal.h"

#include <platformui/Dialog.h>
#include <platformui/Frame.h>
#include <platformui/GlWindow.h>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawnp so that the
// child gets this process's environment.
extern char** environ;

namespace plat::ui {

namespace {

// A waiting step is repeated every 150 ms while fewer than 5000 ms have been counted. That makes
// up to 34 repeats after the first try, about 5.1 s of delays; the time the steps take themselves
// is not counted.
constexpr int kStepMs = 150, kExpectMs = 5000;

// A script line: words and "quoted texts".
std::vector<std::string> words(const std::string& line) {
    // A quote opens a text only at the start of a word and there is no escape for it. The line:
    // type 12 "a b" gives the three words type, 12 and a b. A pair of quotes with nothing inside
    // gives an empty word, so an empty text can be expected.
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        } else if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // A text without its closing quote runs to the end of the line; i then lands past the
            // end and stops the loop.
            if (end == std::string::npos) end = line.size();
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

std::string withoutMnemonic(const wxString& label) {
    std::string s = std::string(label.utf8_str()), out;
    for (size_t i = 0; i < s.size(); ++i) {
        // An ampersand is dropped and the character after it kept as it is, so "&Save" becomes
        // "Save" and "A && B" becomes "A & B". One at the very end has nothing to mark and stays.
        if (s[i] == '&' && i + 1 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

// "$NAME/rest" with the environment's NAME in front.
std::string expandEnv(const std::string& word) {
    if (word.empty() || word[0] != '$') return word;
    const size_t end = word.find('/');
    // For "$HOME/a.txt" the slash is at 5, so the name is the 4 characters from 1, "HOME". Without
    // a slash the whole word after the dollar sign is the name, and an unset variable counts as
    // empty text.
    const std::string name = word.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    const char* value = std::getenv(name.c_str());
    return std::string(value ? value : "") + (end == std::string::npos ? "" : word.substr(end));
}

// Key::None doubles as the answer for an unknown name; the "key" step turns it into a failure.
Key keyNamed(const std::string& name) {
    if (name == "Tab") return Key::Tab;
    if (name == "Return") return Key::Return;
    if (name == "Escape") return Key::Escape;
    return Key::None;
}

}  // namespace

UiScript::UiScript(WxBackend& backend, WxBackend::Impl& impl, const std::string& path)
    : backend_(backend), impl_(impl) {
    std::ifstream in(path);
    if (!in) {
        // The constructor does not throw. The failure is only noted here, and the first step()
        // after start() then quits with code 1.
        fail("cannot read the script " + path);
        return;
    }
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
}

UiScript::~UiScript() = default;

void UiScript::start() {
    timer_ = std::make_unique<wxTimer>();
    // The timer is used as a one-shot that step() arms again once a line is finished. Steps
    // therefore do not overlap, but a line that blocks also holds up the lines after it.
    timer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { step(); });
    timer_->StartOnce(500);
}

void UiScript::fail(const std::string& why) {
    // step() moves next_ on before it runs a line, so during run() this index already is the
    // line's number counted from 1.
    std::fprintf(stderr, "ui-script: line %zu: %s\n", next_, why.c_str());
    // Nothing clears this flag again. The program ends from step(), not here, so one step can
    // report several faults before it quits.
    failed_ = true;
}

// Searches from the back of the list, so the last visible entry counts as the window the script
// talks to.
Window* UiScript::current() const {
    for (auto it = impl_.topLevels.rbegin(); it != impl_.topLevels.rend(); ++it)
        if ((*it)->visible()) return *it;
    return nullptr;
}

Window* UiScript::controlOf(const std::string& id) {
    Window* top = current();
    if (!top) return nullptr;
    // atoi gives 0 for a missing or non-numeric id, so "0" and an absent id both mean the window
    // itself.
    int n = std::atoi(id.c_str());
    if (n == 0) return top;
    // Controls of pages live one level down.
    if (Window* c = top->child(n)) return c;
    for (Window* c : top->children())
        if (Window* g = c->child(n)) return g;
    return nullptr;
}

// Runs one script line and decides what follows: the same line again, the next line, or the end of
// the program. Running out of lines without a failure quits with code 0.
void UiScript::step() {
    if (failed_ || next_ >= lines_.size()) {
        backend_.quit(failed_ ? 1 : 0);
        return;
    }
    std::vector<std::string> w = words(lines_[next_]);
    ++next_;
    int delay = kStepMs;
    // Blank lines and lines starting with # count as done without reaching run(), which relies on
    // having at least one word.
    if (!w.empty() && w[0][0] != '#' && !run(w, delay)) {
        // A step that waits for something comes again until it holds.
        if (delay < 0 && waitedMs_ < kExpectMs) {
            // Going back one line makes the next tick parse and run the same line afresh. A
            // negative delay from run() asks for this; a false result with any other delay fails
            // at once.
            waitedMs_ += kStepMs;
            --next_;
            timer_->StartOnce(kStepMs);
            return;
        }
        // Steps that called fail() have already said why. For the others the line itself is
        // quoted, with what was last seen if a check stored it.
        if (!failed_)
            fail("'" + lines_[next_ - 1] + "' did not hold" + (seen_.empty() ? "" : ": " + seen_));
    }
    waitedMs_ = 0;
    seen_.clear();
    if (failed_) {
        backend_.quit(1);
        return;
    }
    // A waiting check leaves its delay at -1 even when it holds, so the next line follows after 1
    // ms instead of the usual 150.
    timer_->StartOnce(std::max(delay, 1));
}

// Returns whether the line held. On false, a delay below zero means "try again later" and must be
// set before returning; otherwise the script ends. The order of the tests matters: commands tested
// before the scriptCommands lookup win over a hook of the same name, and a hook wins over those
// tested after it.
bool UiScript::run(const std::vector<std::string>& w, int& delay) {
    const std::string& cmd = w[0];
    // A missing word reads as empty text, which atoi turns into 0, so no step has to check the
    // number of words first.
    auto arg = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };
    if (cmd == "wait") {
        delay = std::atoi(arg(1).c_str());
        return true;
    }
    if (cmd == "expect-dialog") {
        auto* d = dynamic_cast<Dialog*>(current());
        delay = -1;
        std::string name = arg(2);
        // Both names are put in upper case, so the dialog's name matches in any case; the module
        // must match exactly.
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        std::string have = d ? d->layout().name : "";
        for (char& c : have) c = char(std::toupper(static_cast<unsigned char>(c)));
        return d && d->layout().module == arg(1) && have == name;
    }
    if (cmd == "expect-fit") {
        // Texts fit their controls, and the controls fit the dialog.
        bool texts = checkFit();
        if (Window* top = current())
            for (const std::string& fault : backend_.layoutFaults(*top)) fail(fault);
        // step() runs no line once failed_ is set, so a set flag here can only come from the
        // faults found in this step.
        return texts && !failed_;
    }
    if (cmd == "shot") return shot(arg(1));
    // The words are picture, hex colour, tolerance and least count. With a least count of 500, 499
    // matching pixels fail and 500 pass. The picture is fixed, so there is no retry.
    if (cmd == "expect-colour") {
        // Pixels near a colour inside the GL window of a screenshot.
        const int count = colourCount(arg(1), arg(2), std::atoi(arg(3).c_str()));
        if (count < std::atoi(arg(4).c_str()))
            fail(arg(1) + ": " + std::to_string(count) + " pixels of #" + arg(2));
        return count >= std::atoi(arg(4).c_str());
    }
    if (cmd == "expect-more") {
        // The colour covers more of the GL window in the second screenshot.
        const int before = colourCount(arg(1), arg(3), std::atoi(arg(4).c_str()));
        const int after = colourCount(arg(2), arg(3), std::atoi(arg(4).c_str()));
        // The second count must be strictly larger. An unreadable picture counts as 0 and could
        // make this comparison hold, but colourCount() has then set failed_, which step() also
        // checks after a true result.
        if (after <= before)
            fail("#" + arg(3) + " covers " + std::to_string(before) + " pixels in " + arg(1) +
                 " and " + std::to_string(after) + " in " + arg(2));
        return after > before;
    }
    if (cmd == "gl-mouse") {
        // A mouse event in the first shown GL window, at its client point.
        GlWindow* gl = shownGlWindow();
        if (!gl) {
            delay = -1;
            return false;
        }
        const std::string what = arg(1);
        MouseEvent e;
        // Any other word, a missing one included, is sent as a move.
        e.action = what == "down"     ? MouseAction::LeftDown
                   : what == "up"     ? MouseAction::LeftUp
                   : what == "double" ? MouseAction::LeftDouble
                                      : MouseAction::Move;
        e.at = {std::atoi(arg(2).c_str()), std::atoi(arg(3).c_str())};
        e.mods.alt = arg(4) == "alt";
        gl->userMouse(e);
        return true;
    }
    MainWindow* main = nullptr;
    // Keeps the first main window in the list, or null while there is none; the steps below check
    // for that.
    for (Window* top : impl_.topLevels)
        if (!main) main = dynamic_cast<MainWindow*>(top);
    if (cmd == "expect-status") {
        // A status pane's text, by the pane's id.
        delay = -1;
        if (!main) return false;
        const int index = main->statusBar().paneIndex(std::atoi(arg(1).c_str()));
        const auto& panes = main->statusBar().panes();
        if (index < 0 || size_t(index) >= panes.size()) return false;
        // Kept for step(), which adds it to the message if the text never matches in time.
        seen_ = "the pane shows \"" + panes[size_t(index)].text + "\"";
        return panes[size_t(index)].text == arg(2);
    }
    // A hook gets the words after the command name. Its refusal is final: the delay is not
    // negative, so the line is not tried again.
    if (auto hook = impl_.scriptCommands.find(cmd); hook != impl_.scriptCommands.end()) {
        std::vector<std::string> rest(w.begin() + 1, w.end());
        if (!hook->second(rest)) fail("'" + cmd + "' was refused");
        return !failed_;
    }
    if (cmd == "expect-tool-art") {
        // Every tool bar button shows a picture of its own: no two commands
        // share one, and none is the toolkit's stand-in glyph.
        auto key = [](const wxBitmap& b) {
            // The key is the size, then the raw RGB bytes, then the alpha bytes if present. The
            // size in front keeps pictures of different shape apart even if their bytes agree, and
            // alpha separates glyphs that differ only in their mask.
            std::string k = std::to_string(b.GetWidth()) + "x" + std::to_string(b.GetHeight());
            if (!b.IsOk()) return k;
            const wxImage image = b.ConvertToImage();
            k.append(reinterpret_cast<const char*>(image.GetData()),
                     size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3);
            if (image.HasAlpha())
                k.append(reinterpret_cast<const char*>(image.GetAlpha()),
                         size_t(image.GetWidth()) * size_t(image.GetHeight()));
            return k;
        };
        std::map<std::string, std::string> glyphs;
        for (const char* art : {wxART_EXECUTABLE_FILE, wxART_MISSING_IMAGE})
            glyphs[key(wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(16, 16)))] = art;
        // Maps each picture to the first command seen with it. The same command may appear on
        // several bars with one picture; only a different id with the same key is a fault.
        std::map<std::string, int> owner;
        int buttons = 0;
        for (const auto& [model, peer] : impl_.peers) {
            auto* bar = dynamic_cast<ToolBar*>(model);
            auto* tools = dynamic_cast<wxToolBar*>(peer);
            if (!bar || !tools) continue;
            for (const MenuItem& b : bar->buttons()) {
                if (b.kind != MenuItem::Item) continue;
                const wxToolBarToolBase* tool = tools->FindById(impl_.wxIdFor(b.id));
                if (!tool) continue;
                ++buttons;
                const wxBitmap shown = tool->GetNormalBitmap();
                const std::string k = key(shown);
                if (!shown.IsOk())
                    fail("button " + std::to_string(b.id) + " has no picture");
                else if (auto g = glyphs.find(k); g != glyphs.end())
                    fail("button " + std::to_string(b.id) + " shows the stand-in " + g->second);
                else if (auto [at, fresh] = owner.emplace(k, b.id); !fresh && at->second != b.id)
                    fail("buttons " + std::to_string(at->second) + " and " + std::to_string(b.id) +
                         " show the same picture");
            }
        }
        // The least count keeps the check from passing when few or no buttons were found, since
        // separators and buttons without a native tool are skipped above.
        if (buttons < std::atoi(arg(1).c_str()))
            fail(std::to_string(buttons) + " tool bar buttons, fewer than " + arg(1));
        return !failed_;
    }
    if (cmd == "expect-main") {
        delay = -1;
        return main && main->visible();
    }
    if (cmd == "command") {
        // Posted, so that a modal loop it opens lets the script go on.
        if (!main || !main->visible()) {
            delay = -1;  // start-up may still run
            return false;
        }
        const int id = std::atoi(arg(1).c_str());
        // The call runs after this step has returned, when the window may already be gone, so
        // alive() is asked before the pointer is used.
        backend_.postCall([this, main, id] {
            if (impl_.alive(main)) main->command(id, 0);
        });
        return true;
    }
    // Only queues the answer, so this line must come before the one that opens the chooser.
    if (cmd == "answer-file") {
        scriptFileAnswer(*impl_.services, expandEnv(arg(1)));
        return true;
    }
    if (cmd == "answer-box") {
        scriptBoxAnswer(*impl_.services, std::atoi(arg(1).c_str()));
        return true;
    }
    if (cmd == "expect-file") {
        delay = -1;
        std::ifstream in(expandEnv(arg(1)));
        std::string first;
        // The rfind at position 0 is a prefix test: a first line "abc 1" matches "abc". A file
        // that is absent or still empty gives false and is tried again.
        return in && std::getline(in, first) && first.rfind(arg(2), 0) == 0;
    }
    if (cmd == "quit") {
        backend_.quit(failed_ ? 1 : std::atoi(arg(1).c_str()));
        return true;
    }
    if (cmd == "press") {
        Window* top = current();
        if (!top) return false;
        // Any word but "ok" presses Cancel.
        top->command(arg(1) == "ok" ? IDOK : IDCANCEL, code::Clicked);
        return true;
    }
    if (cmd == "close") {
        Window* top = current();
        if (top) top->userClose();
        return top != nullptr;
    }
    // The steps from here on act on a control, whose id is the second word. A missing one ends the
    // script at once, so wait for its dialog first. An unknown command with an id that matches
    // nothing is reported here as a missing control.
    Window* c = controlOf(arg(1));
    if (!c) {
        fail("no control " + arg(1));
        return false;
    }
    if (cmd == "type") {
        c->setFocus();
        // One Char event goes out per byte; the unsigned type keeps bytes above 127 from turning
        // negative.
        for (unsigned char ch : arg(2)) {
            KeyEvent e;
            e.kind = KeyEvent::Char;
            e.ch = ch;
            c->userKey(e);
        }
        return true;
    }
    if (cmd == "key") {
        // Id 0 means the window itself, so the focus stays where the earlier steps left it.
        if (arg(1) != "0") c->setFocus();
        KeyEvent e;
        e.key = keyNamed(arg(2));
        c->topLevel()->userKey(e);
        return e.key != Key::None;
    }
    if (cmd == "click") {
        c->userClick();
        return true;
    }
    if (cmd == "spin") {
        auto* s = dynamic_cast<SpinButton*>(c);
        if (s) s->userSpin(arg(2) == "down" ? -1 : 1);
        return s != nullptr;
    }
    if (cmd == "select") {
        auto* combo = dynamic_cast<ComboBox*>(c);
        if (combo) combo->userSelect(std::atoi(arg(2).c_str()));
        return combo != nullptr;
    }
    if (cmd == "expect-text") {
        delay = -1;
        return c->text() == arg(2);
    }
    if (cmd == "expect-check") {
        delay = -1;
        int want = std::atoi(arg(2).c_str());
        // A check box is compared by its state number, a radio button only as on or off, so any
        // non-zero value means on for the latter.
        if (auto* b = dynamic_cast<CheckBox*>(c)) return b->check() == want;
        if (auto* r = dynamic_cast<RadioButton*>(c)) return r->checked() == (want != 0);
        return false;
    }
    fail("unknown command '" + cmd + "'");
    return false;
}

bool UiScript::checkFit() {
    bool fits = true;
    for (Window* top : impl_.topLevels) {
        if (!top->visible()) continue;
        std::vector<Window*> pending(top->children().begin(), top->children().end());
        while (!pending.empty()) {
            Window* m = pending.back();
            pending.pop_back();
            // Children are queued before the tests below, so a control that is hidden or has no
            // peer does not cut off those beneath it.
            pending.insert(pending.end(), m->children().begin(), m->children().end());
            auto* p = static_cast<wxWindow*>(m->peer());
            if (!p || !m->visible()) continue;
            int need = 0;
            wxSize text =
                p->GetTextExtent(wxString::FromUTF8(withoutMnemonic(p->GetLabel()).c_str()));
            // A button needs 8 pixels beyond its text: a 60 pixel text in a 66 pixel button is
            // reported as needing 68. Check boxes and radio buttons ask the toolkit, because their
            // mark takes room too. Other kinds are not measured.
            if (dynamic_cast<wxStaticText*>(p))
                need = text.x;
            else if (dynamic_cast<wxButton*>(p))
                need = text.x + 8;
            else if (dynamic_cast<wxCheckBox*>(p) || dynamic_cast<wxRadioButton*>(p))
                need = p->GetBestSize().x;
            else
                continue;
            if (need > p->GetSize().x) {
                std::fprintf(stderr, "ui-script: control %d \"%s\" needs %d px and has %d\n",
                             m->id(), withoutMnemonic(p->GetLabel()).c_str(), need, p->GetSize().x);
                fits = false;
            }
        }
    }
    // Reported once after the walk, so that the log lists all controls that are too narrow.
    if (!fits) fail("a text does not fit its control");
    return fits;
}

// The largest one shown: peers are kept by address, and a document window
// shows a small preview beside its editing viewer.
GlWindow* UiScript::shownGlWindow() const {
    GlWindow* largest = nullptr;
    // Starts below zero so that even a window with no area is found. On equal areas the first one
    // met stays.
    long largestArea = -1;
    for (auto [model, peer] : impl_.peers)
        if (auto* gl = dynamic_cast<GlWindow*>(model); gl && peer->IsShownOnScreen()) {
            const long area = long(gl->rect().width()) * gl->rect().height();
            if (area > largestArea) {
                largest = gl;
                largestArea = area;
            }
        }
    return largest;
}

// Counts the pixels whose red, green and blue each lie within the tolerance. It needs an earlier
// shot() of the same name in this run, as the area is kept in memory and not in the picture.
int UiScript::colourCount(const std::string& shotName, const std::string& hex, int tolerance) {
    auto area = glAreas_.find(shotName);
    const char* dir = std::getenv("NIMBRA_UI_SHOTS");
    auto image = Image::readPng(std::string(dir && *dir ? dir : ".") + "/" + shotName + ".png");
    if (area == glAreas_.end() || !image) {
        fail("no screenshot " + shotName + " with a GL window");
        return 0;
    }
    const unsigned long want = std::strtoul(hex.c_str(), nullptr, 16);
    // "ff8000" splits into 255, 128 and 0.
    const int r = int(want >> 16) & 0xFF, g = int(want >> 8) & 0xFF, b = int(want) & 0xFF;
    const Rect& a = area->second;
    int count = 0;
    // The area is cut to the picture, since a window may reach past the screen: a left edge of -5
    // starts at 0. Right and bottom are exclusive.
    for (int y = std::max(a.top, 0); y < std::min(a.bottom, image->height()); ++y)
        for (int x = std::max(a.left, 0); x < std::min(a.right, image->width()); ++x) {
            const Colour c = image->pixel(x, y);
            if (std::abs(red(c) - r) <= tolerance && std::abs(green(c) - g) <= tolerance &&
                std::abs(blue(c) - b) <= tolerance)
                ++count;
        }
    return count;
}

bool UiScript::shot(const std::string& name) {
    if (GlWindow* gl = shownGlWindow()) {
        // Frames come at paint time: draw it now, so the picture is current.
        auto* peer = static_cast<wxWindow*>(gl->peer());
        peer->Refresh(false);
        peer->Update();
        // Screen coordinates, because the picture taken below is of the whole root window and its
        // pixels are looked up by them.
        const wxRect r = peer->GetScreenRect();
        glAreas_[name] = Rect::xywh(r.x, r.y, r.width, r.height);
    }
    // Paints what is still pending in the other windows before the picture is taken.
    for (Window* top : impl_.topLevels)
        if (auto* p = static_cast<wxWindow*>(top->peer())) p->Update();
    const char* dir = std::getenv("NIMBRA_UI_SHOTS");
    std::string file = std::string(dir && *dir ? dir : ".") + "/" + name + ".png";
    // No shell: the file name goes to the program as one argument.
    const char* argv[] = {"import", "-window", "root", file.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        fail("cannot run import");
        return false;
    }
    int status = 0;
    // Blocks until the program has ended, so the file is complete before it is read back.
    waitpid(pid, &status, 0);
    auto image = Image::readPng(file);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !image) {
        fail("no screenshot " + file);
        return false;
    }
    // A picture in which every pixel equals the first one shows nothing of the windows and counts
    // as a failure; the first differing pixel ends the search.
    Colour first = image->pixel(0, 0);
    for (Colour c : image->pixels())
        if (c != first) return true;
    fail("screenshot " + file + " is one flat colour");
    return false;
}

}  // namespace plat::ui
