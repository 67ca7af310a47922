#pragma once
// Number reading, printing and stepping shared by the typed edits and combo
// boxes.

#include <platformui/Types.h>

#include <cmath>
#include <string>

namespace qbmfc {

// Leading and trailing white space removed.
std::string trim(const std::string& text);
// Base-10 integer of the whole text, clamped to 32 bits; false when text is
// left over. The empty text reads as 0.
bool readInt(const std::string& text, int& value);
// A number of the whole text (strtod); false when text is left over.
bool readDouble(const std::string& text, double& value);
// `value` printed with a caller's format, at most 63 characters.
std::string printFloat(const std::string& format, double value);
// Whether a format prints exactly one floating-point number.
bool isFloatFormat(const std::string& format);
// isFloatFormat, with a report naming `who` when it is not.
bool acceptFormat(const char* who, const std::string& format);
std::string printInt(long value);
// value + increment × delta in floating point, clamped; NaN gives `low`.
double step(double value, double increment, int delta, double low, double high);
// A prompt of the "ui" module with %1 and %2 filled in.
std::string rangePrompt(unsigned id, const std::string& low, const std::string& high);
// A string of the "ui" module in the user's language, or English.
std::string uiString(unsigned id);

// setRange of the typed kinds: maximum = a when b < a; the value moves
// inside the new range. Answers whether the value changed.
template <class T>
bool applyRange(T& value, T& minimum, T& maximum, T a, T b) {
    minimum = a;
    maximum = b < a ? a : b;
    T clamped = value < minimum ? minimum : value > maximum ? maximum : value;
    if (clamped == value) return false;
    value = clamped;
    return true;
}

template <class T>
T clampValue(T v, T minimum, T maximum) {
    return v < minimum ? minimum : v > maximum ? maximum : v;
}

// The base acceleration that gives `a` per increment; with no increment the
// acceleration has no scale and is kept as given.
inline float accelBase(float a, double increment) {
    return increment != 0 ? float(a / std::fabs(increment)) : a;
}
// The base acceleration after the increment changes, so the control's
// acceleration stays the same.
inline float accelRescaled(float base, double oldIncrement, double newIncrement) {
    return newIncrement != 0 ? float(base * std::fabs(oldIncrement) / std::fabs(newIncrement))
                             : base;
}

}  // namespace qbmfc
