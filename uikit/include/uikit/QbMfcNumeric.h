#pragma once
// The number kinds of the validated edits and combo boxes: a value kept in
// a range, its spin increment and acceleration, reading, printing and the
// range message. QbMfcIntEdit, QbMfcFloatEdit, QbMfcIntComboBox and
// QbMfcFloatComboBox are made of it.

#include <limits>
#include <string>

template <class T, class Base>
class QbMfcNumeric : public Base {
public:
    T getValue() const { return value_; }
    // Clamps into the range (a float that is not a number becomes the
    // minimum), stores and uploads, even when unchanged.
    void setValue(T v);
    void getRange(T* low, T* high) const;
    // maximum = a when b < a; only a value moved into the range uploads.
    void setRange(T a, T b);
    virtual void setSpinAccel(float a);
    float getSpinAccel() const;
    virtual void setSpinIncrement(T i);
    T getSpinIncrement() const { return increment_; }
    void doSpin(int delta) override;

protected:
    bool lexicalCheckTypedChar(unsigned ch) const override;
    bool aboutToApply() override;
    void doUpload() override { this->setWindowText(print(double(value_))); }
    // The value as the control shows it.
    virtual std::string print(double v) const = 0;
    // The applied value a committed text is compared with.
    virtual double appliedValue() const { return double(value_); }
    // Whether the committed text (trimmed in place) reads as a number in the
    // range; `asPrinted` checks the number as the control would show it.
    bool inRange(std::string& text, bool asPrinted) const;
    // The range prompt of the "ui" module, through the error box.
    void showRangeError();

    T value_ = std::numeric_limits<T>::lowest();
    T minimum_ = std::numeric_limits<T>::lowest();
    T maximum_ = std::numeric_limits<T>::max();
    T increment_ = 1;
};
