/*
 * A pair of 16-bit integers whose arithmetic is done in a wider type and then cut back to 16 bits.
 * Integer and floating-point factors take separate routes, through wrap and toShort. The binary
 * operators copy their left operand and use the compound forms, so both give the same results.
 */
#include <scenecore/SbVec2s.h>

#include <cmath>
#include <cstdint>

namespace {

// Truncates toward zero and keeps the low 16 bits, the way a 16-bit store of
// the product behaves; products outside the int range do not invoke undefined
// conversions.
short toShort(double d) {
    d = std::trunc(d);
    // Written as a negated range test so that NaN also gives 0.
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) return 0;
    return static_cast<short>(static_cast<uint16_t>(static_cast<int32_t>(d)));
}

// Keeps the low 16 bits, so 40000 becomes -25536.
short wrap(long long v) { return static_cast<short>(static_cast<uint16_t>(v)); }

}  // namespace

// Shorts are promoted to int, so 300 * 300 contributes 90000 uncut.
int SbVec2s::dot(const SbVec2s& v) const { return vec[0] * v.vec[0] + vec[1] * v.vec[1]; }

void SbVec2s::getValue(short& x, short& y) const {
    x = vec[0];
    y = vec[1];
}

void SbVec2s::negate() {
    // -32768 has no positive counterpart in 16 bits and comes back as itself.
    vec[0] = wrap(-vec[0]);
    vec[1] = wrap(-vec[1]);
}

SbVec2s& SbVec2s::setValue(const short v[2]) { return setValue(v[0], v[1]); }

SbVec2s& SbVec2s::setValue(short x, short y) {
    vec[0] = x;
    vec[1] = y;
    return *this;
}

SbVec2s& SbVec2s::operator*=(int d) {
    // A short times a full int can exceed 32 bits, so the product is formed in 64.
    vec[0] = wrap(static_cast<long long>(vec[0]) * d);
    vec[1] = wrap(static_cast<long long>(vec[1]) * d);
    return *this;
}

SbVec2s& SbVec2s::operator*=(double d) {
    // Fractions drop toward zero: 5 * 0.5 gives 2 and -5 * 0.5 gives -2.
    vec[0] = toShort(vec[0] * d);
    vec[1] = toShort(vec[1] * d);
    return *this;
}

SbVec2s& SbVec2s::operator/=(int d) {
    // Integer division; d must not be 0.
    vec[0] = wrap(vec[0] / d);
    vec[1] = wrap(vec[1] / d);
    return *this;
}

// With d = 0 the factor is infinite, and toShort turns the infinite or NaN products into 0.
SbVec2s& SbVec2s::operator/=(double d) { return *this *= (1.0 / d); }

SbVec2s& SbVec2s::operator+=(const SbVec2s& v) {
    vec[0] = wrap(vec[0] + v.vec[0]);
    vec[1] = wrap(vec[1] + v.vec[1]);
    return *this;
}

SbVec2s& SbVec2s::operator-=(const SbVec2s& v) {
    vec[0] = wrap(vec[0] - v.vec[0]);
    vec[1] = wrap(vec[1] - v.vec[1]);
    return *this;
}

SbVec2s SbVec2s::operator-() const {
    SbVec2s r(*this);
    r.negate();
    return r;
}

SbVec2s operator*(const SbVec2s& v, int d) {
    SbVec2s r(v);
    r *= d;
    return r;
}

SbVec2s operator*(const SbVec2s& v, double d) {
    SbVec2s r(v);
    r *= d;
    return r;
}

SbVec2s operator/(const SbVec2s& v, int d) {
    SbVec2s r(v);
    r /= d;
    return r;
}

SbVec2s operator/(const SbVec2s& v, double d) {
    SbVec2s r(v);
    r /= d;
    return r;
}

SbVec2s operator+(const SbVec2s& a, const SbVec2s& b) {
    SbVec2s r(a);
    r += b;
    return r;
}

SbVec2s operator-(const SbVec2s& a, const SbVec2s& b) {
    SbVec2s r(a);
    r -= b;
    return r;
}

int operator==(const SbVec2s& a, const SbVec2s& b) {
    return a.vec[0] == b.vec[0] && a.vec[1] == b.vec[1];
}
