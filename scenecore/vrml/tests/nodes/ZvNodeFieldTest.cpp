/*
 * Checks the fields that hold nodes, a single value or a list, through a fixture node that has one
 * of each. The tests cover how a value of the wrong type is reported, what text a list becomes,
 * and who is told when something changes inside a held node. Setting a value and checking its type
 * are separate steps: a field takes a node of the wrong type, and isValid is what reports it.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvSFNode.h>

#include <FieldTestSupport.h>

#include "VrmlTestSupport.h"

#include <string>

namespace {

class ZvNodeFieldTest : public VrmlTest {
protected:
    void SetUp() override {
        node = new TestVrmlNode;
        node->ref();
    }
    void TearDown() override { node->unref(); }

    TestVrmlNode* node = nullptr;
};

TEST_F(ZvNodeFieldTest, AValueOfAnotherTypeIsReportedOncePerValue) {
    auto* leaf = new TestLeaf;
    auto* other = new TestVrmlNode;
    // The single field is limited to TestVrmlNode and then given a leaf. The list is limited to
    // leaves, so of its three values only `other` is wrong, and the NULL in the middle passes.
    node->single.setValidType(TestVrmlNode::getClassTypeId());
    node->single.setValue(leaf);
    node->many.setValidType(TestLeaf::getClassTypeId());
    SoNode* values[] = {leaf, nullptr, other};
    node->many.setValues(0, 3, values);

    struct Case {
        const char* name;
        SbBool (*check)(TestVrmlNode*, SoNodeList&, SbStringList&);
        const char* message;
    } cases[] = {
        {"SFNode",
         [](TestVrmlNode* n, SoNodeList& bad, SbStringList& texts) {
             return n->single.isValid(bad, texts);
         },
         "single field contains the wrong type of node: TestLeaf"},
        {"MFNode",
         [](TestVrmlNode* n, SoNodeList& bad, SbStringList& texts) {
             return n->many.isValid(bad, texts);
         },
         "many field contains the wrong type of node: TestVrmlNode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoNodeList bad;
        SbStringList texts;
        EXPECT_FALSE(c.check(node, bad, texts));
        ASSERT_EQ(bad.getLength(), 1);
        // The list of bad nodes receives the node that owns the field, not the value that does not
        // fit; the value's type appears in the text.
        EXPECT_EQ(bad[0], node);
        ASSERT_EQ(texts.getLength(), 1);
        EXPECT_EQ(std::string(texts[0]->getString()), c.message);
        // The strings are handed over as pointers, and the caller deletes them.
        delete texts[0];
    }

    // A field outside any node's table is named "<Internal>"; an empty
    // list of valid types accepts nothing; NULL is always valid.
    ZvSFNode loose;
    loose.setValidTypes(SoTypeList());
    loose.setValue(leaf);
    SoNodeList bad;
    SbStringList texts;
    EXPECT_FALSE(loose.isValid(bad, texts));
    ASSERT_EQ(texts.getLength(), 1);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(std::string(texts[0]->getString()).rfind("<Internal>", 0), 0u);
    delete texts[0];
    loose.setValue(nullptr);
    EXPECT_TRUE(loose.isValid(bad, texts));
    EXPECT_TRUE(loose.isValidType(ZvNode::getClassTypeId()) == FALSE);
}

TEST_F(ZvNodeFieldTest, MFNodeWritesOneValueAloneAndNoneAsEmptyBrackets) {
    // A write counts its nodes before it writes them, whatever other
    // writes ran before in this process.
    auto writeMany = [&] {
        return writeToText(
            [&](SoOutput& out) {
                SoBase::incrementCurrentWriteCounter();
                out.setStage(SoOutput::COUNT_REFS);
                // The counting pass writes the field with its name, while the second pass writes
                // the value alone. The text searched below therefore holds no field name.
                node->many.write(&out, "many");
                out.setStage(SoOutput::WRITE);
                node->many.writeValueOnly(&out);
            },
            false);
    };
    node->many.setNum(0);
    EXPECT_NE(writeMany().find("[]"), std::string::npos);

    node->many.set1Value(0, new TestLeaf);
    std::string one = writeMany();
    EXPECT_EQ(one.find('['), std::string::npos) << one;
    EXPECT_NE(one.find("TestLeaf {"), std::string::npos) << one;

    // A second value, even NULL, turns the text into a bracketed list with NULL on a line of its
    // own.
    node->many.set1Value(1, nullptr);
    std::string two = writeMany();
    EXPECT_NE(two.find("[\n"), std::string::npos) << two;
    EXPECT_NE(two.find("NULL\n"), std::string::npos) << two;
    EXPECT_NE(two.find("]"), std::string::npos) << two;
}

TEST_F(ZvNodeFieldTest, ChangesInsideAChildReachOnlyTheFieldsOwnAuditors) {
    auto* leaf = new TestLeaf;
    node->single.setValue(leaf);
    // Finishes the work left by setValue, so that what is recorded below comes from the change to
    // the leaf alone.
    runQueues();

    int fieldSensorRuns = 0;
    SoFieldSensor sensor([](void* data, SoSensor*) { ++*static_cast<int*>(data); },
                         &fieldSensorRuns);
    // With priority 0 the sensor runs during the notification itself instead of waiting in the
    // queue, so two notifications could not merge into one run.
    sensor.setPriority(0);
    sensor.attach(&node->single);

    std::vector<SoField*> announced;
    auto record = [](void* data, const ZvDBChangeData* change) {
        static_cast<std::vector<SoField*>*>(data)->push_back(change->field);
    };
    ZvDB::addChangeCallback(record, &announced);
    leaf->value.setValue(9);
    runQueues();
    // Removal takes the same function and data as the registration. It must come before
    // `announced` goes out of scope, since the callback writes into it.
    ZvDB::removeChangeCallback(record, &announced);

    // The child's field is announced; the parent's node field is not.
    EXPECT_EQ(announced, (std::vector<SoField*>{&leaf->value}));
    EXPECT_EQ(fieldSensorRuns, 1);
    // The change inside the leaf leaves the child list as it was, with the leaf in it once.
    EXPECT_EQ(childrenOf(node), (std::vector<SoNode*>{leaf}));
    sensor.detach();
}

}  // namespace
