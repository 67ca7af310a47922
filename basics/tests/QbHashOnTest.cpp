/*
 * Checks that qbHashPointer lets address bits above the low 32 change the hash where pointers are
 * 64 bits wide.
 */
#include <basics/QbHashOn.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(QbHashOnTest, PointerHashUsesTheWholePointerWidth) {
    if (sizeof(void*) < 8) GTEST_SKIP();
    auto lo = reinterpret_cast<const void*>(uintptr_t(0x1000));
    auto hi = reinterpret_cast<const void*>(uintptr_t(0x1000) | (uintptr_t(1) << 40));
    EXPECT_NE(qbHashPointer(lo, 2), qbHashPointer(hi, 2));
    // 0x1000 >> 2 = 0x400: for this address the second argument works as a right shift.
    EXPECT_EQ(qbHashPointer(lo, 2), 0x400u);
}

}  // namespace
