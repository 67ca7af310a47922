/*
 * Runs edits on small worlds and checks what ends up on disk as well as what the nodes hold in
 * memory. A test writes a world into the scratch directory, reads it back into nodes, gives the
 * top node its editing object and changes it, mostly inside a command so that the current scene's
 * undo buffer can take the change back. The inline tests go through openInline, which swaps a
 * closed object for an open one on the same wrapper node; the open object then tracks whether its
 * world is dirty and where it may be written. The scene has to be made current before commands
 * run, and the root read from the file is held by a reference until the test ends.
 */
#include <scenecore/JwBoxObject.h>
#include <scenecore/JwClosedInlineObject.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwOpenInlineObject.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <testsupport/HttpServer.h>
#include <testsupport/ScratchDir.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../support/EditingTestSupport.h"
#include "../support/WorldFileSupport.h"

namespace {

class JwObjectWorldTest : public EditingTest {
protected:
    // Takes a full path, where dir.read takes a name inside the scratch directory. Binary mode
    // keeps line ends as they are, so the text can be compared byte for byte with what the server
    // sent.
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The translation of the first top node of the world in the file.
    static SbVec3f translationInFile(const std::string& path) {
        ZvGroup* root = readWorldFile(path);
        EXPECT_NE(root, nullptr);
        // The odd value (-1, -1, -1) differs from both translations the test expects, so an empty
        // world fails the caller's comparison instead of being taken for a valid zero move.
        if (root == nullptr || root->getNumChildren() == 0) return SbVec3f(-1, -1, -1);
        ZvNode* top = root->getChild(0);
        EXPECT_TRUE(top->isOfType(ZvTransform::getClassTypeId()));
        // The value is copied out before the root is released, since that release can take the
        // transform with it.
        const SbVec3f t = static_cast<ZvTransform*>(top)->translation.getValue();
        root->unref();
        return t;
    }

    testsupport::ScratchDir dir{"editing-world"};
};

TEST_F(JwObjectWorldTest, LineMoveOfABoxIsWrittenAndUndoneInTheFile) {
    JwScene* scene = makeCurrentScene();
    const std::string source = dir.write(
        "world.wrl", "#VRML V2.0 utf8\nTransform { children Shape { geometry Box {} } }\n");
    ZvGroup* root = readWorldFile(source);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getNumChildren(), 1);
    ZvNode* top = root->getChild(0);
    // The root still holds this very node as child 0. Had objectify answered with a new wrapper,
    // the root would need replaceChild, as openInline does.
    ASSERT_EQ(JwObject::objectify(top), top) << "the Transform is the box's own wrapper";
    ASSERT_TRUE(top->getObject()->isOfType(JwBoxObject::getClassTypeId()));

    // The path runs from the root to child 0, so its tail is the Transform that the gesture has to
    // move.
    auto* path = new SoPath(root);
    path->append(0);
    JwMotionManager motion;
    JwMotionCBData data(path, JwMotionGesture::SELECTION);
    motion.addGestureStartCallback(JwMotionCBData::gestureStartCB, &data);
    motion.addGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &data);
    motion.addGestureEndCallback(JwMotionCBData::gestureEndCB, &data);
    auto* command = new TestCommand;
    command->ref();
    // The order matters: the start callback sees the gesture before any motion, the amount is set
    // next, and middle applies it. An amount of 2 along the unit x direction gives the translation
    // (2, 0, 0) expected below.
    command->run = [&](TestCommand*) {
        JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                         SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
        motion.performGestureStart(&gesture);
        gesture.setMotionAmount(2.0f);
        motion.performGestureMiddle(&gesture);
        motion.performGestureEnd(&gesture);
        return JwCommand::UNDOABLE;
    };
    ASSERT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);

    const std::string moved = dir.file("moved.wrl");
    ASSERT_TRUE(writeWorldFile(root, moved));
    EXPECT_TRUE(translationInFile(moved).equals(SbVec3f(2, 0, 0), 1e-5f)) << dir.read("moved.wrl");

    scene->getUndoBuffer()->undo(1);
    const std::string undone = dir.file("undone.wrl");
    ASSERT_TRUE(writeWorldFile(root, undone));
    EXPECT_TRUE(translationInFile(undone) == SbVec3f(0, 0, 0)) << dir.read("undone.wrl");
    // Undo has to bring back the unset state of the field and not just a zero value, so the word
    // itself must be gone from the file.
    EXPECT_EQ(dir.read("undone.wrl").find("translation"), std::string::npos);
    command->unref();
    root->unref();
}

