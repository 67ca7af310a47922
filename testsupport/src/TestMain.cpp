// The main of every test program. A run in which a test skipped and none
// failed ends with NIMBRA_TEST_SKIPPED (set by the build), which CTest
// reports as skipped: a skip inside one of a program's shards would
// otherwise pass unseen.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (result == 0 && testing::UnitTest::GetInstance()->skipped_test_count() > 0) {
        return NIMBRA_TEST_SKIPPED;
    }
    return result;
}
