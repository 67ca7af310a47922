// The effect menu's fixed table of command ids and its list of recently
// applied effects with their labels.

#include "ShellFixture.h"

#include <app/KxEffectMenuMap.h>
#include <app/KxStartupTasks.h>
#include <basics/QbString.h>
#include <managers/KxEffectMgr.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class KxEffectMenuMapTest : public ShellFixture {
protected:
    // Registration follows the base set-up; the label test then names "tarnel" as the library of
    // its effect types.
    void SetUp() override {
        ShellFixture::SetUp();
        FuncRegisterTarnelDll();
    }
};

TEST_F(KxEffectMenuMapTest, CommandIdsNameTheirEffectClasses) {
    const KxEffectMenuMap map;
    struct Case {
        unsigned long id;
        const char* name;  // null: no effect
    };
    // The cases take both ends of the named range, 14000 and 14082, two gaps inside it, and the
    // ids just outside. 15003 belongs to the recent items, so the fixed table must not know it.
    const Case cases[] = {
        {14000, "KxWarpOnPathEffect"},
        {14003, "KxGoalDriveEffect"},
        {14016, "KxTrailMoveEffect"},
        {14046, "KxHandDragEffect"},
        {14082, "KxLoopingTrailDriveEffect"},
        {14006, nullptr},
        {14023, nullptr},
        {14083, nullptr},
        {14999, nullptr},
        {13999, nullptr},
        {15003, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A failed lookup must leave the caller's string alone; the preset text shows whether it
        // was written.
        std::string out = "untouched";
        EXPECT_EQ(map.getEffectName(c.id, out), c.name != nullptr);
        EXPECT_EQ(out, c.name != nullptr ? c.name : "untouched");
    }
    EXPECT_EQ(map.getTable().size(), 45u);
    for (const auto& [id, name] : map.getTable()) {
        EXPECT_GE(id, KxEffectMenuMap::kFirstId);
        EXPECT_LE(id, KxEffectMenuMap::kLastId);
    }
}

TEST_F(KxEffectMenuMapTest, RecentListKeepsTheLastSixNewestFirst) {
    KxEffectMenuMap map;
    EXPECT_EQ(map.getRecentEffect(0), nullptr) << "empty list";
    EXPECT_FALSE(map.getRecentEffectLabel(0).has_value());

    // Applying the same effect twice in a row keeps one entry.
    map.addRecentEffect("A");
    map.addRecentEffect("A");
    EXPECT_EQ(map.getRecentEffects(), Names{"A"});

    // With A already there, these six make seven different names. A, the oldest, falls off and B
    // takes the last place, index 5.
    for (const char* name : {"B", "C", "D", "E", "F", "G"}) map.addRecentEffect(name);
    EXPECT_EQ(map.getRecentEffects(), (Names{"G", "F", "E", "D", "C", "B"}));
    ASSERT_NE(map.getRecentEffect(5), nullptr);
    EXPECT_EQ(*map.getRecentEffect(5), "B");
    EXPECT_EQ(map.getRecentEffect(6), nullptr);

    // The third moves to the front and the length stays.
    map.addRecentEffect("E");
    EXPECT_EQ(map.getRecentEffects(), (Names{"E", "G", "F", "D", "C", "B"}));
    // The last one too, without losing another.
    map.addRecentEffect("B");
    // B is taken out of the last place before it goes to the front. Trimming first would have
    // dropped C as well.
    EXPECT_EQ(map.getRecentEffects(), (Names{"B", "E", "G", "F", "D", "C"}));
}

TEST_F(KxEffectMenuMapTest, RecentLabelsAreDisplayNamesOfRegisteredTypes) {
    // The label comes from the library name and title id: 95 gives the display name, while 0 below
    // gives the class name.
    KxEffectMgr::addEffectType(QbString("KxMenuMapNamed"), QbString("None"), nullptr,
                               QbString("tarnel"), 95);
    KxEffectMgr::addEffectType(QbString("KxMenuMapUnnamed"), QbString("None"), nullptr,
                               QbString("tarnel"), 0);
    KxEffectMenuMap map;
    // Added last means index 0, so the labels come back in reverse of this list.
    for (const char* name : {"KxMenuMapUnregistered", "KxMenuMapUnnamed", "KxMenuMapNamed"})
        map.addRecentEffect(name);
    EXPECT_EQ(map.getRecentEffectLabel(0), std::optional<std::string>("Nimbra Velora"));
    EXPECT_EQ(map.getRecentEffectLabel(1), std::optional<std::string>("KxMenuMapUnnamed"));
    // An unregistered type still fills a place and yields an empty label; past the end there is no
    // label at all.
    EXPECT_EQ(map.getRecentEffectLabel(2), std::optional<std::string>(""));
    EXPECT_FALSE(map.getRecentEffectLabel(3).has_value());
}

}  // namespace
