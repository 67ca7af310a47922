#include <publishutil/PrResourceMgr.h>

#include <gtest/gtest.h>

// The publishing core's own table: every message it names is worded, and
// the two-argument texts keep their placeholders.
TEST(PrResourceMgrTest, PublishingTextsAreThere) {
    PrResourceMgr resources("publishcore");
    ASSERT_NE(resources.getResourceHandle(), nullptr);
    for (unsigned id : {1u, 2u, 113u, 120u, 121u, 122u, 125u, 128u, 171u, 172u, 173u, 178u})
        EXPECT_FALSE(resources.loadString(id).empty()) << id;
    EXPECT_NE(resources.loadString(2).find("%2"), std::string::npos);
    EXPECT_NE(resources.loadString(173).find("%2"), std::string::npos);
    EXPECT_EQ(resources.loadString(9999), "");
    EXPECT_EQ(PrResourceMgr("no-such-module").getResourceHandle(), nullptr);
}
