#include <platformui/Backend.h>
#include <platformui/Dialog.h>

namespace plat::ui {

namespace {

// A control of the kind the layout names, with the layout's flags applied.
std::unique_ptr<Window> makeControl(const ControlTemplate& t) {
    std::unique_ptr<Window> w;
    const std::string& k = t.kind;
    if (k == "ltext" || k == "rtext" || k == "ctext" || k == "icon") {
        w = std::make_unique<Label>(t.id);
    } else if (k == "group") {
        w = std::make_unique<GroupBox>(t.id);
    } else if (k == "push" || k == "defpush") {
        auto b = std::make_unique<PushButton>(t.id);
        b->setDefault(k == "defpush");
        w = std::move(b);
    } else if (k == "check" || k == "auto3state") {
        auto c = std::make_unique<CheckBox>(t.id);
        c->setThreeState(k == "auto3state");
        c->setAuto(!t.has("manual"));
        w = std::move(c);
    } else if (k == "radio") {
        auto r = std::make_unique<RadioButton>(t.id);
        r->setAuto(!t.has("manual"));
        w = std::move(r);
    } else if (k == "edit") {
        auto e = std::make_unique<EditBox>(t.id);
        e->setMultiLine(t.has("multiline"));
        e->setReadOnly(t.has("readonly"));
        w = std::move(e);
    } else if (k == "combo") {
        auto c = std::make_unique<ComboBox>(t.id);
        c->setHasEdit(!t.has("droplist"));
        w = std::move(c);
    } else if (k == "spin") {
        w = std::make_unique<SpinButton>(t.id);
    } else if (k == "slider") {
        w = std::make_unique<Slider>(t.id);
    } else if (k == "scroll") {
        w = std::make_unique<ScrollBar>(t.id);
    } else if (k == "list") {
        w = std::make_unique<ListView>(t.id);
    } else if (k == "canvas") {
        w = std::make_unique<CanvasWindow>(t.id);
    } else {
        w = std::make_unique<Placeholder>(t.id);
    }
    w->setTabStop(t.has("tab"));
    w->setGroup(t.has("group"));
    if (t.has("disabled")) w->enable(false);
    if (t.has("hidden")) w->show(false);
    w->setText(t.text);
    return w;
}

}  // namespace

// ---- exchange ----

Window& Exchange::prepare(ControlId id) {
    Window* w = dialog_.child(id);
    if (!w) dialog_.missingControl(id);
    last_ = w;
    return *w;
}

void Exchange::check(ControlId id, int& value) {
    auto* box = dynamic_cast<CheckBox*>(&prepare(id));
    if (!box) dialog_.missingControl(id);
    if (saving_)
        value = box->check();
    else
        box->setCheck(value);
}

void Exchange::radio(ControlId first, int& index) {
    auto* button = dynamic_cast<RadioButton*>(&prepare(first));
    if (!button) dialog_.missingControl(first);
    std::vector<RadioButton*> group = button->groupMembers();
    if (saving_) {
        index = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->checked()) index = int(i);
    } else {
        for (size_t i = 0; i < group.size(); ++i) group[i]->setChecked(int(i) == index);
    }
}

void Exchange::text(ControlId id, std::string& value) {
    Window& w = prepare(id);
    if (saving_) {
        value = w.text();
    } else if (auto* e = dynamic_cast<EditBox*>(&w)) {
        e->replaceText(value);
    } else {
        w.setText(value);
    }
}

void Exchange::comboIndex(ControlId id, int& index) {
    auto* combo = dynamic_cast<ComboBox*>(&prepare(id));
    if (!combo) dialog_.missingControl(id);
    if (saving_)
        index = combo->current();
    else
        combo->setCurrent(index);
}

void Exchange::fail() {
    if (last_ && last_->canFocus()) {
        last_->setFocus();
        if (auto* e = dynamic_cast<EditBox*>(last_)) e->setSelection(0, -1);
    }
    throw ExchangeFailed{};
}

// ---- dialog ----

Dialog::Dialog(ResourceRef layout, Window* owner)
    : Window(0), layout_(std::move(layout)), owner_(owner) {}

FontDesc Dialog::dialogFont() const {
    if (!template_) return Window::dialogFont();
    FontDesc f;
    f.face = template_->fontFace;
    f.height = template_->fontSize;
    return f;
}

