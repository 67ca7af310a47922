/*
 * Checks the handles that give an extrusion its cross-section. A profile type maps to an ID, equal
 * IDs share one counted cache entry, and the entry carries the profile points and colour indices.
 * Switching a handle's type moves that handle to another entry and leaves the remaining ones
 * alone. Records store the type as a number.
 */
#include <LetterAsset/KxProfileInfo.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/ZvProtoUse.h>

#include "LetterAssetFixture.h"

namespace {

using KxProfileInfoTest = LetterAssetTest;

TEST_F(KxProfileInfoTest, HandlesOfOneTypeShareTheTablePoints) {
    KxProfileInfo a(PROFILE_CURVED), b(PROFILE_CURVED);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.getRefCount(), 2u);
    const SoMFVec2f* prof = a.getProfField();
    ASSERT_NE(prof, nullptr);
    // The first coordinate runs from 0 to 1 along the profile and the second rises to 1 in the
    // middle and falls back to 0.
    const float expected[][2] = {{0, 0}, {0.2f, 0.6f}, {0.5f, 1}, {0.8f, 0.6f}, {1, 0}};
    ASSERT_EQ(prof->getNum(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((*prof)[i][0], expected[i][0]) << i;
        EXPECT_EQ((*prof)[i][1], expected[i][1]) << i;
    }
    EXPECT_EQ(a.getProtoUse()->getName(), SbName("PROFILECURVED"));
}

// No profile and an unknown profile differ: NONE has no instance and returns null fields, while
// type 9 gets an instance with no points.
TEST_F(KxProfileInfoTest, PointCountsPerTypeAndNoColourIndices) {
    struct Case {
        KxProfileType type;
        const char* id;
        int points;  // -1: no instance
    } cases[] = {{PROFILE_NONE, "NONE", -1},  {PROFILE_FLAT, "FLAT", 2},
                 {PROFILE_BEVEL, "BEVEL", 4}, {PROFILE_ANGLE, "ANGLE", 3},
                 {PROFILE_IBEAM, "IBEAM", 8}, {static_cast<KxProfileType>(9), "BOGUS", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        KxProfileInfo info(c.type);
        EXPECT_TRUE(KxProfileInfo::KxProfileInfoRep::createUniqueID(c.type) == QbString(c.id));
        if (c.points < 0) {
            EXPECT_EQ(info.getProtoUse(), nullptr);
            EXPECT_EQ(info.getProfField(), nullptr);
            EXPECT_EQ(info.getColorIndexField(), nullptr);
            continue;
        }
        ASSERT_NE(info.getProfField(), nullptr);
        EXPECT_EQ(info.getProfField()->getNum(), c.points);
        EXPECT_EQ(info.getColorIndexField()->getNum(), 0);
    }
}

// Types outside the known range all get the ID BOGUS, so 42 finds the entry that 7 created and
// reports 7 as its type.
TEST_F(KxProfileInfoTest, UnknownTypesShareTheFirstOnesEntry) {
    KxProfileInfo first(static_cast<KxProfileType>(7));
    KxProfileInfo second(static_cast<KxProfileType>(42));
    EXPECT_TRUE(first == second);
    EXPECT_EQ(second.getProfileType(), static_cast<KxProfileType>(7));
}

TEST_F(KxProfileInfoTest, SwitchingAndDroppingLeavesOtherHandles) {
    KxProfileInfo a(PROFILE_BEVEL), b(PROFILE_BEVEL);
    a.setProfileType(PROFILE_FLAT);
    EXPECT_EQ(b.getProfileType(), PROFILE_BEVEL);
    EXPECT_EQ(b.getRefCount(), 1u);
    EXPECT_TRUE(KxProfileInfo::isCached(PROFILE_BEVEL));
    // This was the last bevel handle, so its entry leaves the cache.
    b.setProfileType(PROFILE_FLAT);
    EXPECT_FALSE(KxProfileInfo::isCached(PROFILE_BEVEL));
    EXPECT_TRUE(a == b);
}

TEST_F(KxProfileInfoTest, RecordsWriteAndRead) {
    KxProfileInfo beam(PROFILE_IBEAM);
    EXPECT_TRUE(beam.write() == QbString("KxProfileInfo 1 5"));
    EXPECT_TRUE(KxProfileInfo(PROFILE_BEVEL).write() == QbString("KxProfileInfo 1 2"));
    KxProfileInfo read(PROFILE_NONE);
    QbString text("KxProfileInfo 1 5\n");
    read.read(text);
    EXPECT_EQ(read.getProfileType(), PROFILE_IBEAM);
    EXPECT_TRUE(read == beam);
    // A record without a readable number sets the type to NONE. The first pass shows the reset,
    // since the handle still holds IBEAM then.
    for (const char* bad : {"KxProfileInfo 1", "KxProfileInfo 1 x", ""}) {
        SCOPED_TRACE(bad);
        QbString t(bad);
        read.read(t);
        EXPECT_EQ(read.getProfileType(), PROFILE_NONE);
    }
}

}  // namespace