// Adds the steps shared by the inline tests and keeps the root alive for the whole test, because
// the opened object belongs to a node below it.
class JwInlineObjectTest : public JwObjectWorldTest {
protected:
    // Reads the world, gives its Inline a closed inline object and opens it.
    JwOpenInlineObject* openInline(const std::string& world) {
        root = readWorldFile(world);
        if (root == nullptr || root->getNumChildren() != 1) return nullptr;
        ZvNode* wrapper = JwObject::objectify(root->getChild(0));
        if (wrapper == nullptr) return nullptr;
        // Objectify may answer with a new node around the Inline. Putting it in place of child 0
        // lets the root hold it; if it is the same node, the replacement changes nothing.
        root->replaceChild(0, wrapper);
        auto* closed = dynamic_cast<JwClosedInlineObject*>(wrapper->getObject());
        // A null answer covers every failed step, so callers assert on it once before they use the
        // object.
        if (closed == nullptr || !closed->canBeOpened(TRUE)) return nullptr;
        JwOpenInlineObject* opened = closed->open(0);
        // The wrapper node stays and only its object changes, so the closed pointer no longer
        // stands for what the wrapper carries.
        EXPECT_EQ(wrapper->getObject(), opened);
        return opened;
    }
    // The root is still null if a test fails before openInline has read a world, hence the check.
    // The nodes go before the base class tears down its own state.
    void TearDown() override {
        if (root != nullptr) root->unref();
        JwObjectWorldTest::TearDown();
    }

    ZvGroup* root = nullptr;
};

TEST_F(JwInlineObjectTest, EditedLocalInlineIsWrittenBackAndClean) {
    makeCurrentScene();
    const std::string part =
        dir.write("part.wrl", "#VRML V2.0 utf8\nShape { geometry Box { size 1 1 1 } }\n");
    const std::string world =
        dir.write("world.wrl", "#VRML V2.0 utf8\nInline { url \"part.wrl\" }\n");
    JwOpenInlineObject* opened = openInline(world);
    ASSERT_NE(opened, nullptr);
    // The relative url is resolved against the folder of world.wrl, which gives the full path of
    // part.wrl.
    EXPECT_EQ(opened->getFetchedFile(), SbString(part.c_str()));
    ASSERT_EQ(opened->getNumChildren(), 1);
    auto* box = dynamic_cast<JwBoxObject*>(opened->getChild(0));
    ASSERT_NE(box, nullptr);
    // The Inline shows the objects' wrappers, so they can be picked and moved.
    auto* shown = dynamic_cast<ZvGroup*>(opened->getInlineNode()->childField.getValue());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getNumChildren(), 1);
    EXPECT_EQ(shown->getChild(0), box->getNode());
    EXPECT_FALSE(opened->isDirty());
    // The file is written by hand, so even a rewrite with the same meaning would probably change
    // its layout. Equal text shows that writeData left it alone.
    const std::string original = dir.read("part.wrl");
    EXPECT_TRUE(opened->writeData()) << "a clean world needs no writing";
    EXPECT_EQ(dir.read("part.wrl"), original);

    auto* command = new TestCommand;
    command->ref();
    command->run = [&](TestCommand*) {
        // The undo item is made before the value changes, so that it can keep the old size 1 1 1
        // for the undo at the end.
        manager()->saveUndoItem(new JwFieldUndo(&box->getBox()->size, 0));
        box->getBox()->size.setValue(3, 3, 3);
        return JwCommand::UNDOABLE;
    };
    ASSERT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    EXPECT_TRUE(opened->isDirty());
    // Unsaved edits block closing; after writeData the same question is answered with yes.
    EXPECT_FALSE(opened->canBeClosed());

    EXPECT_TRUE(opened->writeData());
    EXPECT_FALSE(opened->isDirty());
    // Reading the file afresh gives separate nodes, so the size checked below comes from the disk
    // and not from the edited box.
    ZvGroup* written = readWorldFile(part);
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->getNumChildren(), 1) << dir.read("part.wrl");
    auto* shape = dynamic_cast<ZvShape*>(written->getChild(0));
    ASSERT_NE(shape, nullptr) << "the wrapper is written only when needed";
    auto* writtenBox = dynamic_cast<ZvBox*>(shape->geometry.getValue());
    ASSERT_NE(writtenBox, nullptr);
    EXPECT_TRUE(writtenBox->size.getValue() == SbVec3f(3, 3, 3));
    written->unref();
    EXPECT_TRUE(opened->canBeClosed());

    // The change undo makes is undo's own: no new dirty mark.
    JwManagerManager::getSceneManager()->getCurrentScene()->getUndoBuffer()->undo(1);
    EXPECT_TRUE(box->getBox()->size.getValue() == SbVec3f(1, 1, 1));
    EXPECT_FALSE(opened->isDirty());
    command->unref();
}

