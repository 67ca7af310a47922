/*
 * Checks how the type registry hands out indices for class GUIDs, grows, and answers derivation
 * questions. Each test builds its own registry and hangs its types under record 0 or a type
 * registered before, so an index depends on the order of the calls. GUIDs go in by address, and
 * the derivation test matches them by their bytes.
 */
#include <playercore/YpTypeRegistry.h>

#include <gtest/gtest.h>

#include <vector>

TEST(YpTypeRegistryTest, FirstClassGetsIndexTwoAndRecordsAreStable) {
    YpTypeRegistry r;
    const YpTypeId base = r.getOrCreate(&kYpNodeBaseGuid, r.getRecord(0));
    EXPECT_EQ(base.index, 2);
    EXPECT_EQ(base.parent, 0);
    static const YpGuid group = ypNodeClassGuid(0x40);
    const YpTypeId a = r.getOrCreate(&group, base);
    const int count = r.getCount();
    EXPECT_EQ(r.getOrCreate(&group, base).index, a.index);
    EXPECT_EQ(r.getCount(), count);
    EXPECT_EQ(r.find(&group).index, a.index);
}

TEST(YpTypeRegistryTest, GrowthDoublesCapacityAndKeepsEveryGuid) {
    YpTypeRegistry r;
    EXPECT_EQ(r.getCapacity(), 82);
    // The registry is handed addresses into this vector, so it is filled completely before the
    // first one is taken; a later push_back could move the elements.
    static std::vector<YpGuid> guids = [] {
        std::vector<YpGuid> v;
        for (int i = 0; i < 81; ++i) v.push_back(ypNodeClassGuid(uint8_t(i)));
        return v;
    }();
    YpTypeId parent = r.getRecord(0);
    for (int i = 0; i < 80; ++i) parent = r.registerType(parent, &guids[size_t(i)]);
    EXPECT_EQ(r.getCount(), 82);
    EXPECT_EQ(r.getCapacity(), 82);
    const YpTypeId last = r.registerType(parent, &guids[80]);  // the 83rd record
    EXPECT_EQ(last.index, 82);
    EXPECT_EQ(r.getCapacity(), 164);
    // GUID i sits at index i + 2 on both sides of the growth: the first at 2, the last at 82.
    for (int i = 0; i < 81; ++i) EXPECT_EQ(r.find(&guids[size_t(i)]).index, i + 2);
}

TEST(YpTypeRegistryTest, DerivationFollowsTheParentChainByGuidBytes) {
    YpTypeRegistry r;
    const YpTypeId base = r.getOrCreate(&kYpNodeBaseGuid, r.getRecord(0));
    static const YpGuid sensor = kYpInputSensorGuid;
    static const YpGuid keyboard = ypNodeClassGuid(0x73);
    const YpTypeId s = r.registerType(base, &sensor);
    const YpTypeId k = r.registerType(s, &keyboard);
    const YpGuid copy = kYpInputSensorGuid;  // another address, same bytes
    EXPECT_TRUE(r.isDerivedFrom(k, copy));
    EXPECT_TRUE(r.isDerivedFrom(k, kYpNodeBaseGuid));
    EXPECT_FALSE(r.isDerivedFrom(s, keyboard));
    EXPECT_FALSE(r.isDerivedFrom(k, ypNodeClassGuid(0x99)));
    EXPECT_FALSE(r.isDerivedFrom(YpTypeId{}, kYpNodeBaseGuid));
}
