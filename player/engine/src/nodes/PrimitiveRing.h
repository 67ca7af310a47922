#pragma once
// The 16-point ring of Cone and Cylinder: point k lies at angle k × pi/8
// (pi/8 as the float 0x3EC90FDB) at (-sin, y, -cos), point 0 on -Z.

#include <cmath>

constexpr int kRingPoints = 16;

inline float ringSin(float k) { return std::sin(k * 0.39269909f); }
inline float ringCos(float k) { return std::cos(k * 0.39269909f); }