TEST_F(JwInlineObjectTest, DownloadedInlineIsNotWrittenBackAndStaysDirty) {
    makeCurrentScene();
    testsupport::HttpServer server;
    const std::string served = "#VRML V2.0 utf8\nShape { geometry Box {} }\n";
    server.route("/part.wrl", {.body = served});
    const std::string world = dir.write(
        "world.wrl", "#VRML V2.0 utf8\nInline { url \"" + server.url("/part.wrl") + "\" }\n");
    JwOpenInlineObject* opened = openInline(world);
    ASSERT_NE(opened, nullptr);
    const std::string download = opened->getFetchedFile().getString();
    ASSERT_FALSE(download.empty());
    // Marks the world dirty by hand, outside a command, so the second argument is FALSE here. The
    // test of undone dirty marks passes TRUE inside a command.
    opened->setDirty(TRUE, FALSE);

    EXPECT_FALSE(opened->writeData());
    EXPECT_TRUE(opened->isDirty()) << "the edits are not saved anywhere";
    EXPECT_EQ(fileText(download), served) << "the download is left alone";

    // With a file of the user's choice the world is saved there.
    const std::string chosen = dir.file("saved.wrl");
    // Choosing a file turns the refused write into an accepted one, yet the dirty mark stays
    // because the source of the Inline is still unchanged.
    opened->setWriteFile(chosen.c_str());
    EXPECT_TRUE(opened->writeData());
    EXPECT_NE(dir.read("saved.wrl").find("Box"), std::string::npos);
    EXPECT_TRUE(opened->isDirty()) << "only the world's own file makes it clean";
}

TEST_F(JwInlineObjectTest, DirtyStateIsUndoneAndCloseGoesBack) {
    JwScene* scene = makeCurrentScene();
    dir.write("part.wrl", "#VRML V2.0 utf8\nShape { geometry Box {} }\n");
    const std::string world =
        dir.write("world.wrl", "#VRML V2.0 utf8\nInline { url \"part.wrl\" }\n");
    JwOpenInlineObject* opened = openInline(world);
    ASSERT_NE(opened, nullptr);
    auto* command = new TestCommand;
    command->ref();
    command->run = [&](TestCommand*) {
        // The mark is the only change in this command, so the undo that follows can clear it only
        // if setDirty recorded an undo item of its own.
        opened->setDirty(TRUE, TRUE);
        return JwCommand::UNDOABLE;
    };
    ASSERT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    EXPECT_TRUE(opened->isDirty());
    scene->getUndoBuffer()->undo(1);
    EXPECT_FALSE(opened->isDirty());

    // The wrapper is fetched before closing, while the open object is still attached to it, and is
    // then used to check that the closed object took its place.
    ZvNode* wrapper = opened->getNode();
    JwClosedInlineObject* closed = opened->close(0);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(wrapper->getObject(), closed);
    EXPECT_FALSE(closed->containsDirtyInline());
    command->unref();
}

}  // namespace
