/*
 * Checks ZvFieldData, the table of declared fields that belongs to a prototype definition, a
 * Script or a prototype instance. Most tests fill the interface table of a fresh ZvProtoDef, from
 * declaration text or by adding fields directly, and then inspect names, access kinds, reference
 * counts or the written form. The tests on removal follow one rule: a field taken out of its table
 * stays alive while someone else holds it. Such a hold is taken with ZvDB::refField and has to be
 * given back with unrefField.
 */
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvFieldData.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDef.h>

#include <FieldTestSupport.h>
#include <ToolkitTestSupport.h>

#include "VrmlTestSupport.h"

#include <cstring>
#include <string>

namespace {

// Owns one referenced definition per test. The table under test lives inside it, so a reference
// from table() is valid only until TearDown.
class ZvFieldDataTest : public VrmlTest {
protected:
    void SetUp() override {
        definition = new ZvProtoDef;
        definition->ref();
    }
    void TearDown() override { definition->unref(); }

    ZvFieldData& table() { return *definition->getInterface(); }

    // With values set, each "field" and "exposedField" must be followed by an initial value, while
    // events have none. The result is false on a bad declaration, but fields declared before it
    // may already be in the table.
    SbBool read(const char* text, SbBool values = TRUE) {
        SoInput in;
        in.setBuffer(text, std::strlen(text));
        return table().readDescriptions(&in, values, FALSE);
    }

    // The declarations as written, without the output's file header.
    std::string written() {
        std::string text = writeToText([&](SoOutput& out) { table().write(&out, TRUE); }, false);
        // The header ends at the first empty line. The two newline characters are skipped with it,
        // so the result starts at the first declaration; text without an empty line is returned
        // whole.
        const size_t body = text.find("\n\n");
        return body == std::string::npos ? text : text.substr(body + 2);
    }

    ZvProtoDef* definition = nullptr;
};

// The table keeps the order of reading (b at 0, a at 1), but writing puts the eventOut before the
// field. An index into the table therefore says nothing about the position in the output.
TEST_F(ZvFieldDataTest, DeclarationsAreReadAndWrittenGroupedByKind) {
    ASSERT_TRUE(read("field SFInt32 b 3 eventOut SFBool a"));
    ASSERT_EQ(table().getNumFields(), 2);
    EXPECT_EQ(table().getFieldAccess(0), ZvNode::FIELD);
    EXPECT_EQ(table().getFieldAccess(1), ZvNode::EVENT_OUT);
    EXPECT_EQ(definition->getFieldAccess(table().getField(definition, 1)), ZvNode::EVENT_OUT);
    // A field that belongs to no table must be reported as NO_ACCESS and not be taken for one of
    // the declared kinds.
    SoSFInt32 outside;
    EXPECT_EQ(definition->getFieldAccess(&outside), ZvNode::NO_ACCESS);

    // With indentation on, the keyword is padded to 13 columns: "eventOut" has 8 letters and 5
    // spaces, "field" has 5 letters and 8 spaces.
    EXPECT_EQ(written(), "eventOut     SFBool\ta\nfield        SFInt32\tb\t3\n");
    // The switch is global to the database, so it is turned on again below.
    ZvDB::enableIndentation(FALSE);
    EXPECT_EQ(written(), "eventOut SFBool\ta\nfield SFInt32\tb\t3\n");
    ZvDB::enableIndentation(TRUE);
}

TEST_F(ZvFieldDataTest, ReadingStopsAtAWordThatIsNoKeyword) {
    SoInput in;
    const char* text = "exposedField SFFloat f 1.5 eventIn SFTime t ]";
    in.setBuffer(text, std::strlen(text));
    ASSERT_TRUE(table().readDescriptions(&in, TRUE, FALSE));
    EXPECT_EQ(table().getNumFields(), 2);
    // Reading the next character proves that the bracket was left in the input, where the caller
    // needs it to recognise the end of the interface.
    char next = 0;
    ASSERT_TRUE(in.read(next));
    EXPECT_EQ(next, ']');
}

TEST_F(ZvFieldDataTest, BadDeclarationsFailWithTheirMessage) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"unknown type", "field SFFoo c", "Bad type for field: \"SFFoo\""},
        {"no field name", "eventOut SFBool", "Bad eventOut description"},
        {"not a field type", "exposedField TestLeaf c", "Bad type for exposedField: \"TestLeaf\""},
        {"repeated name", "field SFInt32 b 1 eventIn SFBool b",
         "Duplicate interface field name: \"b\""},
        {"bad value", "field SFInt32 n nine", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with a new definition, since fields left by an earlier case could cause
        // a duplicate-name error that the case is not about.
        TearDown();
        SetUp();
        ErrorCapture errors;
        EXPECT_FALSE(read(c.text));
        ASSERT_FALSE(errors.messages.empty());
        // Only the last message is compared, and only as a substring, so text around it may vary.
        // A null message means that any error will do.
        if (c.message != nullptr) {
            EXPECT_NE(errors.messages.back().find(c.message), std::string::npos)
                << errors.messages.back();
        }
    }
}

