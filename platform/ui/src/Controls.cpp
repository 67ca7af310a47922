#include <platformui/Controls.h>

#include <platform/Utf8.h>

#include <algorithm>

namespace plat::ui {

namespace {

// Byte offset of the character before `pos` in UTF-8 text.
int previousChar(const std::string& text, int pos) {
    if (pos <= 0) return 0;
    int p = pos - 1;
    while (p > 0 && (uint8_t(text[size_t(p)]) & 0xC0) == 0x80) --p;
    return p;
}

int nextChar(const std::string& text, int pos) {
    int n = int(text.size());
    if (pos >= n) return n;
    int p = pos + 1;
    while (p < n && (uint8_t(text[size_t(p)]) & 0xC0) == 0x80) ++p;
    return p;
}

// The text as it is after a character reached a plain edit field: the new
// text and caret, or nothing when the character changes nothing.
bool editChar(std::string& text, int& start, int& end, uint32_t ch, bool multiLine) {
    if (ch == 8) {
        if (start == end) start = previousChar(text, start);
        if (start == end) return false;
        text.erase(size_t(start), size_t(end - start));
        end = start;
        return true;
    }
    std::string insert;
    if (ch == 13 && multiLine)
        insert = "\r\n";
    else if (ch < 32 || ch == 127)
        return false;
    else
        appendUtf8(insert, ch);
    text.replace(size_t(start), size_t(end - start), insert);
    start = end = start + int(insert.size());
    return true;
}

void clampSelection(const std::string& text, int& start, int& end) {
    int n = int(text.size());
    if (end < 0 || end > n) end = n;
    // A start of -1 leaves only the caret at the end.
    start = start < 0 ? end : std::min(start, n);
    if (start > end) std::swap(start, end);
}

}  // namespace

// ---- buttons ----

void CheckBox::setCheck(int state) {
    state = std::clamp(state, 0, 2);
    if (state == check_) return;
    check_ = state;
    changed(Change::Check);
}

void CheckBox::clicked() {
    if (auto_) setCheck(threeState_ ? (check_ + 1) % 3 : (check_ ? 0 : 1));
    notifyParent(code::Clicked);
}

void RadioButton::setChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    changed(Change::Check);
}

std::vector<RadioButton*> RadioButton::groupMembers() const {
    std::vector<RadioButton*> out;
    if (!parent()) return out;
    const auto& all = parent()->children();
    auto self = std::find(all.begin(), all.end(), this);
    if (self == all.end()) return out;
    auto first = self;
    while (first != all.begin() && !(*first)->group()) --first;
    for (auto it = first; it != all.end(); ++it) {
        if (it != first && (*it)->group()) break;
        if (auto* r = dynamic_cast<RadioButton*>(*it)) out.push_back(r);
    }
    return out;
}

void RadioButton::clicked() {
    if (auto_) {
        for (RadioButton* r : groupMembers()) r->setChecked(r == this);
    }
    notifyParent(code::Clicked);
}

// ---- text fields ----

void TextField::setSelection(int start, int end) {
    clampSelection(text(), start, end);
    selStart_ = start;
    selEnd_ = end;
    changed(Change::Selection);
}

void TextField::setTextColour(Colour c) {
    hasTextColour_ = true;
    textColour_ = c;
    changed(Change::Other);
}

void TextField::clearTextColour() {
    hasTextColour_ = false;
    changed(Change::Other);
}

uint32_t TextField::fieldChar(const KeyEvent& event, bool wantsAll, bool multiLine) {
    switch (event.key) {
        case Key::Return: return wantsAll || multiLine ? 13 : 0;
        case Key::Tab: return wantsAll ? 9 : 0;
        case Key::Back: return 8;
        default: return 0;
    }
}

bool TextField::typeChar(uint32_t ch, bool multiLine) {
    if (readOnly_) return false;
    std::string t = text();
    clampSelection(t, selStart_, selEnd_);
    if (!editChar(t, selStart_, selEnd_, ch, multiLine)) return false;
    modified_ = true;
    setText(std::move(t));
    changed(Change::Selection);
    return true;
}

void TextField::insertText(const std::string& insert) {
    std::string t = text();
    clampSelection(t, selStart_, selEnd_);
    t.replace(size_t(selStart_), size_t(selEnd_ - selStart_), insert);
    selStart_ = selEnd_ = selStart_ + int(insert.size());
    modified_ = true;
    setText(std::move(t));
    changed(Change::Selection);
}

// ---- edit box ----

