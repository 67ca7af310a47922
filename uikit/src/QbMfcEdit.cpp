/*
 * Connects the core's commit logic to a platform edit field and supplies the int, float, string
 * and VRML-name kinds. Field events arrive through the hooks and are passed to the core, which
 * calls back for the text, the checks and the colours. Each kind decides what a valid text is and
 * how its value is printed. The field is borrowed, so either side may go first: the destructor
 * detaches from a living field, and onDestroy forgets a dying one.
 */
#include <uikit/QbMfcEdit.h>
#include <uikit/uikit.h>

#include <basics/QbModule.h>

#include "QbMfcNumbers.h"

#include <cctype>
#include <cmath>
#include <cstring>

using namespace plat::ui;

bool QbMfcEdit::s_bDefaultTabOnReturn = true;

bool QbMfcEdit::getDefaultTabOnReturn() { return s_bDefaultTabOnReturn; }
void QbMfcEdit::setDefaultTabOnReturn(bool on) { s_bDefaultTabOnReturn = on; }

// The default is read once here, so changing it affects only edits built later.
QbMfcEdit::QbMfcEdit() : tabOnReturn_(s_bDefaultTabOnReturn) {}

QbMfcEdit::~QbMfcEdit() {
    // The field may outlive this object inside its dialog.
    if (edit_) edit_->attach(nullptr);
}

void QbMfcEdit::attach(EditBox& box) {
    if (edit_ == &box) return;
    if (edit_) edit_->attach(nullptr);
    edit_ = &box;
    childrenSetUp_ = false;
    box.attach(this);
}

std::string QbMfcEdit::windowText() const { return edit_ ? edit_->text() : std::string(); }

void QbMfcEdit::setWindowText(const std::string& text) {
    if (edit_) edit_->replaceText(text);
}

bool QbMfcEdit::modifiedFlag() const { return edit_ && edit_->modified(); }

void QbMfcEdit::setModifiedFlag(bool on) {
    if (edit_) edit_->setModified(on);
}

void QbMfcEdit::selectAll() {
    if (edit_) edit_->setSelection(0, -1);
}

void QbMfcEdit::applyTextColour(bool set, COLORREF colour) {
    if (!edit_) return;
    if (set)
        edit_->setTextColour(colour);
    else
        edit_->clearTextColour();
}

bool QbMfcEdit::onChar(EditBox&, uint32_t ch, Mods mods) {
    // Passing true for the edit case guards against nested checks and lets Return stay in the
    // field when tabOnReturn_ is off.
    return !checkTypedChar(ch, mods, true, tabOnReturn_);
}

void QbMfcEdit::onSetFocus(EditBox&) {
    justFocused_ = true;
    if (selectAllOnFocus_) selectAll();
}

void QbMfcEdit::onKillFocus(EditBox& box, Window*) { checkOnFocusLoss(box.modified()); }

void QbMfcEdit::onPaste(EditBox&) { setDirty(true); }

void QbMfcEdit::onButtonDown(EditBox&, const std::function<void()>& defaultHandling) {
    // The default handling of a click may bring the focus, which sets the flag again through
    // onSetFocus, and may place the caret, which undoes the selection. Selecting again afterwards
    // restores it, while a click in a field that already has the focus keeps its caret.
    justFocused_ = false;
    defaultHandling();
    if (justFocused_ && selectAllOnFocus_) selectAll();
}

void QbMfcEdit::onEnable(EditBox&, bool on) { enableSpinner(on); }

void QbMfcEdit::onDestroy(EditBox& box) {
    // The spinner is released before the field is forgotten.
    windowDestroyed();
    box.attach(nullptr);
    edit_ = nullptr;
}

// ---- numbers ----

void QbMfcIntEdit::setErrorCallback(ErrorCallback callback, void* data) {
    callback_ = callback;
    callbackData_ = data;
}