TEST_F(ZvFieldDataTest, ARemovedFieldStillHeldComesBackWithItsCount) {
    ASSERT_TRUE(read("field SFInt32 b 3"));
    SoField* field = table().getField(definition, 0);
    ZvDB::refField(field);
    // One count is the table's own and the other is the hold just taken.
    EXPECT_EQ(table().getFieldRefCount(0), 2);

    std::vector<int> types;
    auto record = [](void* data, const ZvDBChangeData* change) {
        static_cast<std::vector<int>*>(data)->push_back(change->type);
    };
    ZvDB::addChangeCallback(record, &types);
    EXPECT_TRUE(table().removeField("b"));
    // The second removal finds nothing, returns false and sends no notification, which is why the
    // record further down has one removal and not two.
    EXPECT_FALSE(table().removeField("b"));
    EXPECT_EQ(table().findFieldByPointer(field), -1);

    // Kept alive (the sanitizer would see a freed field here).
    table().addField("b", field, ZvNode::FIELD, TRUE);
    // Removal gave up the table's count and left the outside hold at 1; adding the same field
    // again makes it 2.
    EXPECT_EQ(table().getFieldRefCount(0), 2);
    EXPECT_EQ(static_cast<SoSFInt32*>(field)->getValue(), 3);
    // Must come before types goes out of scope, because the database holds its address. It also
    // keeps the releases below out of the record.
    ZvDB::removeChangeCallback(record, &types);
    EXPECT_EQ(types, (std::vector<int>{ZvDBChangeData::INTERFACE_FIELD_REMOVED,
                                       ZvDBChangeData::INTERFACE_FIELD_ADDED}));

    ZvDB::unrefField(field);
    EXPECT_EQ(table().getFieldRefCount(0), 1);
    // Dropping the last count through the table removes the entry as well, so the pointer must not
    // be used after this.
    table().unrefField(field);
    EXPECT_EQ(table().getNumFields(), 0);
}

TEST_F(ZvFieldDataTest, ScriptAndInstanceFieldsAreHeldByTheDatabaseToo) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"Script", "Script { field SFInt32 b 3 }"},
        {"PROTO instance", "PROTO P [ field SFInt32 b 3 ] { Group { } } P { }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoInput in;
        in.setBuffer(c.text, std::strlen(c.text));
        ZvFileContext context;
        SoNodeList list;
        ASSERT_EQ(ZvDB::readAll(&in, &context, list), 1);
        ASSERT_EQ(list.getLength(), 1);
        SoNode* node = list[0];
        // The cast is valid because Script nodes and prototype instances carry a ZvFieldData of
        // their own, which can be changed for one node alone.
        auto* fields = static_cast<ZvFieldData*>(const_cast<SoFieldData*>(node->getFieldData()));
        SoField* field = node->getField("b");
        ASSERT_NE(field, nullptr);
        const int index = fields->findFieldByPointer(field);
        ASSERT_GE(index, 0);
        // Read instead of assumed, so the test depends only on the difference that the hold makes.
        const int own = fields->getFieldRefCount(index);

        ZvDB::refField(field);
        EXPECT_EQ(fields->getFieldRefCount(index), own + 1);
        // Holding a field also holds the node it belongs to, so the container cannot disappear
        // under the holder.
        EXPECT_EQ(node->getRefCount(), 2);  // the list's and the hold's
        EXPECT_TRUE(fields->removeField("b"));
        // Kept for the holder (the sanitizer would see a freed field here),
        // and freed when it lets go (or leak).
        EXPECT_EQ(static_cast<SoSFInt32*>(field)->getValue(), 3);
        ZvDB::unrefField(field);
        // The single release gives back both the field and the node reference, which leaves the
        // list as the only owner.
        EXPECT_EQ(node->getRefCount(), 1);
        EXPECT_EQ(node->getField("b"), nullptr);
    }
}

TEST_F(ZvFieldDataTest, NodeFieldsAddedToTheTableHoldChildren) {
    auto* field = static_cast<ZvSFNode*>(
        table().addField("child", ZvSFNode::getClassTypeId(), ZvNode::FIELD, FALSE));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getValue(), nullptr);
    EXPECT_FALSE(field->isDefault());
    auto* leaf = new TestLeaf;
    field->setValue(leaf);
    runQueues();
    // The definition is the container of its interface fields, so a node set in one of them
    // becomes a child of the definition once the queues have run.
    EXPECT_EQ(childrenOf(definition), (std::vector<SoNode*>{leaf}));

    auto* copy = new ZvProtoDef;
    copy->ref();
    copy->getInterface()->copyFieldDescriptions(&table());
    ASSERT_EQ(copy->getInterface()->getNumFields(), 1);
    EXPECT_EQ(copy->getInterface()->getFieldName(0), SbName("child"));
    copy->unref();

    EXPECT_TRUE(table().removeField("child"));
    // Removing the field must also take its node out of the definition's children; leaf is not
    // used after this.
    EXPECT_TRUE(childrenOf(definition).empty());
}

}  // namespace
