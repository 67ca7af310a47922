/*
 * Checks that the real backend's table resolves, with a GL and a GLU entry filled, and that asking
 * again returns the same table.
 */
#include <gtest/gtest.h>

#if NIMBRA_GL_REAL
#include <platformgl/GlReal.h>

TEST(GlRealTest, ResolvesEveryListedCall) {
    std::string missing;
    const plat::GlDispatch* table = plat::glRealDispatch(&missing);
    ASSERT_NE(table, nullptr) << missing;
    EXPECT_NE(table->Enable, nullptr);
    EXPECT_NE(table->uNewTess, nullptr);
    EXPECT_EQ(plat::glRealDispatch(), table);  // resolved once
}
#else
TEST(GlRealTest, ResolvesEveryListedCall) { GTEST_SKIP() << "built without libGL"; }
#endif
