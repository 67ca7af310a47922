/*
 * Carries the state and the commit sequence shared by the validated edits and combo boxes. A typed
 * character, a focus loss or a spin ends up in validateText, which asks the derived class to check
 * the text, stores a changed value through aboutToApply and then notifies the parent. The dirty,
 * invalid, indeterminate and synchronized flags steer what is checked, shown and coloured. The
 * spin button is a sibling window placed in room taken from the control, and it is set up again
 * for each new window.
 */
#include <uikit/QbMfcControlCore.h>

#include <platformui/Services.h>

#include <cmath>

using namespace plat::ui;

namespace {
// How much the control gives up for its spin button, and the button's width.
constexpr int kSpinnerRoom = 13, kSpinnerWidth = 12;
}  // namespace

// ---- spinner ----

QbMfcSpinner::~QbMfcSpinner() {
    // The button belongs to the parent window and may outlive this object, so it must stop calling
    // it.
    if (window_) window_->attach(nullptr);
}

void QbMfcSpinner::setWindow(SpinButton* w) {
    window_ = w;
    if (w) w->attach(this);
}

void QbMfcSpinner::onDeltaPos(SpinButton&, int delta) {
    if (partner_) partner_->doSpin(delta);
}

// ---- core ----

QbMfcControlCore::~QbMfcControlCore() = default;

bool QbMfcControlCore::hasWindow() const {
    Window* w = window();
    return w && w->live();
}

void QbMfcControlCore::setSynchronized(bool on) {
    if (on == synchronized_) return;
    synchronized_ = on;
    // Uploads are held back while the control is not synchronized, so the current value is written
    // when that ends.
    if (on) upload();
}

void QbMfcControlCore::setIndeterminate(bool on) {
    indeterminate_ = on;
    upload();
}

void QbMfcControlCore::setDirty(bool on) {
    if (on == dirty_) return;
    dirty_ = on;
    updateColour();
}

void QbMfcControlCore::setInvalid(bool on) {
    if (on == invalid_) return;
    invalid_ = on;
    updateColour();
}

void QbMfcControlCore::updateColour() {
    if (!window()) return;
    if (!visualFeedback_ || (!invalid_ && !dirty_))
        applyTextColour(false, 0);
    else
        applyTextColour(true, invalid_ ? invalidColour_ : dirtyColour_);
    window()->invalidate();
}

void QbMfcControlCore::upload() {
    // Only synchronized controls follow value changes; loadIntoWindow and showErrorBox call
    // realUpload directly and write in either state.
    if (synchronized_) realUpload();
}

void QbMfcControlCore::realUpload() {
    if (!hasWindow()) return;
    if (indeterminate_)
        setWindowText("");
    else
        doUpload();
}

void QbMfcControlCore::showErrorBox(const std::string& text, unsigned helpId, ResourceRef source) {
    // The message box takes the focus away, and without this flag that loss would start another
    // check of the same bad text.
    ignoreKillFocus_ = true;
    setModifiedFlag(false);
    MessageBoxRequest box;
    box.text = text;
    box.style = mb::Ok | mb::IconExclamation;
    box.helpId = helpId;
    box.source = std::move(source);
    box.owner = window() ? window()->topLevel() : nullptr;
    messageBox(box);
    // Puts the last stored value back in place of the refused text, then returns the focus with
    // everything selected for retyping.
    realUpload();
    if (Window* w = window()) w->setFocus();
    selectAll();
    ignoreKillFocus_ = false;
}

bool QbMfcControlCore::validateText(bool quiet, bool guardNesting) {
    // A check can lead to another one, for example when the parent moves the focus while handling
    // QBMFC_APPLY. The guarded inner call then reports success and leaves the work to the outer
    // one.
    if (guardNesting && validating_) return true;
    bool outer = validating_;
    validating_ = true;
    bool valid = true;
    bool wasIndeterminate = indeterminate_;
    if (dirty_ || indeterminate_) {
        std::string text = windowText();
        // An indeterminate control left empty stays indeterminate: nothing is applied.
        if (indeterminate_ && text.empty()) {
            validating_ = outer;
            return true;
        }
        std::string copy = text;
        valid = semanticCheckTypedString(copy);
        // The check may tidy its copy, such as by trimming it, and the field then shows the tidied
        // text.
        if (valid && copy != text) setWindowText(copy);
    }
    if (valid) {
        setDirty(false);
        setModifiedFlag(false);
        // A quiet check stops before aboutToApply, so it neither stores nor announces anything.
        // Leaving the indeterminate state is announced even if the value is the same as before.
        if (!quiet && (aboutToApply() || wasIndeterminate)) sendApply(true);
        indeterminate_ = false;
    } else if (indeterminate_) {
        setWindowText("");
    }
    validating_ = outer;
    return valid;
}

void QbMfcControlCore::sendApply(bool bypassLockout) {
    if (Window* w = window()) w->notifyParent(QBMFC_APPLY, bypassLockout);
}