void Dialog::setIcon(ResourceRef icon) {
    icon_ = std::move(icon);
    changed(Change::Other);
}

Dialog::~Dialog() {
    if (live()) destroy();
}

void Dialog::missingControl(ControlId id) const {
    hardError("dialog " + layout_.module + "/" + layout_.name + " has no control " +
              std::to_string(id) + " of the kind asked for");
}

bool Dialog::build() {
    if (!children().empty()) return true;
    // The current module wins when it is the layout's: it was loaded for
    // the language the program switched to.
    auto module = ResourceStore::current();
    if (!module || module->name() != layout_.module || !module->dialog(layout_.name))
        module = ResourceStore::instance().load(layout_.module, ResourceStore::userLanguage());
    if (!module || !module->dialog(layout_.name))
        module = ResourceStore::instance().load(layout_.module, "ENU");
    template_ = module ? module->dialog(layout_.name) : nullptr;
    if (!template_) {
        std::fprintf(stderr, "plat::ui::Dialog: no layout %s/%s\n", layout_.module.c_str(),
                     layout_.name.c_str());
        return false;
    }
    setRect(dialogUnits(template_->dlu));
    setText(template_->caption);
    for (const ControlTemplate& t : template_->controls) {
        auto w = makeControl(t);
        w->setRect(dialogUnits(t.dlu));
        addChild(std::move(w));
    }
    return true;
}

bool Dialog::start() {
    if (!build()) return false;
    setLive(true);
    if (onInitDialog()) {
        if (Window* first = nextTabStop(nullptr, false)) {
            first->setFocus();
            if (auto* e = dynamic_cast<EditBox*>(first)) e->setSelection(0, -1);
        }
    }
    return true;
}

void Dialog::destroy() {
    setLive(false);
    destroyChildren();
}

int Dialog::runModal() {
    modal_ = true;
    result_ = -1;
    if (start()) result_ = Backend::current().runModal(*this);
    destroy();
    modal_ = false;
    return result_;
}

bool Dialog::createModeless(Window* owner, bool) {
    if (owner) owner_ = owner;
    modal_ = false;
    return start();
}

void Dialog::endDialog(int result) {
    result_ = result;
    if (modal_)
        Backend::current().endModal(*this, result);
    else
        show(false);
}

bool Dialog::updateData(bool save) {
    bool saved = lockout_;
    lockout_ = true;
    bool ok = true;
    Exchange dx(*this, save);
    try {
        exchange(dx);
    } catch (const ExchangeFailed&) {
        ok = false;
    }
    lockout_ = saved;
    return ok;
}

bool Dialog::onInitDialog() {
    updateData(false);
    return true;
}

void Dialog::onOk() {
    if (!updateData(true)) return;
    endDialog(IDOK);
}

void Dialog::onCancel() { endDialog(IDCANCEL); }

bool Dialog::onCommand(ControlId id, int code) {
    if (code != code::Clicked) return false;
    if (id == IDOK) {
        onOk();
        return true;
    }
    if (id == IDCANCEL) {
        onCancel();
        return true;
    }
    return false;
}

void Dialog::onClose() { onCancel(); }

void Dialog::pressDefault() {
    ControlId id = IDOK;
    for (Window* c : children())
        if (auto* b = dynamic_cast<PushButton*>(c); b && b->isDefault() && b->enabled())
            id = b->id();
    command(id, code::Clicked);
}

bool Dialog::userKey(const KeyEvent& event) {
    Window* f = focus();
    if (f && f != this && f->topLevel() == topLevel() && f->userKey(event)) return true;
    if (event.kind != KeyEvent::Down) return false;
    switch (event.key) {
        case Key::Tab: {
            Window* root = this;
            while (root->childStyle() && root->parent() && root->parent()->controlParent())
                root = root->parent();
            Window* next = root->nextTabStop(f, event.mods.shift);
            if (next && next != f) {
                next->setFocus();
                if (auto* e = dynamic_cast<EditBox*>(next); e && next->hasFocus())
                    e->setSelection(0, -1);
            }
            return true;
        }
        case Key::Return: pressDefault(); return true;
        case Key::Escape: command(IDCANCEL, code::Clicked); return true;
        default: return false;
    }
}

}  // namespace plat::ui
