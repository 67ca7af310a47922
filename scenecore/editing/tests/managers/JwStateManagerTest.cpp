/*
 * Takes plug-in states through a full round: an owner creates a state and adds fields, the manager
 * writes it to a scratch file, and the file is read back into a live state or after removal.
 * Further tests cover undo of a field change made in a command, and input that does not fit. The
 * tests find a state again by its id or by the node name made from it. Field callbacks write into
 * a vector local to the test, so they are removed before it goes.
 */
#include <scenecore/JwStateFieldUndo.h>
#include <scenecore/JwStateManager.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <testsupport/ScratchDir.h>

#include "../support/EditingTestSupport.h"

namespace {

using testsupport::ScratchDir;

class JwStateManagerTest : public EditingTest {
protected:
    static JwStateManager* states() { return JwManagerManager::getStateManager(); }

    // A state like an owner makes it: a persistent undoable flag and a
    // setting that is never stored.
    JwPluginState* makeBoxState() {
        SbString stored;
        // For a new state the version passed in comes back in stored; for one that reading a file
        // has built, it is the file's version, as StoredStateIsKeptForItsOwner shows.
        JwPluginState* state = states()->createPluginState("org.test.box2", "1.1", stored);
        EXPECT_EQ(stored, "1.1");
        state->beginAddingFields();
        SoField* isOn = state->addField("isOn", SoSFBool::getClassTypeId(), TRUE, TRUE);
        // The default goes in only when there is no stored value, otherwise it would overwrite
        // what a file had supplied.
        if (state->shouldSetDefaultValue(isOn)) static_cast<SoSFBool*>(isOn)->setValue(TRUE);
        state->addField("scratch", SoSFFloat::getClassTypeId(), FALSE, FALSE);
        state->endAddingFields();
        return state;
    }
    std::string writeStates(const ScratchDir& dir) {
        const std::string path = dir.file("states.wrl");
        SoOutput out;
        EXPECT_TRUE(out.openFile(path.c_str()));
        states()->write(&out);
        // Closed before the text is read back, so that buffered output is in the file.
        out.closeFile();
        return dir.read("states.wrl");
    }
    void readStates(const std::string& path) {
        SoInput in;
        ASSERT_TRUE(in.openFile(path.c_str()));
        states()->read(&in);
        in.closeFile();
    }
    static void changed(void* data, JwPluginState*, SoField* field) {
        static_cast<std::vector<SoField*>*>(data)->push_back(field);
    }
};

TEST_F(JwStateManagerTest, StatesGoThroughAFile) {
    ScratchDir dir;
    JwPluginState* state = makeBoxState();
    EXPECT_EQ(state->getName(), "org_test_box_");
    EXPECT_EQ(states()->getPluginState("org.test.box2"), state);
    const std::string text = writeStates(dir);
    EXPECT_NE(text.find("DEF org_test_box_ PluginState {"), std::string::npos) << text;
    EXPECT_NE(text.find("exposedField SFBool\tisOn\tTRUE"), std::string::npos) << text;
    EXPECT_NE(text.find("version\t\"1.1\""), std::string::npos) << text;
    EXPECT_EQ(text.find("scratch"), std::string::npos) << text;

    // Read back into the live state: one call back per stored field.
    static_cast<SoSFBool*>(state->getField("isOn"))->setValue(FALSE);
    // isOn was set to FALSE above, so TRUE afterwards must come from the file; registering after
    // that change keeps it out of the count. The two calls expected are for isOn and version.
    std::vector<SoField*> seen;
    state->addFieldChangedCallback(changed, &seen);
    readStates(dir.file("states.wrl"));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(static_cast<SoSFBool*>(state->getField("isOn"))->getValue());
    EXPECT_TRUE(state->fieldHadStoredValue(state->getField("isOn")));
    state->removeFieldChangedCallback(changed, &seen);
}

TEST_F(JwStateManagerTest, StoredStateIsKeptForItsOwner) {
    ScratchDir dir;
    makeBoxState();
    writeStates(dir);
    // With the live state gone, reading has to build a state of its own for the name in the file.
    states()->removePluginState("org.test.box2");
    EXPECT_EQ(states()->getPluginState("org.test.box2"), nullptr);

    readStates(dir.file("states.wrl"));
    JwPluginState* restored = states()->getPluginState("org.test.box2");
    ASSERT_NE(restored, nullptr);
    SbString stored;
    // The owner gets the state that reading built, not a second one. stored carries the file's 1.1
    // while the version field moves on to 1.2, so an owner can tell which version wrote the
    // values.
    EXPECT_EQ(states()->createPluginState("org.test.box2", "1.2", stored), restored);
    EXPECT_EQ(stored, "1.1");
    EXPECT_EQ(restored->version.getValue(), "1.2");
    // The stored value stands; the never-stored field takes the default.
    restored->beginAddingFields();
    SoField* isOn = restored->addField("isOn", SoSFBool::getClassTypeId(), TRUE, TRUE);
    SoField* scratch = restored->addField("scratch", SoSFFloat::getClassTypeId(), FALSE, FALSE);
    restored->endAddingFields();
    EXPECT_FALSE(restored->shouldSetDefaultValue(isOn));
    EXPECT_TRUE(restored->shouldSetDefaultValue(scratch));
}

TEST_F(JwStateManagerTest, AutoUndoableChangeSavesOneItem) {
    makeCurrentScene();
    JwPluginState* state = makeBoxState();
    auto* isOn = static_cast<SoSFBool*>(state->getField("isOn"));
    auto* scratch = static_cast<SoSFFloat*>(state->getField("scratch"));
    std::vector<SoField*> seen;
    state->addFieldChangedCallback(changed, &seen);

    auto* command = new TestCommand;
    command->ref();
    command->run = [&](TestCommand*) {
        isOn->setValue(FALSE);
        scratch->setValue(2.0f);
        return JwCommand::UNDOABLE_CLEAN;
    };
    manager()->execute(command, TRUE);
    // Both fields change but one item is saved, as scratch was added without being undoable. The
    // callbacks still report both, in the order they were set.
    ASSERT_EQ(command->getNumUndoItems(), 1);
    JwUndoItem* item = command->getUndoItem(0);
    EXPECT_TRUE(item->isOfType(JwStateFieldUndo::getClassTypeId()));
    EXPECT_EQ(item->getWeight(), 168);
    EXPECT_EQ(seen, (std::vector<SoField*>{isOn, scratch}));

    JwManagerManager::getSceneManager();
    JwScene* scene = JwManagerManager::getSceneManager()->getCurrentScene();
    scene->getUndoBuffer()->undo(1);
    EXPECT_TRUE(isOn->getValue());
    EXPECT_EQ(seen.size(), 3u);
    state->removeFieldChangedCallback(changed, &seen);
    command->unref();
}

TEST_F(JwStateManagerTest, StoredValueOfAnotherTypeIsRefused) {
    ScratchDir dir;
    JwPluginState* state = makeBoxState();
    // isOn is a live SFBool but is stored here as SFInt32, and extra is a field the state does not
    // have yet.
    const std::string path = dir.write("edited.wrl",
                                       "#VRML V2.0 utf8\n"
                                       "DEF org_test_box_ PluginState {\n"
                                       "  exposedField SFInt32 isOn 123456\n"
                                       "  exposedField SFFloat extra 2.5\n"
                                       "  version \"1.1\"\n"
                                       "}\n");
    readStates(path);
    EXPECT_TRUE(static_cast<SoSFBool*>(state->getField("isOn"))->getValue());
    EXPECT_TRUE(log.contains("Plug-in state 'org_test_box_': stored field 'isOn' is SFInt32"));
    EXPECT_EQ(log.messages.back().severity, JwCommandManager::WARNING);
    // The other fields are still taken.
    ASSERT_NE(state->getField("extra"), nullptr);
    // Reading added extra to the live state with the type given in the file.
    EXPECT_EQ(static_cast<SoSFFloat*>(state->getField("extra"))->getValue(), 2.5f);

    log.messages.clear();
    const std::string other = dir.write("other.wrl", "#VRML V2.0 utf8\nTransform {}\n");
    readStates(other);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].severity, JwCommandManager::ERROR);
}

TEST_F(JwStateManagerTest, NodeNamesReplaceWhatCannotStartAName) {
    EXPECT_EQ(JwStateManager::nodeNameOf("org.nimbra.world.scene"), "org_nimbra_world_scene");
    // Dots and digits become underscores, not just at the start, and an underscore stays: a1.b2_c
    // gives a__b__c. Different ids can therefore share a node name.
    EXPECT_EQ(JwStateManager::nodeNameOf("a1.b2_c"), "a__b__c");
}

}  // namespace