// Returns true only when the character should reach the field. Return and Tab are consumed here,
// since they commit the text and move the focus.
bool QbMfcControlCore::checkTypedChar(uint32_t ch, Mods mods, bool edit, bool tabOnReturn) {
    ignoreKillFocus_ = false;
    // Control characters such as Backspace skip the character check but still mark the text dirty
    // below.
    bool printable = ch >= 32 && ch != 127;
    if (printable && !lexicalCheckTypedChar(ch)) {
        beep(0xFFFFFFFF);
        return false;
    }
    if (ch != 13 && ch != 9) {
        setDirty(true);
        return true;
    }
    // An edit that is not synchronized moves on unchecked; a combo box stays.
    if (synchronized_ ? !validateText(false, edit) : !edit) return false;
    Window* self = window();
    if (!self || (edit && ch == 13 && !tabOnReturn)) {
        selectAll();
        return false;
    }
    // The dialog whose tab order counts: a page's sheet.
    Window* dialog = self->parent();
    // Climbs from a page to the window whose parent no longer takes part in the tab order; an edit
    // also stops at the first window that is not a child window.
    while (dialog && dialog->parent() && dialog->parent()->controlParent() &&
           (!edit || dialog->childStyle()))
        dialog = dialog->parent();
    Window* next = dialog ? dialog->nextTabStop(self, mods.shift) : nullptr;
    if (next && next != self) {
        // The text has already been handled above, so the focus change made here must not check it
        // again.
        ignoreKillFocus_ = true;
        next->setFocus();
        if (auto* e = dynamic_cast<EditBox*>(next); e && next->hasFocus() && !e->hooks())
            e->setSelection(0, -1);
        ignoreKillFocus_ = false;
    } else {
        selectAll();
    }
    return false;
}

void QbMfcControlCore::checkOnFocusLoss(bool modified) {
    // The field's own modified flag also catches changes that never passed through checkTypedChar.
    if (!ignoreKillFocus_ && modified) setDirty(true);
    if (dirty_ && !ignoreKillFocus_ && synchronized_ && !validateText(false, true)) {
        if (Window* w = window()) w->setFocus();
        selectAll();
    }
}

void QbMfcControlCore::commitSpunText(const std::string& text, bool markModified) {
    setWindowText(text);
    if (markModified) {
        setModifiedFlag(true);
        setDirty(true);
    }
    // Spun text takes the same route as typed text, so it is range-checked and announced alike.
    validateText(false, true);
}

// ---- spinner management ----

std::vector<SpinAccel> QbMfcControlCore::accelTable(float acceleration) {
    // The step starts at 1 and grows by the acceleration, rounded and capped at 50. With 0.5 the
    // running value goes 1.5, 2.0, 2.5, which gives the steps 2, 2, 3. The cap is tested before
    // the conversion, so a huge value cannot overflow int.
    std::vector<SpinAccel> table{{0, 1}};
    double running = 1.0;
    for (int i = 1; i < 30; ++i) {
        running += acceleration;
        double rounded = std::trunc(running + 0.5);
        int n = rounded > 50 || rounded < 0 ? 50 : int(rounded);
        table.push_back({i, n});
    }
    return table;
}

void QbMfcControlCore::doSetSpinAccel(float acceleration) {
    spinAccel_ = acceleration;
    if (spinner_ && spinnerShown_ && spinner_->window())
        spinner_->window()->setAccel(accelTable(spinAccel_));
}

void QbMfcControlCore::resizeBy(int dx) {
    Window* w = window();
    Rect r = w->rect();
    r.right += dx;
    w->setRect(r);
}

void QbMfcControlCore::showSpinner(bool show) {
    spinnerShown_ = show;
    // Without a live window only the wish is recorded; setupChildren calls again with it once
    // there is one.
    if (!hasWindow() || (spinner_ && !spinner_->window())) return;
    if (spinner_) {
        SpinButton* s = spinner_->window();
        // A repeated call with the same state changes nothing.
        if (s->visible() == show) return;
        s->show(show);
        if (show) s->setAccel(accelTable(spinAccel_));
        resizeBy(show ? -kSpinnerRoom : kSpinnerRoom);
        return;
    }
    if (!show) return;
    Window* w = window();
    resizeBy(-kSpinnerRoom);
    spinner_ = std::make_unique<QbMfcSpinner>(this);
    auto button = std::make_unique<SpinButton>(kQbMfcSpinnerId);
    Rect r = w->rect();
    // With a right edge of 100 the control shrinks to 87, and the button covers 88 to 100, leaving
    // a gap of one.
    button->setRect(Rect::xywh(r.right + 1, r.top, kSpinnerWidth, r.height()));
    button->setRange(0, 100);
    button->enable(w->enabled());
    SpinButton& placed = static_cast<SpinButton&>(w->parent()->addChild(std::move(button)));
    // The parent window now owns the button; the spinner keeps only a pointer to it.
    spinner_->setWindow(&placed);
    placed.setAccel(accelTable(spinAccel_));
}

void QbMfcControlCore::enableSpinner(bool on) {
    if (spinner_ && spinner_->window()) spinner_->window()->enable(on);
}

void QbMfcControlCore::setupChildren() {
    childrenSetUp_ = true;
    showSpinner(spinnerShown_);
}

void QbMfcControlCore::loadIntoWindow() {
    if (!childrenSetUp_) setupChildren();
    realUpload();
}

void QbMfcControlCore::windowDestroyed() {
    // spinnerShown_ is kept, so a later window gets its spinner back.
    spinner_.reset();
    childrenSetUp_ = false;
}
