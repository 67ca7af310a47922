/*
 * Loops over raw float arrays and a macro that wraps them as the methods and operators of a vector
 * class. The component count is a template argument, so one body serves the different vector
 * sizes. The macro expects a float array named vec in its class, readable by the free operators
 * too. Its functions are not inline, so it belongs in one source file per type; expanding it in a
 * shared header would define them repeatedly.
 */
#pragma once
// Component-wise helpers shared by the float vector types, so that the
// two-, three- and four-component vectors compute the same way.

#include <cmath>

namespace SbVecOps {

// Sums in float from the first component to the last. The order is part of the result, since float
// addition rounds at each step.
template <int N>
inline float dot(const float* a, const float* b) {
    float d = 0.0f;
    for (int i = 0; i < N; i++) d += a[i] * b[i];
    return d;
}

// The root of the vector's dot product with itself: (3, 4) gives 5. The squares are formed in
// float, so very large components overflow to infinity even where the length itself would fit.
template <int N>
inline float length(const float* v) {
    return std::sqrt(dot<N>(v, v));
}

// Scales to unit length, or to all zeros when the length is exactly 0;
// answers the length before, so a caller can tell a degenerate vector.
template <int N>
inline float normalize(float* v) {
    float len = length<N>(v);
    // The test is exact, so a tiny but non-zero length still scales by its reciprocal. (3, 4) is
    // multiplied by 0.2, giving about (0.6, 0.8), and 5 is returned.
    if (len != 0.0f) {
        float inv = 1.0f / len;
        // One division, then N multiplications; the result can differ from unit length by
        // rounding.
        for (int i = 0; i < N; i++) v[i] *= inv;
    } else {
        // Clears components that are too small for their squares to register but are not
        // themselves zero.
        for (int i = 0; i < N; i++) v[i] = 0.0f;
    }
    return len;
}

// The tolerance is compared with the squared distance, not squared itself.
template <int N>
inline bool equals(const float* a, const float* b, float tolerance) {
    // With a tolerance of 0.01, vectors up to about 0.1 apart are equal: a distance of 0.05 gives
    // 0.0025 and passes. Callers who think in distances must pass the square. A NaN component
    // makes the answer false.
    float d2 = 0.0f;
    for (int i = 0; i < N; i++) d2 += (a[i] - b[i]) * (a[i] - b[i]);
    return d2 <= tolerance;
}

// Works in place. Negation passes -1, and division passes the reciprocal of its divisor, so
// dividing by 0 multiplies by infinity: non-zero components become infinite and zero ones NaN.
template <int N>
inline void scale(float* v, float d) {
    for (int i = 0; i < N; i++) v[i] *= d;
}

// The sign, 1 or -1, lets addition and subtraction share this loop. v and w may be the same array,
// because a component is read before it is written and not used again: v -= v gives zeros for
// finite values.
template <int N>
inline void add(float* v, const float* w, float sign) {
    for (int i = 0; i < N; i++) v[i] += sign * w[i];
}

// Exact comparison without tolerance, used by operator==. Positive and negative zero are equal,
// while a vector holding NaN differs even from itself. Results of separate calculations are better
// compared with equals.
template <int N>
inline bool same(const float* a, const float* b) {
    for (int i = 0; i < N; i++)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace SbVecOps

// The operator set of one float vector type; every member defers to the
// helpers above so the family stays consistent.
#define SB_VECF_OPERATORS(T, N)                                                                \
    float T::dot(const T& v) const { return SbVecOps::dot<N>(vec, v.vec); }                    \
    SbBool T::equals(const T& v, float t) const { return SbVecOps::equals<N>(vec, v.vec, t); } \
    float T::length() const { return SbVecOps::length<N>(vec); }                               \
    float T::normalize() { return SbVecOps::normalize<N>(vec); }                               \
    void T::negate() { SbVecOps::scale<N>(vec, -1.0f); }                                       \
    T& T::operator*=(float d) {                                                                \
        SbVecOps::scale<N>(vec, d);                                                            \
        return *this;                                                                          \
    }                                                                                          \
    T& T::operator/=(float d) {                                                                \
        SbVecOps::scale<N>(vec, 1.0f / d);                                                     \
        return *this;                                                                          \
    }                                                                                          \
    T& T::operator+=(const T& v) {                                                             \
        SbVecOps::add<N>(vec, v.vec, 1.0f);                                                    \
        return *this;                                                                          \
    }                                                                                          \
    T& T::operator-=(const T& v) {                                                             \
        SbVecOps::add<N>(vec, v.vec, -1.0f);                                                   \
        return *this;                                                                          \
    }                                                                                          \
    T T::operator-() const {                                                                   \
        T r(*this);                                                                            \
        r.negate();                                                                            \
        return r;                                                                              \
    }                                                                                          \
    T operator*(const T& v, float d) {                                                         \
        T r(v);                                                                                \
        r *= d;                                                                                \
        return r;                                                                              \
    }                                                                                          \
    T operator/(const T& v, float d) {                                                         \
        T r(v);                                                                                \
        r /= d;                                                                                \
        return r;                                                                              \
    }                                                                                          \
    T operator+(const T& a, const T& b) {                                                      \
        T r(a);                                                                                \
        r += b;                                                                                \
        return r;                                                                              \
    }                                                                                          \
    T operator-(const T& a, const T& b) {                                                      \
        T r(a);                                                                                \
        r -= b;                                                                                \
        return r;                                                                              \
    }                                                                                          \
    int operator==(const T& a, const T& b) { return SbVecOps::same<N>(a.vec, b.vec) ? 1 : 0; }