void EditBox::replaceText(std::string text) {
    setText(std::move(text));
    selStart_ = selEnd_ = 0;
    notifyParent(code::TextChanged);
}

void EditBox::replaceSelection(const std::string& insert) {
    insertText(insert);
    notifyParent(code::TextChanged);
}

void EditBox::defaultChar(uint32_t ch) {
    if (typeChar(ch, multiLine_)) notifyParent(code::TextChanged);
}

void EditBox::userChar(uint32_t ch, Mods mods) {
    if (hooks_ && hooks_->onChar(*this, ch, mods)) return;
    if (ch == 9 || (ch == 13 && !multiLine_)) return;
    defaultChar(ch);
}

bool EditBox::userKey(const KeyEvent& event) {
    if (event.kind == KeyEvent::Char) {
        userChar(event.ch, event.mods);
        return true;
    }
    if (event.kind != KeyEvent::Down) return false;
    if (uint32_t ch = fieldChar(event, hooks_ && hooks_->wantAllKeys(), multiLine_)) {
        userChar(ch, event.mods);
        return true;
    }
    switch (event.key) {
        case Key::Delete:
            if (readOnly()) return true;
            if (selStart_ == selEnd_) selEnd_ = nextChar(text(), selEnd_);
            replaceSelection("");
            return true;
        case Key::Home: setSelection(0, 0); return true;
        case Key::End: setSelection(-1, -1); return true;
        default: return false;
    }
}

void EditBox::userPaste(const std::string& pasted) {
    if (readOnly()) return;
    if (hooks_) hooks_->onPaste(*this);
    std::string insert = pasted;
    if (!multiLine_) insert = insert.substr(0, insert.find_first_of("\r\n"));
    replaceSelection(insert);
}

void EditBox::userClick() {
    auto defaultHandling = [this] {
        if (!clickFocus()) return;
        int n = int(text().size());
        setSelection(n, n);
    };
    if (hooks_)
        hooks_->onButtonDown(*this, defaultHandling);
    else
        defaultHandling();
}

void EditBox::onFocus(bool gained, Window* other) {
    if (gained) {
        if (hooks_) hooks_->onSetFocus(*this);
        return;
    }
    if (hooks_) hooks_->onKillFocus(*this, other);
    notifyParent(code::EditKillFocus);
}

void EditBox::onEnable(bool on) {
    if (hooks_) hooks_->onEnable(*this, on);
}

void EditBox::onDestroy() {
    if (hooks_) hooks_->onDestroy(*this);
}

// ---- combo box ----

int ComboBox::addItem(std::string text, intptr_t data) {
    items_.emplace_back(std::move(text), data);
    changed(Change::Items);
    return int(items_.size()) - 1;
}

void ComboBox::clearItems() {
    items_.clear();
    current_ = -1;
    changed(Change::Items);
}

const std::string& ComboBox::itemText(int i) const {
    static const std::string none;
    return i >= 0 && i < count() ? items_[size_t(i)].first : none;
}

intptr_t ComboBox::itemData(int i) const {
    return i >= 0 && i < count() ? items_[size_t(i)].second : 0;
}

int ComboBox::findExact(const std::string& text) const {
    for (int i = 0; i < count(); ++i)
        if (items_[size_t(i)].first == text) return i;
    return -1;
}

void ComboBox::setCurrent(int index) {
    if (index < -1 || index >= count()) index = -1;
    current_ = index;
    setText(index < 0 ? std::string() : items_[size_t(index)].first);
    selStart_ = selEnd_ = 0;
    changed(Change::Selection);
}

void ComboBox::defaultChar(uint32_t ch) {
    if (hasEdit_ && typeChar(ch, false)) current_ = findExact(text());
}

void ComboBox::userChar(uint32_t ch, Mods mods) {
    if (hooks_ && hooks_->onChar(*this, ch, mods)) return;
    if (ch == 9 || ch == 13) return;
    defaultChar(ch);
}

bool ComboBox::userKey(const KeyEvent& event) {
    if (event.kind == KeyEvent::Char) {
        userChar(event.ch, event.mods);
        return true;
    }
    if (event.kind != KeyEvent::Down) return false;
    if (uint32_t ch = fieldChar(event, hooks_ && hooks_->wantAllKeys(), false)) {
        userChar(ch, event.mods);
        return true;
    }
    if (event.key == Key::Down && current_ + 1 < count()) userSelect(current_ + 1);
    if (event.key == Key::Up && current_ > 0) userSelect(current_ - 1);
    return event.key == Key::Down || event.key == Key::Up;
}

