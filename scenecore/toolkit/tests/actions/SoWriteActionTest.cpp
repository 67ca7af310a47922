/*
 * Checks the text and the stages of a write. A write action first traverses the graph to count
 * references, then again to send it to an in-memory buffer, and the counts decide which nodes get
 * a DEF name and later a USE. The tests compare the buffer's text, and a node type defined here
 * records the stages in which it was visited. They cover a shared node, a write started inside
 * another one, and a list of paths.
 */
#include "FieldTestSupport.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoWriteAction.h>

#include <string>
#include <vector>

namespace {

// A node that notes the output stage of each write it takes part in and,
// while writing, has a stray node written inside the running write.
class StageNode : public SoNode {
public:
    // The check lets this run more than once without registering the type again.
    static void initClass() {
        if (classTypeId.isBad())
            classTypeId = createNodeType(SoNode::getClassTypeId(), "StageNode", create);
    }
    SoType getTypeId() const override { return classTypeId; }

    // The nested node is written only in the WRITE stage and after this node's own output, so the
    // counting pass never sees it. The pointer is not owned; the test keeps its target alive.
    void write(SoWriteAction* action) override {
        stages.push_back(action->getOutput()->getStage());
        SoNode::write(action);
        if (nested != nullptr && action->getOutput()->getStage() == SoOutput::WRITE)
            action->continueToApply(nested);
    }

    std::vector<SoOutput::Stage> stages;
    SoNode* nested = nullptr;

private:
    static void* create() { return new StageNode; }
    static inline SoType classTypeId = SoType::badType();
};

class SoWriteActionTest : public ToolkitTest {
protected:
    // This hides the base class's function of the same name, so it has to call it. That comes
    // first because StageNode registers itself under SoNode's type.
    static void SetUpTestSuite() {
        ToolkitTest::SetUpTestSuite();
        StageNode::initClass();
    }
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

}  // namespace

TEST_F(SoWriteActionTest, ASharedNodeIsWrittenOnceAndThenUsed) {
    auto* root = new SoGroup;
    root->ref();
    auto* shared = new TestNode;
    for (int i = 0; i < 2; ++i) {
        auto* parent = new SoGroup;
        parent->addChild(shared);
        root->addChild(parent);
    }
    BufferOutput buffer;
    SoWriteAction(&buffer.out).apply(root);
    std::string text = buffer.bytes();
    EXPECT_EQ(count(text, "DEF +0 TestNode"), 1u) << text;
    EXPECT_EQ(count(text, "USE +0"), 1u) << text;
    EXPECT_LT(text.find("DEF +0"), text.find("USE +0"));
    root->unref();
}

TEST_F(SoWriteActionTest, AWriteInsideAWriteJoinsIt) {
    auto* root = new SoGroup;
    root->ref();
    auto* shared = new TestNode;
    auto* writer = new StageNode;
    auto* stray = new StageNode;
    stray->ref();
    writer->nested = stray;
    // The shared node stands on both sides of the writer. Its USE after the nested write shows
    // that the names given before it were still known.
    root->addChild(shared);
    root->addChild(writer);
    root->addChild(shared);

    BufferOutput buffer;
    SoWriteAction(&buffer.out).apply(root);
    std::string text = buffer.bytes();
    // The graph is counted once and written once; the stray node is only
    // written, and the output is not reset under the outer write.
    EXPECT_EQ(writer->stages,
              (std::vector<SoOutput::Stage>{SoOutput::COUNT_REFS, SoOutput::WRITE}));
    EXPECT_EQ(stray->stages, std::vector<SoOutput::Stage>{SoOutput::WRITE});
    EXPECT_EQ(count(text, "#Ostrel V2.1 ascii"), 1u) << text;
    EXPECT_EQ(count(text, "USE +0"), 1u) << text;
    stray->unref();
    root->unref();
}

TEST_F(SoWriteActionTest, PathsOfTwoHeadsAreOneWriteInTheCallersOrder) {
    auto* a = new SoGroup;
    a->ref();
    a->addChild(new TestNode);
    a->addChild(new TestNode);
    auto* b = new SoGroup;
    b->ref();
    b->addChild(new StageNode);
    SoPathList list;
    // The paths come back unreferenced and the list takes hold of them.
    auto path = [](SoNode* head, int index) {
        auto* p = new SoPath(head);
        p->append(index);
        return p;
    };
    list.append(path(a, 0));
    list.append(path(b, 0));
    list.append(path(a, 1));

    BufferOutput buffer;
    SoWriteAction(&buffer.out).apply(list);
    std::string text = buffer.bytes();
    EXPECT_EQ(count(text, "#Ostrel V2.1 ascii"), 1u) << text;
    EXPECT_EQ(count(text, "Path {"), 3u) << text;
    // The first path writes its head whole; the third uses it.
    size_t first = text.find("DEF +0 Group");
    size_t second = text.find("StageNode");
    size_t third = text.find("USE +0");
    // A missing first match would make substr() below throw, so the test stops here instead.
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(count(text.substr(first, second - first), "TestNode"), 2u) << text;
    EXPECT_LT(first, second) << text;
    EXPECT_LT(second, third) << text;
    // npos is the largest size_t, so the comparison above would pass even if the USE were missing.
    EXPECT_NE(third, std::string::npos);
    a->unref();
    b->unref();
}
