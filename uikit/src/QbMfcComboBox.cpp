/*
 * Connects the checking and applying logic of QbMfcControlCore to a platform combo box. Typed
 * characters and focus loss go through the core, which checks the text before it is announced,
 * while a pick from the list is applied without a check. The combo box pointer is borrowed: attach
 * sets it, onDestroy clears it, and the accessors cope with it being null. The number and string
 * kinds add the check, the printed form and the test for a changed value.
 */
#include <uikit/QbMfcComboBox.h>

#include "QbMfcNumbers.h"

#include <cctype>
#include <cmath>
#include <cstring>

using namespace plat::ui;

QbMfcComboBox::~QbMfcComboBox() {
    if (combo_) combo_->attach(nullptr);
}

void QbMfcComboBox::attach(ComboBox& box) {
    if (combo_ == &box) return;
    if (combo_) combo_->attach(nullptr);
    combo_ = &box;
    // Makes the next loadIntoWindow set up the spinner for the new box.
    childrenSetUp_ = false;
    box.attach(this);
}

ComboBox* QbMfcComboBox::getEditChild() const {
    return combo_ && combo_->hasEdit() ? combo_ : nullptr;
}

void QbMfcComboBox::ReplaceEditSel(const std::string& text, bool) {
    if (ComboBox* e = getEditChild()) {
        // With the text "abcd" and the selection 1 to 3, inserting "X" gives "aXd" and leaves the
        // caret at 2, behind the new text.
        auto [start, end] = e->selection();
        std::string t = e->text();
        t.replace(size_t(start), size_t(end - start), text);
        e->setText(t);
        e->setSelection(start + int(text.size()), start + int(text.size()));
    }
}

void QbMfcComboBox::SetReadOnly(bool on) {
    if (ComboBox* e = getEditChild()) e->setReadOnly(on);
}

int QbMfcComboBox::LineLength(int) const {
    ComboBox* e = getEditChild();
    return e ? int(e->text().size()) : 0;
}

std::string QbMfcComboBox::windowText() const { return combo_ ? combo_->text() : std::string(); }

void QbMfcComboBox::setWindowText(const std::string& text) {
    if (!combo_) return;
    combo_->setText(text);
    combo_->setSelection(0, 0);
}

bool QbMfcComboBox::modifiedFlag() const {
    // A combo box without an edit part never counts as modified.
    ComboBox* e = getEditChild();
    return e && e->modified();
}

void QbMfcComboBox::setModifiedFlag(bool on) {
    if (ComboBox* e = getEditChild()) e->setModified(on);
}

void QbMfcComboBox::selectAll() {
    if (combo_) combo_->setSelection(0, -1);
}

void QbMfcComboBox::applyTextColour(bool set, COLORREF colour) {
    if (!combo_) return;
    if (set)
        combo_->setTextColour(colour);
    else
        combo_->clearTextColour();
}

bool QbMfcComboBox::onChar(ComboBox&, uint32_t ch, Mods mods) {
    // The core answers whether the character may reach the field, the hook whether it has been
    // dealt with, hence the negation.
    return !checkTypedChar(ch, mods, false, true);
}

void QbMfcComboBox::onKillFocus(ComboBox&, Window*) { checkOnFocusLoss(modifiedFlag()); }

void QbMfcComboBox::onSelChange(ComboBox& box) {
    if (box.current() < 0) return;
    // Marks left by earlier typing are dropped first, because the picked item replaces that text
    // and a later focus loss must not check it again.
    setDirty(false);
    setModifiedFlag(false);
    setIgnoreKillFocus(false);
    // List items are applied unchecked, through the parent's lock-out.
    if (aboutToApply()) sendApply(false);
}

void QbMfcComboBox::onPaste(ComboBox&) { setDirty(true); }

void QbMfcComboBox::onEnable(ComboBox&, bool on) { enableSpinner(on); }

void QbMfcComboBox::onDestroy(ComboBox& box) {
    // The spinner goes while the box is still known; clearing the pointer afterwards keeps the
    // destructor from touching a dead box.
    windowDestroyed();
    box.attach(nullptr);
    combo_ = nullptr;
}

// ---- numbers ----

bool QbMfcIntComboBox::semanticCheckTypedString(std::string& text) {
    if (inRange(text, false)) return true;
    showRangeError();
    return false;
}

std::string QbMfcIntComboBox::print(double v) const { return qbmfc::printInt(long(v)); }

bool QbMfcFloatComboBox::setFormat(const std::string& format) {
    // A refused format leaves the old one in force, and the shown text stays as it is.
    if (!qbmfc::acceptFormat("QbMfcFloatComboBox::setFormat", format)) return false;
    format_ = format;
    upload();
    return true;
}

bool QbMfcFloatComboBox::semanticCheckTypedString(std::string& text) {
    // The number itself is checked, not its printed form.
    if (inRange(text, false)) return true;
    showRangeError();
    return false;
}

std::string QbMfcFloatComboBox::print(double v) const { return qbmfc::printFloat(format_, v); }

// ---- string ----

void QbMfcStringComboBox::setValue(const std::string& v) {
    value_ = v;
    upload();
}

// Stores the text as the value and reports a change; committing the same text again returns false,
// so no announcement follows.
bool QbMfcStringComboBox::aboutToApply() {
    std::string text = windowText();
    if (text == value_) return false;
    value_ = text;
    return true;
}

void QbMfcStringComboBox::doUpload() { setWindowText(value_); }
