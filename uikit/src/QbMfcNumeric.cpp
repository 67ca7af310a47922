/*
 * Implements the number behaviour shared by the int and float kinds of the edit and the combo box,
 * on top of the Base control given as template argument. Typed characters are filtered one by one,
 * the whole text is then tested by inRange, and aboutToApply moves an accepted number into value_.
 * Spinning takes the same road as text: the stepped number is printed and handed to the base.
 * Acceleration is stored in the base per unit of increment and scaled on the way in and out.
 */
#include <uikit/QbMfcComboBox.h>
#include <uikit/QbMfcEdit.h>
#include <uikit/QbMfcNumeric.h>

#include "QbMfcNumbers.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

template <class T>
constexpr bool kIsInt = std::is_integral_v<T>;

// The number a text reads as, and whether all of it was read.
template <class T>
bool readNumber(const std::string& text, double& value) {
    if constexpr (kIsInt<T>) {
        int v = 0;
        bool whole = qbmfc::readInt(text, v);
        value = v;
        return whole;
    } else {
        return qbmfc::readDouble(text, value);
    }
}

}  // namespace

template <class T, class Base>
void QbMfcNumeric<T, Base>::setValue(T v) {
    if constexpr (!kIsInt<T>) {
        // clampValue would let NaN through, because both of its comparisons are false for NaN.
        if (std::isnan(v)) v = minimum_;
    }
    value_ = qbmfc::clampValue(v, minimum_, maximum_);
    this->upload();
}

template <class T, class Base>
void QbMfcNumeric<T, Base>::getRange(T* low, T* high) const {
    if (low) *low = minimum_;
    if (high) *high = maximum_;
}

template <class T, class Base>
void QbMfcNumeric<T, Base>::setRange(T a, T b) {
    // The text is uploaded only when the new range moved the value.
    if (qbmfc::applyRange(value_, minimum_, maximum_, a, b)) this->upload();
}

template <class T, class Base>
float QbMfcNumeric<T, Base>::getSpinAccel() const {
    return float(this->doGetSpinAccel() * std::fabs(double(increment_)));
}

template <class T, class Base>
void QbMfcNumeric<T, Base>::setSpinAccel(float a) {
    this->doSetSpinAccel(qbmfc::accelBase(a, increment_));
}

template <class T, class Base>
void QbMfcNumeric<T, Base>::setSpinIncrement(T i) {
    // Rescale while increment_ still holds the old value. Going from 1 to 10 with acceleration 2,
    // the stored base becomes 0.2, and getSpinAccel still gives 0.2 × 10 = 2.
    this->doSetSpinAccel(qbmfc::accelRescaled(this->doGetSpinAccel(), increment_, i));
    increment_ = i;
}

template <class T, class Base>
void QbMfcNumeric<T, Base>::doSpin(int delta) {
    // An edit marks the stepped text as typed; a combo box applies it as it is.
    constexpr bool edit = std::is_base_of_v<QbMfcEdit, Base>;
    this->validateText(false, edit);
    // Read value_ only after validateText has run. The sum is made in double, so INT_MAX + 1 is
    // clamped to the maximum and does not overflow.
    double v = qbmfc::step(value_, increment_, delta, minimum_, maximum_);
    this->commitSpunText(print(v), edit);
}

template <class T, class Base>
bool QbMfcNumeric<T, Base>::lexicalCheckTypedChar(unsigned ch) const {
    // Zero must go first: strchr would find it as the end of the string.
    if (ch == 0 || ch >= 128) return false;
    if constexpr (kIsInt<T>)
        return std::isdigit(int(ch));
    else
        return std::strchr("0123456789eEdD+-.,", int(ch)) != nullptr;
}

template <class T, class Base>
bool QbMfcNumeric<T, Base>::aboutToApply() {
    double typed = 0;
    readNumber<T>(qbmfc::trim(this->windowText()), typed);
    // An unchanged number reports false and leaves value_ alone.
    if (typed == appliedValue()) return false;
    value_ = T(typed);
    return true;
}

template <class T, class Base>
bool QbMfcNumeric<T, Base>::inRange(std::string& text, bool asPrinted) const {
    text = qbmfc::trim(text);
    double v = 0;
    if (!readNumber<T>(text, v)) return false;
    // Test the number as it will be shown: with "%.2g", 1.004 prints as "1" and passes a maximum
    // of 1.
    if (asPrinted && !qbmfc::readDouble(print(v), v)) return false;
    return !std::isnan(v) && v >= double(minimum_) && v <= double(maximum_);
}

template <class T, class Base>
void QbMfcNumeric<T, Base>::showRangeError() {
    unsigned id = kIsInt<T> ? 61714 : 61715;
    this->showErrorBox(qbmfc::rangePrompt(id, print(minimum_), print(maximum_)), id,
                       {"ui", int(id)});
}

// The member bodies live in this file, so another number type or base needs its own line here to
// link.
template class QbMfcNumeric<int, QbMfcEdit>;
template class QbMfcNumeric<float, QbMfcEdit>;
template class QbMfcNumeric<int, QbMfcComboBox>;
template class QbMfcNumeric<float, QbMfcComboBox>;
