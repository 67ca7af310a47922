/*
 * Checks lookup tables: how a domain value selects an entry, how stored values are converted, and
 * who shares storage with whom. Copy construction shares the values, whereas assignment makes
 * separate ones, and the tests tell them apart by writing through one table and reading through
 * the other.
 */
#include <kvl/kvlLut.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// A one-channel table of unsigned chars over 0..255 holding its own index.
kvlLut identityTable() {
    // setVal takes the value first, then the domain position and the channel.
    kvlLut t(1, kvlUChar, 0, 255, 256);
    for (int i = 0; i < 256; ++i) t.setVal(i, i, 0);
    return t;
}

}  // namespace

TEST(kvlLutTest, LookupPicksTheNearestEntryAndClamps) {
    kvlLut t = identityTable();
    // Halves go up to the next entry, and positions outside the domain use the nearest end, even
    // when far too large for an integer.
    struct Case {
        double x, expected;
    } cases[] = {{127.4, 127}, {127.5, 128}, {-3, 0}, {300, 255}, {1e300, 255}};
    for (const Case& c : cases) EXPECT_EQ(t.getVal(c.x, 0), c.expected) << c.x;
    EXPECT_EQ(t.getVal(5, 1), 0);  // no such channel
    double min, max;
    t.getRange(min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 255);
}

TEST(kvlLutTest, DomainScaling) {
    // 256 entries span 0 to 1, so neighbours are 1/255 apart and position 1.0 is entry 255.
    kvlLut t(1, kvlUChar, 0, 1, 256);
    EXPECT_DOUBLE_EQ(t.getDomainStep(), 1.0 / 255);
    EXPECT_EQ(t.setVal(9, 1.0, 0), 0);
    EXPECT_EQ(t.getVal(1.0, 0), 9);
    EXPECT_EQ(static_cast<unsigned char*>(t.getData())[255], 9);
    // Writing outside the domain is refused, unlike reading, which clamps.
    EXPECT_EQ(t.setVal(9, 1.01, 0), kvlBadParam);
    EXPECT_EQ(t.setDomain(5, 5), kvlBadParam);
    EXPECT_EQ(t.getDomainMax(), 1);

    // Length 0 asks for a length derived from the domain. The second domain would need about six
    // billion entries, more than a 32-bit length can hold, so that table stays empty and reads as
    // 0.
    kvlLut derived(1, kvlUChar, 0.5, 3.7, 0);
    EXPECT_EQ(derived.getLength(), 4);
    kvlLut tooLong(1, kvlUChar, -3e9, 3e9, 0);
    EXPECT_EQ(tooLong.getLength(), 0);
    EXPECT_EQ(tooLong.getVal(0, 0), 0);
}

TEST(kvlLutTest, StoredValuesRoundHalvesAwayFromZeroAndWrap) {
    // Rounding comes before narrowing: 300 wraps to 300 - 256 = 44 in an unsigned char. For bits,
    // any nonzero value here is stored as 1.
    struct Case {
        kvlDataType type;
        double value, expected;
    } cases[] = {
        {kvlUChar, 2.5, 3},     {kvlChar, -2.5, -3}, {kvlUChar, 300, 44}, {kvlShort, -0.4, 0},
        {kvlFloat, 2.25, 2.25}, {kvlBit, 5, 1},      {kvlBit, 0, 0},
    };
    for (const Case& c : cases) {
        kvlLut t(1, c.type, 0, 3, 4);
        ASSERT_EQ(t.setVal(c.value, 2, 0), 0);
        EXPECT_EQ(t.getVal(2, 0), c.expected) << kvlDataTypeName(c.type) << " " << c.value;
    }
    kvlLut untyped;
    EXPECT_EQ(untyped.setVal(1, 0, 0), kvlBadParam);
}

TEST(kvlLutTest, CopiesShareValuesThatOutliveTheOriginal) {
    auto original = std::make_unique<kvlLut>(identityTable());
    // The copy sees later writes to the original and keeps the values alive once the original is
    // gone.
    kvlLut shared(*original);
    original->setVal(99, 3, 0);
    EXPECT_EQ(shared.getVal(3, 0), 99);
    original.reset();
    EXPECT_EQ(shared.getVal(3, 0), 99);
    EXPECT_EQ(shared.getVal(200, 0), 200);
}

TEST(kvlLutTest, AssignmentCopiesIncludingFromItselfAndFromASharingCopy) {
    kvlLut a = identityTable();
    kvlLut b;
    b = a;
    a.setVal(1, 10, 0);
    EXPECT_EQ(b.getVal(10, 0), 10);
    EXPECT_FALSE(a.isDiff(a));
    EXPECT_TRUE(a.isDiff(b));

    // Assigning through a reference to itself must not release the values before they are copied.
    kvlLut& self = a;
    a = self;
    EXPECT_EQ(a.getVal(10, 0), 1);
    EXPECT_EQ(a.getVal(11, 0), 11);

    kvlLut sharing(a);
    a = sharing;
    EXPECT_EQ(a.getVal(11, 0), 11);
    // The assignment gave a its own values, so this write no longer reaches the table it shared
    // with before.
    a.setVal(5, 11, 0);
    EXPECT_EQ(sharing.getVal(11, 0), 11);
}

TEST(kvlLutTest, ChannelAddresses) {
    kvlColormap map(3, kvlUChar, 0, 255);
    EXPECT_EQ(map.getLength(), 256);
    auto* base = static_cast<unsigned char*>(map.getData());
    EXPECT_EQ(map.getChan(1), base + 256);
    // One past the last channel is still accepted and gives the end of the storage, 3 * 256 = 768
    // bytes on.
    EXPECT_EQ(map.getChan(3), base + 768);
    EXPECT_EQ(map.getChan(4), nullptr);
    EXPECT_EQ(map.getChan(-1), nullptr);
    EXPECT_EQ(map.getOrigin(1), base + 256);

    kvlColormap upper(3, kvlUChar, 32, 255);
    // The origin is where index 0 would lie, here 32 bytes ahead of the first entry. The addresses
    // are compared as integers because that place is outside the storage.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(upper.getOrigin(0)) + 32,
              reinterpret_cast<uintptr_t>(upper.getChan(0)));
}

TEST(kvlLutTest, QWNColormap) {
    kvlQWNColormap map;
    // The domain starts at 32, so 255 - 32 + 1 = 224 entries.
    EXPECT_EQ(map.getLength(), 224);
    EXPECT_EQ(map.getNumChans(), 3);
    struct Case {
        int index, r, g, b;
    } cases[] = {{32, 10, 10, 10}, {35, 40, 40, 40}, {56, 0, 0, 0},
                 {63, 0, 255, 0},  {64, 63, 0, 0},   {255, 255, 255, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(map.getVal(c.index, 0), c.r) << c.index;
        EXPECT_EQ(map.getVal(c.index, 1), c.g) << c.index;
        EXPECT_EQ(map.getVal(c.index, 2), c.b) << c.index;
    }
    EXPECT_EQ(map.setVal(1, 40, 0), kvlBadParam);  // read-only
    // A freshly built map shows that the refused write changed nothing.
    EXPECT_EQ(map.getVal(40, 0), kvlQWNColormap().getVal(40, 0));
}
