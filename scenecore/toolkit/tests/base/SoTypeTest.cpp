/*
 * Checks the run-time type registry: lookup by name, derivation, creating instances, registration
 * rules and loading classes from modules. The registry is shared by the whole process and keeps
 * what one test registers, so most types made here carry a TypeTest prefix to stay clear of other
 * names. Lookup by name reports failure as a bad type, and for a name that is not registered it
 * may search for a module. The module test therefore depends on the order of its steps: once the
 * class is loaded, the search no longer matters.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoType.h>
#include <scenecore/SoUnknownNode.h>

#include <testsupport/TestPaths.h>
#include <cstdlib>
#include <string>

namespace {

int created = 0;
// Creation function that only counts its calls. It returns null, so the result of createInstance
// must not be used with it.
void* createCounter() {
    ++created;
    return nullptr;
}

class SoTypeTest : public ToolkitTest {};

}  // namespace

TEST_F(SoTypeTest, NamesParentsAndDerivation) {
    SoType separator = SoType::fromName("Separator");
    EXPECT_EQ(separator, SoSeparator::getClassTypeId());
    // The "So" prefix is optional in a lookup, and both spellings give the same type.
    EXPECT_EQ(SoType::fromName("SoSeparator"), separator);
    EXPECT_EQ(separator.getParent(), SoGroup::getClassTypeId());
    EXPECT_TRUE(separator.isDerivedFrom(SoNode::getClassTypeId()));
    EXPECT_TRUE(separator.isDerivedFrom(SoBase::getClassTypeId()));
    EXPECT_FALSE(SoGroup::getClassTypeId().isDerivedFrom(separator));
    // A valid type counts as derived from itself, but the bad type derives from nothing, not even
    // itself.
    EXPECT_FALSE(SoType::badType().isDerivedFrom(SoType::badType()));
    EXPECT_TRUE(SoType::badType().isBad());
    EXPECT_EQ(SoType::badType().getValue(), 0x80000000u);
    EXPECT_TRUE(SoType::fromName("NoSuchType").isBad());
    EXPECT_TRUE(SoType::fromName("So").isBad());
    // Unknown types read from files fall back to unknown nodes.
    EXPECT_FALSE(SoUnknownNode::getClassTypeId().isDerivedFrom(SoGroup::getClassTypeId()));

    // The instance comes back as an untyped pointer without a reference, so it is cast and
    // referenced before use, and the unref then deletes it.
    SoBase* group = static_cast<SoBase*>(SoType::fromName("Group").createInstance());
    ASSERT_NE(group, nullptr);
    group->ref();
    EXPECT_TRUE(group->isOfType(SoGroup::getClassTypeId()));
    group->unref();
    EXPECT_FALSE(SoNode::getClassTypeId().canCreateInstance());
    EXPECT_EQ(SoNode::getClassTypeId().createInstance(), nullptr);
}

TEST_F(SoTypeTest, RegistrationRules) {
    SoType parent = SoType::createType(SoType::badType(), "TypeTestParent");
    SoType first = SoType::createType(parent, "TypeTestTwice", nullptr, 7);
    // Registering a name again makes a second type and gives it the name. The first type stays
    // valid and keeps its own data, but a lookup no longer finds it.
    SoType second = SoType::createType(parent, "TypeTestTwice", nullptr, -3);
    EXPECT_EQ(SoType::fromName("TypeTestTwice"), second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.getData(), 7);
    EXPECT_EQ(second.getData(), -3);
    EXPECT_EQ(first.getName(), "TypeTestTwice");

    // A three-character name beginning with "So" is tried again as its last character.
    SoType x = SoType::createType(parent, "X");
    EXPECT_EQ(SoType::fromName("SoX"), x);

    SoType hidden = SoType::createType(parent, "TypeTestHidden");
    // An internal type disappears from lookup by name and from getAllDerivedFrom, while its
    // derivation can still be tested.
    hidden.makeInternal();
    EXPECT_TRUE(SoType::fromName("TypeTestHidden").isBad());
    EXPECT_TRUE(hidden.isDerivedFrom(parent));
    SoTypeList derived;
    int count = SoType::getAllDerivedFrom(parent, derived);
    EXPECT_EQ(count, 4);  // parent, both "TypeTestTwice" and "X", in registration order
    EXPECT_EQ(derived.get(0), parent);
    EXPECT_EQ(derived.get(3), x);
    EXPECT_EQ(derived.find(hidden), -1);

    SoType counting = SoType::createType(parent, "TypeTestCounting");
    EXPECT_FALSE(counting.canCreateInstance());
    // Gives a creation function to a type registered without one, and a later lookup by name uses
    // it.
    SoType::overrideType(counting, createCounter);
    created = 0;
    SoType::fromName("TypeTestCounting").createInstance();
    EXPECT_EQ(created, 1);
}

TEST_F(SoTypeTest, TableGrowthKeepsTypeValues) {
    SoType base = SoType::createType(SoType::badType(), "TypeTestGrowthBase", nullptr, 11);
    uint32_t before = base.getValue();
    // A type value taken before the table grows must still be good afterwards. The string holding
    // each name is gone at the end of its statement, so the registry has to keep a copy of its
    // own; the last check reads the earliest of these names back.
    for (int i = 0; i < 200; ++i)
        SoType::createType(base, ("TypeTestGrowth" + std::to_string(i)).c_str());
    EXPECT_EQ(SoType::fromName("TypeTestGrowthBase").getValue(), before);
    EXPECT_EQ(SoType::fromName("TypeTestGrowth199").getParent(), base);
    EXPECT_EQ(SoType::fromName("TypeTestGrowth0").getName(), "TypeTestGrowth0");
}

// Class modules are looked for only in the SO_LOAD_PATH directories, and
// only for names that are plain identifiers.
TEST_F(SoTypeTest, ClassModulesComeOnlyFromTheLoadPath) {
    // The failing lookups have to come before the successful load, because a class once registered
    // is found whatever the path says.
    unsetenv("SO_LOAD_PATH");
    EXPECT_TRUE(SoType::fromName("ModuleNode").isBad());

    // Relative and empty entries are skipped; names that are not identifiers never load.
    setenv("SO_LOAD_PATH", "tests/classmodules;;.", 1);
    EXPECT_TRUE(SoType::fromName("ModuleNode").isBad());
    setenv("SO_LOAD_PATH", CLASS_MODULE_DIR, 1);
    // The directory is the right one now, so only the form of the name can make these two lookups
    // fail.
    EXPECT_TRUE(SoType::fromName("../classmodules/libModuleNode").isBad());
    EXPECT_TRUE(SoType::fromName("ModuleNode.so").isBad());

    // A missing directory and an empty entry stand before the good one, and the search has to go
    // on past both.
    std::string path = std::string("/nonexistent//dir;;") + CLASS_MODULE_DIR;
    setenv("SO_LOAD_PATH", path.c_str(), 1);
    SoType loaded = SoType::fromName("ModuleNode");
    unsetenv("SO_LOAD_PATH");
    ASSERT_FALSE(loaded.isBad());
    EXPECT_TRUE(loaded.isDerivedFrom(SoNode::getClassTypeId()));
    SoNode* node = static_cast<SoNode*>(loaded.createInstance());
    ASSERT_NE(node, nullptr);
    node->ref();
    EXPECT_EQ(node->getTypeId(), loaded);
    EXPECT_EQ(node->getTypeId().getName(), "ModuleNode");
    node->unref();
    // Registered now: found without the load path.
    EXPECT_EQ(SoType::fromName("ModuleNode"), loaded);
}
