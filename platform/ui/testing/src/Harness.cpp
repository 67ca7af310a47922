#include <platformui/Dialog.h>
#include <platformui/Resources.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest.h>

namespace plat::ui::testing {

namespace {

std::string describe(const MessageBoxRequest& r) {
    std::string s = "\"" + r.caption + "\": \"" + r.text + "\"";
    if (!r.source.module.empty()) s += " from (" + r.source.module + ", " + r.source.name + ")";
    return s;
}

bool matches(const Prompts::Expectation& e, const MessageBoxRequest& r) {
    if (!e.source.module.empty() && !(e.source == r.source)) return false;
    if (!e.caption.empty() && e.caption != r.caption) return false;
    return true;
}

// Characters of UTF-8 text, one code point each.
std::vector<uint32_t> codePoints(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + size_t(k) < text.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

void focusFor(Window& control) {
    if (!control.hasFocus() && control.canFocus()) control.setFocus();
}

}  // namespace

// ---- prompts ----

Prompts::Expectation& Prompts::expect(ResourceRef source) {
    expected_.push_back({});
    expected_.back().source = std::move(source);
    return expected_.back();
}

Prompts::Expectation& Prompts::expectCaption(std::string caption) {
    expected_.push_back({});
    expected_.back().caption = std::move(caption);
    return expected_.back();
}

void Prompts::clear() {
    expected_.clear();
    shown_.clear();
    beeps_.clear();
}

void Prompts::verify() {
    for (const Expectation& e : expected_)
        if (!e.met)
            ADD_FAILURE() << "expected message box not shown: (" << e.source.module << ", "
                          << e.source.name << ") \"" << e.caption << "\"";
    expected_.clear();
}

int Prompts::messageBox(const MessageBoxRequest& request) {
    for (Expectation& e : expected_) {
        if (e.met || !matches(e, request)) continue;
        e.met = true;
        shown_.push_back({request, e.reply});
        return e.reply;
    }
    ADD_FAILURE() << "unexpected message box " << describe(request);
    shown_.push_back({request, IDCANCEL});
    return IDCANCEL;
}

// ---- files ----

void Files::answer(FileResult result, bool pressHelp) {
    answers_.emplace_back(std::move(result), pressHelp);
}

void Files::verify() {
    if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " file chooser answer(s) unused";
    answers_.clear();
}

FileResult Files::choose(const FileRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected file chooser \"" << request.title << "\"";
        return {};
    }
    auto [result, help] = std::move(answers_.front());
    answers_.pop_front();
    if (help && request.onHelp) request.onHelp();
    return result;
}

// ---- harness ----

Harness::Harness() : clock_(1000.0), backend_(clock_) {
    Backend::setCurrent(&backend_);
    backend_.setPrompter(&prompts_);
    backend_.setFileChooser(&files_);
    backend_.setModalHandler(nullptr);
    savedRoots_ = ResourceStore::instance().roots();
    ResourceStore::instance().setRoots({NIMBRA_DATA_DIR "/resources"});
    Window::clearFocus();
    // Every modal run takes the next script; none left fails the test.
    backend_.setModalHandler([this](Window& top) { return runModalScript(top); });
    backend_.setMenuHandler(
        [this](Window&, const Menu& menu, Point at) { return runMenuScript(menu, at); });
}

Harness::~Harness() {
    prompts_.verify();
    files_.verify();
    if (!modal_.empty()) ADD_FAILURE() << modal_.size() << " modal script(s) never ran";
    if (!menus_.empty()) ADD_FAILURE() << menus_.size() << " menu script(s) never ran";
    Window::clearFocus();
    setHelpHook(nullptr);
    ResourceStore::instance().setRoots(savedRoots_);
    ResourceStore::setCurrent(nullptr);
    Backend::setCurrent(nullptr);
}

void Harness::onModal(std::function<int(Window&, Harness&)> script) {
    modal_.push_back(std::move(script));
}

void Harness::onMenu(std::function<int(const Menu&, Point)> script) {
    menus_.push_back(std::move(script));
}

int Harness::runMenuScript(const Menu& menu, Point at) {
    if (menus_.empty()) {
        ADD_FAILURE() << "pop-up menu of " << menu.entries().size() << " entries without a script";
        return 0;
    }
    auto script = std::move(menus_.front());
    menus_.pop_front();
    return script(menu, at);
}

int Harness::runModalScript(Window& top) {
    if (modal_.empty()) {
        const Dialog* d = dynamic_cast<const Dialog*>(&top);
        ADD_FAILURE() << "modal loop without a script: "
                      << (d ? "(" + d->layout().module + ", " + d->layout().name + ")"
                            : "\"" + top.text() + "\"");
        return IDCANCEL;
    }
    auto script = std::move(modal_.front());
    modal_.pop_front();
    // A nested modal run inside the script takes the next one.
    return script(top, *this);
}

Window& Harness::target(Window& w, ControlId id) {
    if (id == 0) return w;
    Window* c = w.child(id);
    if (!c) {
        ADD_FAILURE() << "no control " << id << " in window \"" << w.text() << "\"";
        return w;
    }
    return *c;
}

void Harness::type(Window& w, ControlId id, std::string_view text) {
    Window& c = target(w, id);
    focusFor(c);
    for (uint32_t cp : codePoints(text)) {
        KeyEvent e;
        e.kind = KeyEvent::Char;
        e.ch = cp;
        c.userKey(e);
    }
    pump();
}

void Harness::key(Window& w, ControlId id, Key k, Mods mods) {
    Window& c = target(w, id);
    if (id != 0) focusFor(c);
    KeyEvent e;
    e.kind = KeyEvent::Down;
    e.key = k;
    e.mods = mods;
    c.topLevel()->userKey(e);
    pump();
}

void Harness::click(Window& w, ControlId id) {
    target(w, id).userClick();
    pump();
}

void Harness::select(Window& w, ControlId id, int index) {
    Window& c = target(w, id);
    if (auto* combo = dynamic_cast<ComboBox*>(&c)) {
        focusFor(c);
        combo->userSelect(index);
    } else if (auto* list = dynamic_cast<ListView*>(&c)) {
        list->userClick(index, false);
    } else {
        ADD_FAILURE() << "control " << id << " has no items to select";
    }
    pump();
}

void Harness::paste(Window& w, ControlId id, std::string_view text) {
    Window& c = target(w, id);
    focusFor(c);
    if (auto* e = dynamic_cast<EditBox*>(&c))
        e->userPaste(std::string(text));
    else if (auto* combo = dynamic_cast<ComboBox*>(&c))
        combo->userPaste(std::string(text));
    else
        ADD_FAILURE() << "control " << id << " takes no paste";
    pump();
}

void Harness::slide(Window& w, ControlId id, int to, Scroll how) {
    if (auto* s = dynamic_cast<Slider*>(&target(w, id)))
        s->userSlide(to, how);
    else
        ADD_FAILURE() << "control " << id << " is no slider";
    pump();
}

void Harness::spin(Window& w, ControlId id, int delta, Ms held) {
    auto* s = dynamic_cast<SpinButton*>(&target(w, id));
    if (!s) {
        ADD_FAILURE() << "control " << id << " is no spin button";
        return;
    }
    for (int i = 0; i < (delta < 0 ? -delta : delta); ++i) s->userSpin(delta < 0 ? -1 : 1, held);
    pump();
}

void Harness::paint(Window& w) {
    auto& canvas = canvases_[&w];
    if (!canvas) canvas = std::make_unique<RecordingCanvas>();
    canvas->clearOps();
    w.userPaint(*canvas);
}

const std::vector<CanvasOp>& Harness::ops(Window& w) {
    auto& canvas = canvases_[&w];
    if (!canvas) canvas = std::make_unique<RecordingCanvas>();
    return canvas->ops();
}

void Harness::advance(Ms ms) {
    Ms target = Ms(clock_.now() * 1000 + 0.5) + ms;
    for (;;) {
        backend_.pumpAll();
        Ms due = backend_.nextTimerDue();
        if (due < 0 || due > target) break;
        clock_.setTime(double(due) / 1000.0);
    }
    clock_.setTime(double(target) / 1000.0);
    backend_.pumpAll();
}

void Harness::pump() { backend_.pumpAll(); }

}  // namespace plat::ui::testing
