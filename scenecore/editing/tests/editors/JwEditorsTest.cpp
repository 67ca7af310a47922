#include <scenecore/JwBlueBoxDragger.h>
#include <scenecore/JwDebugEditor.h>
#include <scenecore/JwEditorManager.h>
#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwTransformEditor.h>

#include <testsupport/StreamCapture.h>

#include <string>
#include <vector>

#include "../scene/SceneTestSupport.h"

namespace {

class JwEditorsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        first = addNamedObject("first");
        second = addNamedObject("second");
    }
    ChainObject* addNamedObject(const char* name) {
        ChainObject* object = addObject(root);
        object->getNode()->setName(name);
        return object;
    }
    static JwMotionManager* motion() { return JwManagerManager::getMotionManager(); }
    static JwSnapManager* snap() { return JwManagerManager::getSnapManager(); }

    ChainObject* first = nullptr;
    ChainObject* second = nullptr;
};

TEST_F(JwEditorsTest, DebugEditorPrintsTheReplayOfTheSelection) {
    scene->selectOnly(select(first));
    scene->selectAlso(select(second), -1);
    auto* debug = new JwDebugEditor;
    testsupport::StreamCapture out(stdout);
    debug->activate(TRUE);
    const std::string text = out.text();
    EXPECT_EQ(text,
              "JwDebugEditor: now active\n"
              "JwDebugEditor: beginSelectionChanges()\n"
              "JwDebugEditor:      addSelection(TangibleObject for node \"first\", secondary)\n"
              "JwDebugEditor:      addSelection(TangibleObject for node \"second\", master)\n"
              "JwDebugEditor: endSelectionChanges()\n");
    SbString name;
    debug->getName(name);
    EXPECT_EQ(name, "DebugEditor");
    testsupport::StreamCapture off(stdout);
    debug->activate(FALSE);
    EXPECT_NE(off.text().find("JwDebugEditor:   removeSelection(TangibleObject for node "
                              "\"second\", master)\n"),
              std::string::npos);
    delete debug;
}

TEST_F(JwEditorsTest, TheMasterDraggerFollowsTheMasterSelection) {
    auto* editor = new JwTransformEditor;
    editor->activate(TRUE);
    JwSelection* one = select(first);
    scene->selectOnly(one);
    SoDragger* master = motion()->getMasterDragger();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(first->getDragger(), master);
    EXPECT_EQ(editor->findMotionData(one)->getWhatToRespondTo(), 3);
    EXPECT_EQ(snap()->getSnapSource(), editor->getSnapSourceToSend());
    EXPECT_EQ(first->getSnapSource(), editor->getSnapSourceToSend());

    JwSelection* two = select(second);
    scene->selectAlso(two, -1);
    EXPECT_EQ(second->getDragger(), master);
    EXPECT_TRUE(motion()->isASecondaryDragger(first->getDragger()));
    EXPECT_EQ(editor->findMotionData(one)->getWhatToRespondTo(), 1);
    EXPECT_EQ(editor->findMotionData(two)->getWhatToRespondTo(), 3);

    motion()->setMasterDraggerMode(JwMotionManager::NONE);
    EXPECT_EQ(second->getDragger(), nullptr);
    motion()->setMasterDraggerMode(JwMotionManager::TOVRA_BOX);
    EXPECT_EQ(second->getDragger(), master);

    // Deselecting everything takes the editor's snap source away.
    scene->deselectAll();
    EXPECT_EQ(first->getDragger(), nullptr);
    EXPECT_EQ(second->getDragger(), nullptr);
    EXPECT_EQ(snap()->getSnapSource(), nullptr);
    EXPECT_EQ(editor->getNumMotionData(), 0);
    delete editor;
}

TEST_F(JwEditorsTest, ASubselectionSwitchesTheDraggersOffAndBack) {
    auto* editor = new JwTransformEditor;
    editor->activate(TRUE);
    scene->selectOnly(select(first));
    JwSelection* detail = select(second);
    detail->setSubselectionField(&second->draggerField);
    scene->selectAlso(detail, -1);
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::BLUE_BOX);
    EXPECT_EQ(motion()->getBlueBoxDragger()->getLinePattern(), 0x0F0F);
    scene->deselect(detail);
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::TOVRA_BOX);
    EXPECT_EQ(first->getDragger(), motion()->getMasterDragger());
    // Deleting an active editor with a selection unregisters everything.
    delete editor;
    EXPECT_EQ(JwManagerManager::getEditorManager()->getNumEditors(), 0);
}

struct NodeLog {
    std::vector<std::string> calls;
    static void record(void* data, ZvNode* node, int added) {
        static_cast<NodeLog*>(data)->calls.push_back((added ? "+" : "-") +
                                                     std::string(node->getName().getString()));
    }
};

TEST_F(JwEditorsTest, EditedNodesAreListedUnderTheirKeys) {
    JwEditorManager* editors = JwManagerManager::getEditorManager();
    NodeLog nodes;
    editors->addNodeCallback(&NodeLog::record, &nodes);
    editors->addEditedNode("script", first->getNode());
    editors->addEditedNode("texture", second->getNode());
    editors->addEditedNode("script", second->getNode());
    editors->clearEditedNodes("script");
    EXPECT_EQ(editors->getEditedNodes().getLength(), 1);
    editors->removeNodeCallback(&NodeLog::record, &nodes);
    editors->clearEditedNodes("texture");
    const std::vector<std::string> expected = {"+first", "+second", "+second", "-second", "-first"};
    EXPECT_EQ(nodes.calls, expected);
    EXPECT_FALSE(editors->canLaunchEditor()) << "no genie";
}

}  // namespace
