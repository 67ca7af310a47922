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
    return !checkTypedChar(ch, mods, true, tabOnReturn_);
}

void QbMfcEdit::onSetFocus(EditBox&) {
    justFocused_ = true;
    if (selectAllOnFocus_) selectAll();
}

void QbMfcEdit::onKillFocus(EditBox& box, Window*) { checkOnFocusLoss(box.modified()); }

void QbMfcEdit::onPaste(EditBox&) { setDirty(true); }

void QbMfcEdit::onButtonDown(EditBox&, const std::function<void()>& defaultHandling) {
    justFocused_ = false;
    defaultHandling();
    if (justFocused_ && selectAllOnFocus_) selectAll();
}

void QbMfcEdit::onEnable(EditBox&, bool on) { enableSpinner(on); }

void QbMfcEdit::onDestroy(EditBox& box) {
    windowDestroyed();
    box.attach(nullptr);
    edit_ = nullptr;
}

// ---- int ----

void QbMfcIntEdit::setValue(int v) {
    value_ = qbmfc::clampValue(v, minimum_, maximum_);
    upload();
}

void QbMfcIntEdit::getRange(int* low, int* high) const {
    if (low) *low = minimum_;
    if (high) *high = maximum_;
}

void QbMfcIntEdit::setRange(int a, int b) {
    if (qbmfc::applyRange(value_, minimum_, maximum_, a, b)) upload();
}

float QbMfcIntEdit::getSpinAccel() const { return doGetSpinAccel() * float(std::abs(increment_)); }

void QbMfcIntEdit::setSpinAccel(float a) { doSetSpinAccel(qbmfc::accelBase(a, increment_)); }

void QbMfcIntEdit::setSpinIncrement(int i) {
    doSetSpinAccel(qbmfc::accelRescaled(doGetSpinAccel(), increment_, i));
    increment_ = i;
}

void QbMfcIntEdit::setErrorCallback(ErrorCallback callback, void* data) {
    callback_ = callback;
    callbackData_ = data;
}

void QbMfcIntEdit::showErrorDialog() {
    showErrorBox(qbmfc::rangePrompt(61714, qbmfc::printInt(minimum_), qbmfc::printInt(maximum_)),
                 61714, {"ui", 61714});
}

bool QbMfcIntEdit::semanticCheckTypedString(std::string& text) {
    text = qbmfc::trim(text);
    int v = 0;
    if (qbmfc::readInt(text, v) && v >= minimum_ && v <= maximum_) return true;
    if (callback_)
        callback_(this, callbackData_);
    else
        showErrorDialog();
    return false;
}

bool QbMfcIntEdit::lexicalCheckTypedChar(unsigned ch) const {
    return ch < 128 && std::isdigit(int(ch));
}

bool QbMfcIntEdit::aboutToApply() {
    int v = 0;
    qbmfc::readInt(qbmfc::trim(windowText()), v);
    if (v == value_) return false;
    value_ = v;
    return true;
}

void QbMfcIntEdit::doUpload() { setWindowText(qbmfc::printInt(value_)); }

void QbMfcIntEdit::doSpin(int delta) {
    validate(false);
    double v = qbmfc::step(value_, increment_, delta, minimum_, maximum_);
    commitSpunText(qbmfc::printInt(long(v)), true);
}

// ---- float ----

void QbMfcFloatEdit::setValue(float v) {
    value_ = std::isnan(v) ? minimum_ : qbmfc::clampValue(v, minimum_, maximum_);
    upload();
}

void QbMfcFloatEdit::getRange(float* low, float* high) const {
    if (low) *low = minimum_;
    if (high) *high = maximum_;
}

void QbMfcFloatEdit::setRange(float a, float b) {
    if (qbmfc::applyRange(value_, minimum_, maximum_, a, b)) upload();
}

float QbMfcFloatEdit::getSpinAccel() const { return doGetSpinAccel() * std::fabs(increment_); }

void QbMfcFloatEdit::setSpinAccel(float a) { doSetSpinAccel(qbmfc::accelBase(a, increment_)); }

void QbMfcFloatEdit::setSpinIncrement(float i) {
    doSetSpinAccel(qbmfc::accelRescaled(doGetSpinAccel(), increment_, i));
    increment_ = i;
}

void QbMfcFloatEdit::setErrorCallback(ErrorCallback callback, void* data) {
    callback_ = callback;
    callbackData_ = data;
}

bool QbMfcFloatEdit::setFormat(const std::string& format) {
    if (!qbmfc::acceptFormat("QbMfcFloatEdit::setFormat", format)) return false;
    format_ = format;
    upload();
    return true;
}

void QbMfcFloatEdit::showErrorDialog() {
    showErrorBox(qbmfc::rangePrompt(61715, qbmfc::printFloat(format_, minimum_),
                                    qbmfc::printFloat(format_, maximum_)),
                 61715, {"ui", 61715});
}

bool QbMfcFloatEdit::semanticCheckTypedString(std::string& text) {
    text = qbmfc::trim(text);
    double v = 0, shown = 0;
    // The range is checked on the number as the format shows it.
    bool valid = qbmfc::readDouble(text, v) &&
                 qbmfc::readDouble(qbmfc::printFloat(format_, v), shown) && !std::isnan(shown) &&
                 shown >= minimum_ && shown <= maximum_;
    if (valid) return true;
    if (callback_)
        callback_(this, callbackData_);
    else
        showErrorDialog();
    return false;
}

bool QbMfcFloatEdit::lexicalCheckTypedChar(unsigned ch) const {
    return ch != 0 && ch < 128 && std::strchr("0123456789eEdD+-.,", int(ch));
}

bool QbMfcFloatEdit::aboutToApply() {
    double typed = 0, stored = 0;
    qbmfc::readDouble(qbmfc::trim(windowText()), typed);
    qbmfc::readDouble(qbmfc::printFloat(format_, value_), stored);
    if (typed == stored) return false;
    value_ = float(typed);
    return true;
}

void QbMfcFloatEdit::doUpload() { setWindowText(qbmfc::printFloat(format_, value_)); }

void QbMfcFloatEdit::doSpin(int delta) {
    validate(false);
    double v = qbmfc::step(value_, increment_, delta, minimum_, maximum_);
    commitSpunText(qbmfc::printFloat(format_, v), true);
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
    if (c < 32 || c == 127) return false;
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
    return windowText().empty() ? isValidFirstChar(ch) : isValidChar(ch);
}
