/*
 * Runs createGeometryFromString through the command manager and checks the scene, the selection,
 * the log and the undo buffer afterwards. Executed from text, the command installs its geometry at
 * once. Executed with FALSE as the second argument, it first shows the immigrant dragger and
 * changes view and dragger settings; it then installs when the dragger finishes, or gives up when
 * another command runs. Those settings sit in shared managers and static state, so the staged
 * fixture sets them up before each test and checks them with expectShown.
 */
#include <DragSimulator.h>

#include <scenecore/JwDragger.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwImmigrantCommands.h>
#include <scenecore/JwImmigrantDragger.h>
#include <scenecore/JwLightObject.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvTransform.h>

#include "../scene/SceneTestSupport.h"

#include <string>

namespace {

class JwImmigrantCommandsTest : public SceneTest {
protected:
    // Joins the logged texts with a newline after each, so a test can search for part of a message
    // without knowing which entry holds it.
    std::string messages() const {
        std::string all;
        for (const MessageLog::Message& m : log.messages) all += m.text + "\n";
        return all;
    }
};

TEST_F(JwImmigrantCommandsTest, GeometryFromTextIsInstalledMovedAndSelected) {
    const JwCommand::UndoStatus status = manager()->execute(
        "createGeometryFromString -geometryString \"DEF Crate Shape { geometry "
        "Box {} }\" -translation 1 2 3");
    EXPECT_EQ(status, JwCommand::UNDOABLE);
    ASSERT_EQ(root->getNumChildren(), 1);
    ASSERT_EQ(scene->getNumSelections(), 1);
    JwObject* object = scene->getMasterSelection()->getObject();
    ASSERT_NE(object, nullptr);
    // The selected object belongs to a transform placed around the Shape, and -translation lands
    // on that transform. Its type is tested first because static_cast does not check it.
    ZvNode* carrier = object->getNode();
    ASSERT_TRUE(carrier->isOfType(ZvTransform::getClassTypeId()));
    EXPECT_EQ(static_cast<ZvTransform*>(carrier)->translation.getValue(), SbVec3f(1, 2, 3));
    // The undo name and the message carry the node's name.
    const JwCommand* last = manager()->getLastCommand();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(JwCommandManager::toUtf8(last->getUndoName()), "Create Crate");
    EXPECT_NE(messages().find("Created Crate."), std::string::npos);
    // One undo step takes it out again.
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(root->getNumChildren(), 0);
}

TEST_F(JwImmigrantCommandsTest, RefusedArgumentsAndUnreadableText) {
    struct Row {
        const char* arguments;
        const char* message;
    };
    const Row rows[] = {
        {"-geometryString \"\"", "Invalid geometryString value"},
        {"-geometryString \"Group {}\" -scale 0 1 1", "Invalid scale value"},
        {"-geometryString \"Group {}\" -scale -1 1 1", "Invalid scale value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        // A message left by the row before could otherwise satisfy the search: the last two rows
        // expect the same text.
        log.messages.clear();
        const std::string text = std::string("createGeometryFromString ") + row.arguments;
        EXPECT_EQ(manager()->execute(text.c_str()), JwCommand::FAILED);
        EXPECT_NE(messages().find(row.message), std::string::npos) << messages();
        EXPECT_EQ(root->getNumChildren(), 0);
    }
    // Text that does not read installs nothing and reports no arrival.
    log.messages.clear();
    EXPECT_EQ(manager()->execute("createGeometryFromString -geometryString \"Shape { geometry\""),
              JwCommand::FAILED);
    EXPECT_EQ(root->getNumChildren(), 0);
    EXPECT_EQ(messages().find(JwI18N::getString(165)), std::string::npos);
}

// A dragger caught restarting its gesture after a modifier key.
class RestartingImmigrantDragger : public JwDragger {
public:
    RestartingImmigrantDragger() { duringGestureRestart = TRUE; }
};

class JwImmigrantStagesTest : public JwImmigrantCommandsTest {
protected:
    void SetUp() override {
        JwImmigrantCommandsTest::SetUp();
        views()->addView(&view);
        views()->setActiveView(&view);
        // Turned on beforehand so that expectShown can see both changes: off while the immigrant
        // dragger is shown, on again once the command has ended.
        motion()->setTovraplaneDraggerEnabled(TRUE);
    }
    void TearDown() override {
        // The view is a member of the fixture and still exists here; the manager has to let go of
        // it before the fixture is destroyed.
        views()->release();
        JwImmigrantCommandsTest::TearDown();
    }
    static JwViewManager* views() { return JwManagerManager::getViewManager(); }
    static JwMotionManager* motion() { return JwManagerManager::getMotionManager(); }
    // A command shown with the immigrant dragger, held by the caller.
    JwCreateGeometryFromStringCommand* showCrate(const std::string& more = "") {
        // The text in more follows the closing quote directly, so it has to begin with a blank, as
        // " -scale 2 2 2" does.
        auto* command = static_cast<JwCreateGeometryFromStringCommand*>(manager()->createCommand(
            ("createGeometryFromString -geometryString \"DEF Crate Shape { geometry Box {} }\"" +
             more)
                .c_str()));
        EXPECT_NE(command, nullptr);
        if (command == nullptr) return nullptr;
        // Referenced before it runs, so the command outlives its execution; the calling test has
        // to unref it.
        command->ref();
        // FALSE marks an execution that is not final: the dragger appears and nothing is installed
        // yet.
        EXPECT_EQ(manager()->execute(command, FALSE), JwCommand::UNDOABLE);
        return command;
    }
    // Whether the settings of the first stage are all in force.
    void expectShown(bool shown) {
        EXPECT_EQ(motion()->isImmigrantDraggerEnabled() != 0, shown);
        EXPECT_EQ(motion()->isTovraplaneDraggerEnabled() != 0, !shown);
        EXPECT_EQ(view.viewing != 0, !shown);
        EXPECT_EQ(JwDragger::isInConstructionAidMode() != 0, shown);
    }

    FixedTestView view;
};

TEST_F(JwImmigrantStagesTest, AnotherCommandCancelsThePlacementAndRestoresTheSettings) {
    JwCreateGeometryFromStringCommand* command = showCrate();
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isChecked());
    expectShown(true);
    EXPECT_EQ(root->getNumChildren(), 0) << "nothing is installed before the placement";

    // The Group is installed at once and has no use for the dragger, yet running this command ends
    // the pending placement of the crate.
    EXPECT_EQ(manager()->execute("createGeometryFromString -geometryString \"Group {}\""),
              JwCommand::UNDOABLE);
    EXPECT_FALSE(command->isChecked());
    expectShown(false);
    EXPECT_EQ(root->getNumChildren(), 1) << "only the second command installed";
    command->unref();
}

TEST_F(JwImmigrantStagesTest, TheDraggersFinishInstallsAtItsPlacementInOneUndoStep) {
    JwCreateGeometryFromStringCommand* command = showCrate(" -scale 2 2 2");
    ASSERT_NE(command, nullptr);
    // A finish while the gesture restarts is no placement.
    auto* restarting = new RestartingImmigrantDragger;
    restarting->ref();
    // The callback gets the command as its user data. The TRUE in duringGestureRestart makes it
    // leave the command pending, so the real finish below can still install.
    JwImmigrantCommand::draggerDoneCB(command, restarting);
    restarting->unref();
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(root->getNumChildren(), 0);

    // A click on a slab facing the camera places the crate on it.
    JwImmigrantDragger* dragger = motion()->getImmigrantDragger();
    ASSERT_NE(dragger, nullptr);
    // A depth of 0.2 centred on the origin puts the front face at z = 0.1, which is both the point
    // aimed at below and the lower bound for moved[2].
    DragSimulator sim("Cube { width 4 height 4 depth 0.2 }");
    sim.getRoot()->addChild(dragger);
    const SbVec2s at = sim.pixelOf(SbVec3f(0, 0, 0.1f));
    sim.move(at);
    ASSERT_TRUE(sim.press(at));
    EXPECT_TRUE(sim.release(at));
    sim.getRoot()->removeChild(dragger);

    EXPECT_FALSE(command->isChecked());
    expectShown(false);
    ASSERT_EQ(root->getNumChildren(), 1);
    ASSERT_EQ(scene->getNumSelections(), 1);
    ZvNode* carrier = scene->getMasterSelection()->getObject()->getNode();
    ASSERT_TRUE(carrier->isOfType(ZvTransform::getClassTypeId()));
    // Where the dragger stood the crate: in front of the slab's face,
    // under the pointer.
    const SbVec3f moved = static_cast<ZvTransform*>(carrier)->translation.getValue();
    EXPECT_NEAR(moved[0], 0.0f, 0.05f);
    EXPECT_NEAR(moved[1], 0.0f, 0.05f);
    EXPECT_GT(moved[2], 0.1f);
    // The click did not scale (its placement is 1 1 1 only to rounding):
    // the scale given beforehand stays.
    EXPECT_EQ(command->scale.getValue(), SbVec3f(2, 2, 2));
    // The carrier's scale takes in the placement's near-unit scale, so it needs a tolerance, while
    // the command's own field is compared exactly.
    EXPECT_TRUE(
        static_cast<ZvTransform*>(carrier)->scale.getValue().equals(SbVec3f(2, 2, 2), 1e-5f));
    EXPECT_EQ(manager()->getLastCommand(), command);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(root->getNumChildren(), 0);
    command->unref();
}

TEST_F(JwImmigrantStagesTest, ANewLightShowsTheHiddenLightIcons) {
    JwLightObject::hideAllIcons();
    ASSERT_FALSE(JwLightObject::areIconsVisible());
    EXPECT_EQ(manager()->execute("createGeometryFromString -geometryString \"PointLight {}\""),
              JwCommand::UNDOABLE);
    EXPECT_TRUE(JwLightObject::areIconsVisible());
    // Icon visibility is static state shared between tests, so it is put back for those that
    // follow.
    JwLightObject::showAllIcons();
}

}  // namespace
