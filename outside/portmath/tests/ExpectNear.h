#pragma once
// Component-wise comparison of vectors for the math tests.

#include <portmath/KqrVec3f.h>

#include <gtest/gtest.h>

inline void expectNear(const KqrVec3f& a, const KqrVec3f& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}
