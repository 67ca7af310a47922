// The class catalog: the rules an entry must keep, sibling chains, clones
// and the answers for unknown parts.

#include "KitTestSupport.h"

#include <scenecore/SoAppearanceKit.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoNodekitCatalog.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoShapeKit.h>

#include <memory>

namespace {

// Tests SoNodekitCatalog by itself, on a small catalog built by hand instead of one belonging to a
// kit class. sample() makes a new five-entry catalog on each call, holding one part of each sort
// that the parent rules tell apart, and addPlain supplies the arguments that ordinary parts share.
// The tests then add entries, clone, narrow and print. Part numbers follow the order of adding, so
// changing the order in sample() changes what several tests expect.
class SoNodekitCatalogTest : public KitTest {
protected:
    // "this", a group, a list, a kit and a material part, all under "this".
    static std::unique_ptr<SoNodekitCatalog> sample() {
        auto catalog = std::make_unique<SoNodekitCatalog>();
        // The bad type stands for "none" where a part is no list and so has no container or item
        // type.
        SoType bad = SoType::badType();
        // "this" must be the first entry and has no parent. EXPECT is used because ASSERT macros
        // can't stand in a function that returns a value.
        EXPECT_TRUE(catalog->addEntry("this", SoBaseKit::getClassTypeId(),
                                      SoBaseKit::getClassTypeId(), TRUE, "", "", FALSE, bad, bad,
                                      FALSE));
        // An empty right sibling puts the part last among its parent's children, so the chain
        // under "this" runs grp, lst, kit, mat, with numbers 1 to 4.
        addPlain(*catalog, "grp", SoGroup::getClassTypeId(), "this", "");
        EXPECT_TRUE(catalog->addEntry(
            "lst", SoNodeKitListPart::getClassTypeId(), SoNodeKitListPart::getClassTypeId(), TRUE,
            "this", "", TRUE, SoSeparator::getClassTypeId(), SoCube::getClassTypeId(), TRUE));
        addPlain(*catalog, "kit", SoAppearanceKit::getClassTypeId(), "this", "");
        addPlain(*catalog, "mat", SoMaterial::getClassTypeId(), "this", "");
        return catalog;
    }
    static SbBool addPlain(SoNodekitCatalog& catalog, const char* name, SoType type,
                           const char* parent, const char* right) {
        // The one type serves as both type and default type, so it has to be a type that can be
        // created: an abstract one would be refused.
        return catalog.addEntry(name, type, type, TRUE, parent, right, FALSE, SoType::badType(),
                                SoType::badType(), TRUE);
    }
};

TEST_F(SoNodekitCatalogTest, AddEntryKeepsTheCatalogRules) {
    SoType group = SoGroup::getClassTypeId(), cube = SoCube::getClassTypeId();
    SoType shape = SoShape::getClassTypeId(), list = SoNodeKitListPart::getClassTypeId();
    SoType sep = SoSeparator::getClassTypeId(), mat = SoMaterial::getClassTypeId();
    SoType bad = SoType::badType();
    // emptyCatalog starts from a catalog without entries instead of sample(). container matters
    // for the list cases; the item type is a cube throughout. Each refused row is meant to break
    // one rule, so that the row's name tells which check failed.
    struct Case {
        const char* name;
        bool emptyCatalog;
        const char* part;
        SoType type, defaultType;
        const char* parent;
        const char* right;
        bool isList;
        SoType container;
        bool accepted;
    } cases[] = {
        {"first entry must be this", true, "grp", group, group, "", "", false, bad, false},
        {"this first", true, "this", group, group, "", "", false, bad, true},
        {"empty name", false, "", group, group, "this", "", false, bad, false},
        {"repeated name", false, "grp", group, group, "this", "", false, bad, false},
        {"abstract default type", false, "s", shape, shape, "this", "", false, bad, false},
        {"default not derived from type", false, "s", group, cube, "this", "", false, bad, false},
        {"abstract type, concrete default", false, "s", shape, cube, "this", "", false, bad, true},
        {"child of a list part", false, "s", cube, cube, "lst", "", false, bad, false},
        {"child of a kit part", false, "s", cube, cube, "kit", "", false, bad, false},
        {"child of a non-group part", false, "s", cube, cube, "mat", "", false, bad, false},
        {"unknown parent", false, "s", cube, cube, "nowhere", "", false, bad, false},
        {"empty parent", false, "s", cube, cube, "", "", false, bad, false},
        {"child of a group part", false, "s", cube, cube, "grp", "", false, bad, true},
        {"sibling under another parent", false, "s", cube, cube, "grp", "mat", false, bad, false},
        {"unknown sibling", false, "s", cube, cube, "this", "nobody", false, bad, false},
        {"list of a non-list type", false, "s", group, group, "this", "", true, sep, false},
        {"list with a non-group container", false, "s", list, list, "this", "", true, mat, false},
        {"list", false, "s", list, list, "this", "", true, sep, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new catalog for each case, because accepted entries stay: "s" is accepted in several
        // rows and would otherwise be refused later as a repeated name.
        auto catalog = c.emptyCatalog ? std::make_unique<SoNodekitCatalog>() : sample();
        int before = catalog->getNumEntries();
        EXPECT_EQ(catalog->addEntry(c.part, c.type, c.defaultType, TRUE, c.parent, c.right,
                                    c.isList, c.container, cube, TRUE),
                  c.accepted);
        // A refusal must not leave a half-made entry behind, so the count may grow only on
        // success.
        EXPECT_EQ(catalog->getNumEntries(), before + (c.accepted ? 1 : 0));
        // An empty catalog has no "grp", and unknown parts answer TRUE to both questions, so the
        // checks would prove nothing there. They matter most for the row that names "grp" as
        // parent but a sibling from elsewhere.
        if (!c.accepted && !c.emptyCatalog) {
            // Refused entries leave the parent alone.
            EXPECT_TRUE(catalog->isLeaf("grp"));
            EXPECT_TRUE(catalog->isPublic("grp"));
        }
    }
}

TEST_F(SoNodekitCatalogTest, SiblingChainsAndParentsStayRightInClones) {
    auto catalog = sample();
    SoType cube = SoCube::getClassTypeId();
    ASSERT_TRUE(addPlain(*catalog, "a", cube, "grp", ""));
    ASSERT_TRUE(addPlain(*catalog, "b", cube, "grp", ""));
    EXPECT_EQ(catalog->getRightSiblingName("a"), SbName("b"));
    // Naming "b" as right sibling inserts "c" before it, so the neighbour on the left must be
    // relinked too: a, b becomes a, c, b.
    ASSERT_TRUE(addPlain(*catalog, "c", cube, "grp", "b"));
    EXPECT_EQ(catalog->getRightSiblingName("a"), SbName("c"));
    EXPECT_EQ(catalog->getRightSiblingName("c"), SbName("b"));
    // The last part of a chain has no right sibling, which is reported as -1.
    EXPECT_EQ(catalog->getRightSiblingPartNumber("b"), -1);
    EXPECT_EQ(catalog->getParentPartNumber("c"), catalog->getPartNumber("grp"));
    // A part given children is no leaf and no longer public.
    EXPECT_FALSE(catalog->isLeaf("grp"));
    EXPECT_FALSE(catalog->isPublic("grp"));

    // clone returns a plain pointer that the caller owns. The type passed in becomes both type and
    // default type of entry 0, as a derived kit class needs for its own "this".
    std::unique_ptr<SoNodekitCatalog> clone(catalog->clone(SoShapeKit::getClassTypeId()));
    ASSERT_EQ(clone->getNumEntries(), catalog->getNumEntries());
    EXPECT_EQ(clone->getType(0), SoShapeKit::getClassTypeId());
    EXPECT_EQ(clone->getDefaultType(0), SoShapeKit::getClassTypeId());
    // Starts at 1 because entry 0 is meant to differ from the original.
    for (int i = 1; i < clone->getNumEntries(); ++i) {
        SCOPED_TRACE(catalog->getName(i).getString());
        // Looking up by name checks that the clone can find its parts and that they kept their
        // numbers.
        EXPECT_EQ(clone->getPartNumber(catalog->getName(i)), i);
        EXPECT_EQ(clone->getType(i), catalog->getType(i));
        EXPECT_EQ(clone->getRightSiblingName(i), catalog->getRightSiblingName(i));
        // "grp" lost its leaf and public marks when it was given children, so this also shows that
        // such later changes are carried over.
        EXPECT_EQ(clone->isLeaf(i), catalog->isLeaf(i));
        EXPECT_EQ(clone->isPublic(i), catalog->isPublic(i));
        EXPECT_EQ(clone->getListItemTypes(i).getLength(), catalog->getListItemTypes(i).getLength());
    }
}

TEST_F(SoNodekitCatalogTest, UnknownPartsAnswerNeutralValues) {
    auto catalog = sample();
    EXPECT_EQ(catalog->getPartNumber(""), -1);
    // -1 is what a failed name lookup returns, so it can be passed straight on to these calls; 99
    // lies past the last number, 4.
    for (int n : {-1, 99}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(catalog->getName(n), SbName(""));
        EXPECT_TRUE(catalog->getType(n).isBad());
        // For an unknown part these three answer TRUE, so a TRUE here doesn't show that the part
        // exists.
        EXPECT_TRUE(catalog->isPublic(n));
        EXPECT_TRUE(catalog->isLeaf(n));
        EXPECT_TRUE(catalog->isNullByDefault(n));
        EXPECT_FALSE(catalog->isList(n));
        EXPECT_EQ(catalog->getListItemTypes(n).getLength(), 0);
        EXPECT_EQ(catalog->getParentPartNumber(n), -1);
    }
}

TEST_F(SoNodekitCatalogTest, NarrowTypesOnlyNarrows) {
    auto catalog = sample();
    // An abstract type with a concrete default leaves room to narrow: cube is derived from shape,
    // group is not.
    ASSERT_TRUE(catalog->addEntry("shape", SoShape::getClassTypeId(), SoCube::getClassTypeId(),
                                  FALSE, "this", "", FALSE, SoType::badType(), SoType::badType(),
                                  TRUE));
    // A group is no kind of shape, so the call changes nothing.
    catalog->narrowTypes("shape", SoGroup::getClassTypeId(), SoGroup::getClassTypeId());
    EXPECT_EQ(catalog->getType("shape"), SoShape::getClassTypeId());
    catalog->narrowTypes("shape", SoCube::getClassTypeId(), SoCube::getClassTypeId());
    EXPECT_EQ(catalog->getType("shape"), SoCube::getClassTypeId());
    // The part was added with FALSE for this setting, so the TRUE below can only come from this
    // call.
    catalog->setNullByDefault("shape", TRUE);
    EXPECT_TRUE(catalog->isNullByDefault("shape"));
}

TEST_F(SoNodekitCatalogTest, PrintCheckListsEveryEntry) {
    auto catalog = sample();
    // printCheck writes to standard output, so the capture has to start before the call and is
    // ended by fetching the text.
    testing::internal::CaptureStdout();
    catalog->printCheck();
    std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for a prefix. The 5 is the number of entries in sample().
    EXPECT_EQ(out.rfind("catalog printout: number of entries = 5\n#0\n", 0), 0u) << out;
    // These lines belong to "lst", whose right neighbour is "kit". The item type is printed as its
    // key, which is asked for here because it depends on how types were registered.
    std::string listLines = "    sibling = kit, listPart = 1\nlistItemTypes =   " +
                            std::to_string(SoCube::getClassTypeId().getKey()) +
                            "  \n    publicPart = 1\n";
    EXPECT_NE(out.find(listLines), std::string::npos) << out;
}

}  // namespace