bool QbMfcIntEdit::semanticCheckTypedString(std::string& text) {
    if (inRange(text, false)) return true;
    // A callback replaces the error box completely, including its restoring of the old value and
    // the focus.
    if (callback_)
        callback_(this, callbackData_);
    else
        showErrorDialog();
    return false;
}

std::string QbMfcIntEdit::print(double v) const { return qbmfc::printInt(long(v)); }

void QbMfcFloatEdit::setErrorCallback(ErrorCallback callback, void* data) {
    callback_ = callback;
    callbackData_ = data;
}

bool QbMfcFloatEdit::setFormat(const std::string& format) {
    if (!qbmfc::acceptFormat("QbMfcFloatEdit::setFormat", format)) return false;
    format_ = format;
    // Prints the current value again in the new format.
    upload();
    return true;
}

// With the format "%.2g" and a maximum of 10, a typed 10.4 shows as 10 and therefore passes.
bool QbMfcFloatEdit::semanticCheckTypedString(std::string& text) {
    // The range is checked on the number as the format shows it.
    if (inRange(text, true)) return true;
    if (callback_)
        callback_(this, callbackData_);
    else
        showErrorDialog();
    return false;
}

std::string QbMfcFloatEdit::print(double v) const { return qbmfc::printFloat(format_, v); }

double QbMfcFloatEdit::appliedValue() const {
    double shown = 0;
    // A value of 0.123 shown as "0.12" compares as 0.12, so committing the untouched text does not
    // count as a change and the finer value survives.
    qbmfc::readDouble(print(value_), shown);
    return shown;
}

// ---- strings ----

void QbMfcStringEdit::setValue(const std::string& v) {
    value_ = v;
    upload();
}

bool QbMfcStringEdit::aboutToApply() {
    std::string text = windowText();
    if (text == value_) return false;
    value_ = text;
    return true;
}

void QbMfcStringEdit::doUpload() { setWindowText(value_); }

bool QbMfcVRMLNameEdit::isValidChar(uint32_t c) {
    // Zero must be refused here, because strchr would find it as the end of its list.
    if (c < 32 || c == 127) return false;
    // The limit of 128 comes first because strchr looks only at the low byte: character 0x12E
    // would otherwise match the dot, 0x2E.
    return !(c < 128 && std::strchr(" \"#',.[\\]{}", int(c)));
}

bool QbMfcVRMLNameEdit::isValidFirstChar(uint32_t c) {
    if (c == '+' || c == '-' || (c >= '0' && c <= '9')) return false;
    return isValidChar(c);
}

bool QbMfcVRMLNameEdit::isValid(const std::string& text) {
    bool first = true;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // Bytes of a multi-byte character are all above 127: valid characters.
        uint32_t c = b;
        // The lead byte gives the length of the UTF-8 character, so 0xC3 skips two bytes. A
        // cut-off character at the end just ends the loop, and an empty text is valid.
        i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (first ? !isValidFirstChar(c) : !isValidChar(c)) return false;
        first = false;
    }
    return true;
}

void QbMfcVRMLNameEdit::setValue(const std::string& v) {
    if (isValid(v)) QbMfcStringEdit::setValue(v);
}

bool QbMfcVRMLNameEdit::onChar(EditBox& box, uint32_t ch, Mods mods) {
    if (ch == ' ') {
        // The typed space itself is swallowed and a '-' is sent in its place.
        box.userChar('-', mods);
        return true;
    }
    return QbMfcEdit::onChar(box, ch, mods);
}

bool QbMfcVRMLNameEdit::semanticCheckTypedString(std::string& text) {
    if (isValid(text)) return true;
    showErrorBox(uikitModule().getString(306), 0, {"uikit", 306});
    return false;
}

bool QbMfcVRMLNameEdit::lexicalCheckTypedChar(unsigned ch) const {
    // Only an empty field applies the first-character rule. A digit typed in front of "abc" passes
    // here and is refused at the commit, when isValid looks at the whole name.
    return windowText().empty() ? isValidFirstChar(ch) : isValidChar(ch);
}
