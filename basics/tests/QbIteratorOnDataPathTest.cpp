/*
 * Checks the walk over data paths held as the default values of registry subkeys. The fixture
 * writes subkeys below the key that keyOf gives, and the iterator then reads the same registry.
 * The iterator starts before its first path, so next must have returned true before get is read.
 */
#include <basics/QbIteratorOnDataPath.h>
#include <platform/Registry.h>

#include <gtest/gtest.h>

namespace {

// Gives what is left from the iterator's present place and leaves it at the end, so a second walk
// needs a reset.
std::vector<std::string> walk(QbIteratorOnDataPath& it) {
    std::vector<std::string> out;
    while (it.next()) out.push_back(static_cast<const char*>(QbCharString(it.get())));
    return out;
}

struct QbIteratorOnDataPathTest : ::testing::Test {
    plat::Registry reg{""};
    std::string key = QbIteratorOnDataPath::keyOf("Prototypes");
    // A null path creates the subkey without a default value, which is a different case from an
    // empty one.
    void add(const std::string& sub, const char* path) {
        if (path)
            reg.setString(key + "\\" + sub, "", path);
        else
            reg.createKey(key + "\\" + sub);
    }
};

}  // namespace

TEST_F(QbIteratorOnDataPathTest, DistinctPathsInOrderSkippingUnusableValues) {
    add("a", "/data/one");
    add("b", "/data/two");
    add("c", "/data/one");             // named twice: comes once
    add("d", nullptr);                 // no default value
    reg.setDWord(key + "\\e", "", 5);  // not a string
    add("f", "");                      // empty: skipped, the walk goes on
    add("g", "/data/three");
    QbIteratorOnDataPath it("Prototypes", &reg);
    EXPECT_EQ(walk(it), (std::vector<std::string>{"/data/one", "/data/two", "/data/three"}));
    EXPECT_TRUE(it.isDone());
    EXPECT_FALSE(it.next());
    // The second walk gives all three paths again, so paths given before the reset do not count as
    // repeats.
    it.reset();
    EXPECT_EQ(walk(it), (std::vector<std::string>{"/data/one", "/data/two", "/data/three"}));
}

TEST_F(QbIteratorOnDataPathTest, UnknownKindIsDoneAtOnceAndCopiesKeepTheirPlace) {
    QbIteratorOnDataPath none("Nothing", &reg);
    EXPECT_TRUE(none.isDone());
    EXPECT_FALSE(none.next());

    add("a", "/x");
    add("b", "/y");
    QbIteratorOnDataPath it("Prototypes", &reg);
    ASSERT_TRUE(it.next());
    // The copy starts after "/x", where the original is. Walking the copy to its end does not move
    // the original, which still gives "/y".
    QbIteratorOnDataPath copy(it);
    EXPECT_EQ(walk(copy), std::vector<std::string>{"/y"});
    EXPECT_EQ(walk(it), std::vector<std::string>{"/y"});

    QbIteratorOnRegSubKey keys(key, &reg);
    // isDone is true here although "a" is still to come, so a loop over subkeys has to be driven
    // by next.
    EXPECT_TRUE(keys.isDone());  // before the first next
    ASSERT_TRUE(keys.next());
    EXPECT_STREQ(static_cast<const char*>(QbCharString(keys.get())), "a");
}
