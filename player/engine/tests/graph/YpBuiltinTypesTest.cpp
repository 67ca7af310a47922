/*
 * Checks the table of built-in node types: what it declares, how field names are looked up in it,
 * and how loading fails. Interfaces are flattened to text by interfaceOf() and compared with the
 * expected list. The failure tests catch the uint32_t that loading throws. The resource provider
 * is shared by the whole process, so the test that removes it also puts it back.
 */
#include "GraphTestSupport.h"

#include <playercore/YpBuiltinTypes.h>

#include <playerbase/YpSettings.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each node's interface as the node classes order it: kind (F field, I
// eventIn, O eventOut, X exposedField), type and name.
const std::pair<const char*, const char*> kInterfaces[] = {
#include "BuiltinInterfaces.inc"
};

// The kind is used as an index without a check, so it must lie between 0 and 3 in the order F, I,
// O, X.
const char* kindLetter(int kind) {
    static const char* const letters[] = {"F", "I", "O", "X"};
    return letters[kind];
}

// Gives one kind:type:name entry for each declaration, with single spaces between them. The order
// is kept, so two swapped fields fail the comparison even if nothing else changed.
std::string interfaceOf(YpNodeType* type) {
    std::string text;
    for (int i = 0; i < type->getNumDecls(); ++i) {
        const YpFieldDecl& d = type->getDecl(i);
        if (i) text += ' ';
        text += std::string(kindLetter(d.getKind())) + ":" + ypFieldTypeName(d.getType()) + ":" +
                d.name.getString();
    }
    return text;
}

// Answers only for the one resource that holds the node table; other requests get null.
const char* nodeTable(const char* type, unsigned id) {
    return std::string(type) == "PROTOS_FILE" && id == 290 ? ypBuiltinNodesText() : nullptr;
}

}  // namespace

TEST(YpBuiltinTypesTest, TheNodeTableDeclaresEveryInterfaceInOrder) {
    YpBuiltinTypes table;
    ASSERT_EQ(table.load(), kYpSuccess);
    const auto& types = table.getTypes();
    // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(types.size(), std::size(kInterfaces));
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(kInterfaces[i].first);
        EXPECT_STREQ(types[i]->getName().getString(), kInterfaces[i].first);
        EXPECT_EQ(interfaceOf(types[i]), kInterfaces[i].second);
        EXPECT_TRUE(types[i]->getFlags() & YpNodeType::kBuiltIn);
        EXPECT_TRUE(types[i]->getFlags() & YpNodeType::kExtern);
    }
    EXPECT_TRUE(table.hasScriptKeyword());
    EXPECT_EQ(table.find("WriteGroup"), nullptr);
    EXPECT_EQ(table.find("DividingPlane"), nullptr);
    // The fragment names a PROTO that differs from the declared type name, so neither can be
    // derived from the other.
    EXPECT_STREQ(table.find("TwoDInputSensor")->getUrls()->getValues()[0].getString(),
                 "urn:vrml:nimbra-software.com:kelvane#Yp2DInputSensor");
}

TEST(YpBuiltinTypesTest, FindFieldStripsAndAddsTheEventAffixes) {
    YpNodeType* material = YpBuiltinTypes::instance().find("Material");
    ASSERT_NE(material, nullptr);
    const uint16_t diffuse = material->findField("diffuseColor", true, false, false);
    EXPECT_EQ(diffuse, 1);
    EXPECT_EQ(material->findField("set_diffuseColor", false, false, false), diffuse);
    EXPECT_EQ(material->findField("diffuseColor_changed", false, false, false), diffuse);
    // With the second argument true only the exact name counts, so the same prefixed name that was
    // found above now gives kNone.
    EXPECT_EQ(material->findField("set_diffuseColor", true, false, false), YpFieldDecl::kNone);
    // "set_children" does not exist, so the exact name is found next.
    YpNodeType* transform = YpBuiltinTypes::instance().find("Transform");
    EXPECT_EQ(transform->findField("children", false, true, false), 2);

    // Here the affixes belong to the declared names. "set_foo_changed" must lose only its prefix
    // to reach "foo_changed" at 0, and "set_bar_changed" only its suffix to reach "set_bar" at 1.
    YpNodeType t("T", false);
    t.addField("foo_changed", kYpSFFloat, kYpKindEventOut);
    t.addField("set_bar", kYpSFFloat, kYpKindEventIn);
    EXPECT_EQ(t.findField("set_foo_changed", false, false, false), 0);
    EXPECT_EQ(t.findField("set_bar_changed", false, false, false), 1);
}

TEST(YpBuiltinTypesTest, AMissingNodeTableIsFatal) {
    LogCapture capture;
    ypRegisterResourceModule("playercore", nullptr);
    YpBuiltinTypes table;
    // Stays 0 if nothing is thrown, so a load that succeeds fails the comparison below.
    uint32_t thrown = 0;
    try {
        table.load();
    } catch (uint32_t id) {
        thrown = id;
    }
    // Restored before the checks, so later tests in the same process find the node table again.
    ypRegisterResourceModule("playercore", nodeTable);
    EXPECT_EQ(thrown, 1677u);
    EXPECT_TRUE(logged(capture, "Unable to get defaultProtos resource"));
}

// The first text has a bracket where the field name belongs, and the second ends inside a string,
// which shows only at the end of the input. Both must throw the same id.
TEST(YpBuiltinTypesTest, ABrokenNodeTableIsFatal) {
    struct Case {
        const char* name;
        const char* text;
        uint32_t id;
    } cases[] = {
        {"parse error", "#VRML V2.0 utf8\nEXTERNPROTO A [ field SFFloat ]", 1227},
        {"open string", "#VRML V2.0 utf8\nEXTERNPROTO A [] \"urn", 1227},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        // A new table for each case keeps what an earlier broken text left behind out of the next
        // one.
        YpBuiltinTypes table;
        uint32_t thrown = 0;
        try {
            table.loadText(c.text);
        } catch (uint32_t id) {
            thrown = id;
        }
        EXPECT_EQ(thrown, c.id);
    }
}
