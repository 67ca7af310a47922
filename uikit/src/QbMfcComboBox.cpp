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
    childrenSetUp_ = false;
    box.attach(this);
}

ComboBox* QbMfcComboBox::getEditChild() const {
    return combo_ && combo_->hasEdit() ? combo_ : nullptr;
}

void QbMfcComboBox::ReplaceEditSel(const std::string& text, bool) {
    if (ComboBox* e = getEditChild()) {
        auto [start, end] = e->editSelection();
        std::string t = e->text();
        t.replace(size_t(start), size_t(end - start), text);
        e->setText(t);
        e->setEditSelection(start + int(text.size()), start + int(text.size()));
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
    combo_->setEditSelection(0, 0);
}

bool QbMfcComboBox::modifiedFlag() const {
    ComboBox* e = getEditChild();
    return e && e->modified();
}

void QbMfcComboBox::setModifiedFlag(bool on) {
    if (ComboBox* e = getEditChild()) e->setModified(on);
}

void QbMfcComboBox::selectAll() {
    if (combo_) combo_->setEditSelection(0, -1);
}

void QbMfcComboBox::applyTextColour(bool set, COLORREF colour) {
    if (!combo_) return;
    if (set)
        combo_->setTextColour(colour);
    else
        combo_->clearTextColour();
}

bool QbMfcComboBox::onChar(ComboBox&, uint32_t ch, Mods mods) {
    return !checkTypedChar(ch, mods, false, true);
}

void QbMfcComboBox::onKillFocus(ComboBox&, Window*) { checkOnFocusLoss(modifiedFlag()); }

void QbMfcComboBox::onSelChange(ComboBox& box) {
    if (box.current() < 0) return;
    setDirty(false);
    setModifiedFlag(false);
    setIgnoreKillFocus(false);
    // List items are applied unchecked, through the parent's lock-out.
    if (aboutToApply()) sendApply(false);
}

void QbMfcComboBox::onPaste(ComboBox&) { setDirty(true); }

void QbMfcComboBox::onEnable(ComboBox&, bool on) { enableSpinner(on); }

void QbMfcComboBox::onDestroy(ComboBox& box) {
    windowDestroyed();
    box.attach(nullptr);
    combo_ = nullptr;
}

// ---- int ----

void QbMfcIntComboBox::setValue(int v) {
    value_ = qbmfc::clampValue(v, minimum_, maximum_);
    upload();
}

void QbMfcIntComboBox::getRange(int* low, int* high) const {
    if (low) *low = minimum_;
    if (high) *high = maximum_;
}

void QbMfcIntComboBox::setRange(int a, int b) {
    if (qbmfc::applyRange(value_, minimum_, maximum_, a, b)) upload();
}

float QbMfcIntComboBox::getSpinAccel() const {
    return doGetSpinAccel() * float(std::abs(increment_));
}

void QbMfcIntComboBox::setSpinAccel(float a) { doSetSpinAccel(qbmfc::accelBase(a, increment_)); }

void QbMfcIntComboBox::setSpinIncrement(int i) {
    doSetSpinAccel(qbmfc::accelRescaled(doGetSpinAccel(), increment_, i));
    increment_ = i;
}

bool QbMfcIntComboBox::semanticCheckTypedString(std::string& text) {
    text = qbmfc::trim(text);
    int v = 0;
    if (qbmfc::readInt(text, v) && v >= minimum_ && v <= maximum_) return true;
    showErrorBox(qbmfc::rangePrompt(61714, qbmfc::printInt(minimum_), qbmfc::printInt(maximum_)),
                 61714, {"ui", 61714});
    return false;
}

bool QbMfcIntComboBox::lexicalCheckTypedChar(unsigned ch) const {
    return ch < 128 && std::isdigit(int(ch));
}

bool QbMfcIntComboBox::aboutToApply() {
    int v = 0;
    qbmfc::readInt(qbmfc::trim(windowText()), v);
    if (v == value_) return false;
    value_ = v;
    return true;
}

void QbMfcIntComboBox::doUpload() { setWindowText(qbmfc::printInt(value_)); }

void QbMfcIntComboBox::doSpin(int delta) {
    validate();
    double v = qbmfc::step(value_, increment_, delta, minimum_, maximum_);
    commitSpunText(qbmfc::printInt(long(v)), false);
}

// ---- float ----

void QbMfcFloatComboBox::setValue(float v) {
    value_ = std::isnan(v) ? minimum_ : qbmfc::clampValue(v, minimum_, maximum_);
    upload();
}

void QbMfcFloatComboBox::getRange(float* low, float* high) const {
    if (low) *low = minimum_;
    if (high) *high = maximum_;
}

void QbMfcFloatComboBox::setRange(float a, float b) {
    if (qbmfc::applyRange(value_, minimum_, maximum_, a, b)) upload();
}

float QbMfcFloatComboBox::getSpinAccel() const { return doGetSpinAccel() * std::fabs(increment_); }

void QbMfcFloatComboBox::setSpinAccel(float a) { doSetSpinAccel(qbmfc::accelBase(a, increment_)); }

void QbMfcFloatComboBox::setSpinIncrement(float i) {
    doSetSpinAccel(qbmfc::accelRescaled(doGetSpinAccel(), increment_, i));
    increment_ = i;
}

bool QbMfcFloatComboBox::setFormat(const std::string& format) {
    if (!qbmfc::acceptFormat("QbMfcFloatComboBox::setFormat", format)) return false;
    format_ = format;
    upload();
    return true;
}

bool QbMfcFloatComboBox::semanticCheckTypedString(std::string& text) {
    text = qbmfc::trim(text);
    double v = 0;
    // The number itself is checked, not its printed form.
    if (qbmfc::readDouble(text, v) && !std::isnan(v) && v >= minimum_ && v <= maximum_) return true;
    showErrorBox(qbmfc::rangePrompt(61715, qbmfc::printFloat(format_, minimum_),
                                    qbmfc::printFloat(format_, maximum_)),
                 61715, {"ui", 61715});
    return false;
}

bool QbMfcFloatComboBox::lexicalCheckTypedChar(unsigned ch) const {
    return ch != 0 && ch < 128 && std::strchr("0123456789eEdD+-.,", int(ch));
}

bool QbMfcFloatComboBox::aboutToApply() {
    double v = 0;
    qbmfc::readDouble(qbmfc::trim(windowText()), v);
    if (v == double(value_)) return false;
    value_ = float(v);
    return true;
}

void QbMfcFloatComboBox::doUpload() { setWindowText(qbmfc::printFloat(format_, value_)); }

void QbMfcFloatComboBox::doSpin(int delta) {
    validate();
    double v = qbmfc::step(value_, increment_, delta, minimum_, maximum_);
    commitSpunText(qbmfc::printFloat(format_, v), false);
}

// ---- string ----

void QbMfcStringComboBox::setValue(const std::string& v) {
    value_ = v;
    upload();
}

bool QbMfcStringComboBox::aboutToApply() {
    std::string text = windowText();
    if (text == value_) return false;
    value_ = text;
    return true;
}

void QbMfcStringComboBox::doUpload() { setWindowText(value_); }
