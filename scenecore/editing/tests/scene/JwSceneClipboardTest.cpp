#include <scenecore/JwBoxObject.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvFileContext.h>

#include <cmath>
#include <functional>
#include <string>

#include "../support/EditingTestSupport.h"

namespace {

class JwSceneClipboardTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
    }
    void addWorld(const std::string& text) {
        const std::string world = "#VRML V2.0 utf8\n" + text;
        SoInput in;
        in.setBuffer(world.data(), world.size());
        SoNodeList nodes;
        ASSERT_TRUE(ZvDB::readAll(&in, scene->getFileContext(), nodes));
        scene->addObjects(nodes, JwScene::ADD_WITHOUT_UNDO);
    }
    static bool nearlyEqual(const SbMatrix& a, const SbMatrix& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::abs(a[r][c] - b[r][c]) > 1e-4f) return false;
        return true;
    }

    JwScene* scene = nullptr;
};

TEST_F(JwSceneClipboardTest, ExtractedObjectUnderTwoScaledGroupsKeepsItsWorldMatrix) {
    addWorld(
        "Transform { scale 2 2 2 children Transform { translation 1 0 0 scale 3 3 3 children\n"
        "  Transform { translation 1 0 0 children Shape { geometry Box {} } } } }\n");
    SoPathList paths;
    scene->findObjectPaths(JwBoxObject::getClassTypeId(), paths);
    ASSERT_EQ(paths.getLength(), 1);
    SoPath* path = paths[0];
    const SbMatrix world = scene->getMatrix(path);
    ZvNode* node = static_cast<ZvNode*>(path->getNode(path->getFullLength() - 1));
    const SbMatrix own = scene->getMatrix(node);

    JwObject* extracted = nullptr;
    runInCommand([&] { extracted = scene->extractObjectFromPath(path); });
    ASSERT_NE(extracted, nullptr);
    EXPECT_EQ(extracted, node->getObject());
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(node), world)) << "alone it stands where it stood";

    scene->getUndoBuffer()->undo(1);
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(node), own));
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(path), world));

    // A top-level object has nothing above it to bake in.
    SoPath* top = scene->getPathToTopLevelObject(0);
    top->ref();
    const SbMatrix topOwn = scene->getMatrix(top);
    scene->extractObjectFromPath(top);
    EXPECT_TRUE(scene->getMatrix(top) == topOwn);
    top->unref();
}

TEST_F(JwSceneClipboardTest, ClonesShowTheReplacementUntilUndone) {
    addWorld(
        "DEF T1 Transform { translation 1 0 0 children DEF S Shape { geometry Box {} } }\n"
        "Transform { children USE S }\n"
        "Transform { translation 5 0 0 children Shape { geometry Box {} } }\n");
    JwObjectList clones;
    scene->findObjects(JwCloneObject::getClassTypeId(), clones);
    ASSERT_EQ(clones.getLength(), 2);
    JwTangibleObject* former = static_cast<JwCloneObject*>(clones[0])->getClonedObject();
    auto* replacement =
        static_cast<JwTangibleObject*>(scene->getSceneRoot()->getChild(2)->getObject());
    ASSERT_NE(former, nullptr);

    runInCommand([&] { scene->replaceAllClones(former, replacement); });
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<JwCloneObject*>(clones[i])->getClonedObject(), replacement) << i;
    scene->getUndoBuffer()->undo(1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<JwCloneObject*>(clones[i])->getClonedObject(), former) << i;
}
}  // namespace
