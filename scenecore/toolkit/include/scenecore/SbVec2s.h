/*
 * Keeps two shorts in one array, with arithmetic that takes either int or double scalars. The type
 * of the scalar selects the overload, and results are held as shorts again, except for dot, which
 * returns an int.
 */
#pragma once
// A pair of 16-bit integers: pixel positions and sizes in windows and viewports.

#include <scenecore/SbBasic.h>

class SbVec2s {
public:
    SbVec2s() {}
    SbVec2s(const short v[2]) { setValue(v); }
    // Int arguments narrow silently: with a 16-bit short, 40000 is stored as -25536.
    SbVec2s(short x, short y) { setValue(x, y); }

    // Returned as int because products soon outgrow a short: (300, 200) with itself gives 130000,
    // above 32767.
    int dot(const SbVec2s& v) const;
    const short* getValue() const { return vec; }
    void getValue(short& x, short& y) const;
    void negate();
    SbVec2s& setValue(const short v[2]);
    SbVec2s& setValue(short x, short y);

    short& operator[](int i) { return vec[i]; }
    const short& operator[](int i) const { return vec[i]; }

    SbVec2s& operator*=(int d);
    SbVec2s& operator*=(double d);
    SbVec2s& operator/=(int d);
    SbVec2s& operator/=(double d);
    SbVec2s& operator+=(const SbVec2s& v);
    SbVec2s& operator-=(const SbVec2s& v);
    SbVec2s operator-() const;

    friend SbVec2s operator*(const SbVec2s& v, int d);
    friend SbVec2s operator*(const SbVec2s& v, double d);
    // A short scalar promotes to int and a float to double, so each finds one overload; a long
    // fits neither better and is ambiguous.
    friend SbVec2s operator*(int d, const SbVec2s& v) { return v * d; }
    friend SbVec2s operator*(double d, const SbVec2s& v) { return v * d; }
    friend SbVec2s operator/(const SbVec2s& v, int d);
    friend SbVec2s operator/(const SbVec2s& v, double d);
    friend SbVec2s operator+(const SbVec2s& a, const SbVec2s& b);
    friend SbVec2s operator-(const SbVec2s& a, const SbVec2s& b);
    friend int operator==(const SbVec2s& a, const SbVec2s& b);
    friend int operator!=(const SbVec2s& a, const SbVec2s& b) { return !(a == b); }

protected:
    short vec[2];
};