void ComboBox::userSelect(int index) {
    if (index < 0 || index >= count()) return;
    setCurrent(index);
    if (hooks_)
        hooks_->onSelChange(*this);
    else
        notifyParent(code::SelChange);
}

void ComboBox::userPaste(const std::string& pasted) {
    if (!hasEdit_ || readOnly()) return;
    if (hooks_) hooks_->onPaste(*this);
    insertText(pasted.substr(0, pasted.find_first_of("\r\n")));
}

void ComboBox::onFocus(bool gained, Window* other) {
    // The edit field is selected whole when the box gains the focus.
    if (gained) {
        if (hasEdit_) setSelection(0, -1);
        return;
    }
    if (hooks_)
        hooks_->onKillFocus(*this, other);
    else
        notifyParent(code::ComboKillFocus);
}

void ComboBox::onEnable(bool on) {
    if (hooks_) hooks_->onEnable(*this, on);
}

void ComboBox::onDestroy() {
    if (hooks_) hooks_->onDestroy(*this);
}

// ---- spin button, slider, list ----

void SpinButton::setRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    changed(Change::Range);
}

int SpinButton::incrementAfter(Ms held) const {
    int inc = 1;
    for (const SpinAccel& a : accel_)
        if (Ms(a.seconds) * 1000 <= held) inc = a.increment;
    return inc;
}

void SpinButton::userSpin(int direction, Ms held) {
    if (!enabled()) return;
    NotifyData data;
    data.delta = (direction < 0 ? -1 : 1) * incrementAfter(held);
    if (hooks_)
        hooks_->onDeltaPos(*this, data.delta);
    else
        notifyParent(code::SpinDelta, data);
}

void Slider::setRange(int lower, int upper) {
    lower_ = lower;
    upper_ = std::max(lower, upper);
    pos_ = std::clamp(pos_, lower_, upper_);
    changed(Change::Range);
}

void Slider::setPosition(int pos) {
    pos = std::clamp(pos, lower_, upper_);
    if (pos == pos_) return;
    pos_ = pos;
    changed(Change::Range);
}

void ScrollBar::userScrollCode(Scroll code, int pos) {
    if (!parent() || !enabled()) return;
    if (code == Scroll::ThumbTrack || code == Scroll::ThumbPosition) setPosition(pos);
    parent()->userScroll(
        vertical_ ? Orientation::Vertical : Orientation::Horizontal, code,
        code == Scroll::ThumbTrack || code == Scroll::ThumbPosition ? pos : position(), this);
}

void Slider::userSlide(int to, Scroll how) {
    if (!parent() || !enabled()) return;
    auto* bar = dynamic_cast<ScrollBar*>(this);
    const Orientation o = bar && bar->vertical() ? Orientation::Vertical : Orientation::Horizontal;
    if (how == Scroll::ThumbTrack || how == Scroll::ThumbPosition) {
        setPosition(to);
        parent()->userScroll(o, Scroll::ThumbTrack, pos_, this);
        parent()->userScroll(o, Scroll::ThumbPosition, pos_, this);
    } else {
        setPosition(to);
        parent()->userScroll(o, how, pos_, this);
    }
    parent()->userScroll(o, Scroll::EndScroll, pos_, this);
}

int ListView::addItem(std::string text) {
    items_.push_back(std::move(text));
    changed(Change::Items);
    return int(items_.size()) - 1;
}

void ListView::clearItems() {
    items_.clear();
    selected_ = -1;
    changed(Change::Items);
}

const std::string& ListView::itemText(int i) const {
    static const std::string none;
    return i >= 0 && i < count() ? items_[size_t(i)] : none;
}

void ListView::setSelected(int i) {
    selected_ = i >= 0 && i < count() ? i : -1;
    changed(Change::Selection);
}

void ListView::userClick(int item, bool doubleClick) {
    if (!clickFocus()) return;
    setSelected(item);
    NotifyData data;
    data.item = selected_;
    notifyParent(doubleClick ? code::NmDblClk : code::NmClick, data);
}

void PushButton::setPushed(bool on) {
    if (pushed_ == on) return;
    pushed_ = on;
    invalidate();
}

void PushButton::onPaint(Canvas& canvas) {
    if (!ownerDraw_) return;
    ItemState state;
    state.rect = Rect::xywh(0, 0, rect().width(), rect().height());
    state.selected = pushed_;
    state.disabled = !enabled();
    state.focus = hasFocus();
    state.isDefault = default_;
    onDrawItem(canvas, state);
}

}  // namespace plat::ui
