#pragma once
// A vertex at a point of the sweep plane, for the tests that reach the
// tessellator's geometry and queue directly.

#include "TessMesh.h"

inline TessVertex at(double s, double t) {
    TessVertex v{};
    v.s = s;
    v.t = t;
    return v;
}
