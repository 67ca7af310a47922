#include <scenecore/JwI18N.h>
#include <scenecore/JwImmigrantCommands.h>
#include <scenecore/JwSelection.h>
#include <scenecore/ZvTransform.h>

#include "../scene/SceneTestSupport.h"

#include <string>

namespace {

class JwImmigrantCommandsTest : public SceneTest {
protected:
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

TEST_F(JwImmigrantCommandsTest, WithoutAnImmigrantDraggerTheFirstStageFails) {
    auto* command = static_cast<JwCreateGeometryFromStringCommand*>(
        manager()->createCommand("createGeometryFromString -geometryString \"Group {}\""));
    ASSERT_NE(command, nullptr);
    command->ref();
    EXPECT_TRUE(command->isCancellable());
    EXPECT_EQ(manager()->execute(command, FALSE), JwCommand::FAILED);
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(root->getNumChildren(), 0);
    command->unref();
}

}  // namespace
