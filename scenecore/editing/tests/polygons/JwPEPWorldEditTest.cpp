/*
 * Takes a cube through a whole edit session and checks the outcome in the files it writes. The
 * cube is read, turned into a carrier node by JwObject::objectify, and that one carrier is put
 * under both the scene root and a writer group, so edits made in the scene appear in whatever is
 * written next. Points are selected on the JwPEPObject first, then the translate command reaches
 * it through a listener registered with the motion manager. Undoing both commands must bring back
 * the first written text exactly.
 */
#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwSelection.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvWriteAction.h>
#include <testsupport/ScratchDir.h>

#include "../support/EditingTestSupport.h"

#include <string>

namespace {

// A world file is read into the editable scene, its face set edited point
// by point from command text, written and read back.
class JwPEPWorldEditTest : public EditingTest {
protected:
    void TearDown() override {
        // Null when the test stopped before the group was made; otherwise this drops the reference
        // taken there, ahead of the base class teardown.
        if (writer != nullptr) writer->unref();
        EditingTest::TearDown();
    }
    // Saves the writer's current contents under the given name and returns the text. The file is
    // closed before it is read back, so that buffered output is not missed.
    std::string writeWorld(const std::string& name) {
        SoOutput out;
        EXPECT_TRUE(out.openFile(dir.file(name).c_str()));
        ZvFileContext context;
        ZvWriteAction(&context, &out).apply(writer);
        out.closeFile();
        return dir.read(name);
    }

    testsupport::ScratchDir dir{"pepworld"};
    ZvGroup* writer = nullptr;
};

TEST_F(JwPEPWorldEditTest, TopFaceRaisedAndMaterialRedThenUndone) {
    JwScene* scene = makeCurrentScene();
    const std::string worldPath = dir.write(
        "cube.wrl",
        "#VRML V2.0 utf8\n"
        "Shape {\n"
        "  appearance Appearance { material DEF M Material { diffuseColor 0.8 0.8 0.8 } }\n"
        "  geometry IndexedFaceSet {\n"
        "    coord Coordinate { point [-1 -1 -1, 1 -1 -1, 1 1 -1, -1 1 -1, -1 -1 1, 1 -1 1, 1 1 1,"
        " -1 1 1] }\n"
        "    coordIndex [0 3 2 1 -1 4 5 6 7 -1 0 1 5 4 -1 3 7 6 2 -1 0 4 7 3 -1 1 2 6 5 -1]\n"
        "  }\n"
        "}\n");
    SoInput in;
    ASSERT_TRUE(in.openFile(worldPath.c_str()));
    ZvFileContext context;
    SoNodeList nodes;
    ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
    ASSERT_EQ(nodes.getLength(), 1);
    ZvNode* carrier = JwObject::objectify(static_cast<ZvNode*>(nodes[0]));
    ASSERT_NE(carrier, nullptr);
    scene->getSceneRoot()->addChild(carrier);
    writer = new ZvGroup;
    writer->ref();
    // Keeps the group itself out of the file, which is why reading the result back yields a single
    // top node.
    writer->setWritingChildrenOnly(TRUE);
    writer->addChild(carrier);
    // Written after the conversion to an editable object but before any edit, so the comparison
    // after undo sees only what the edits changed.
    const std::string original = writeWorld("before.wrl");

    JwObject* found = carrier->getObject();
    ASSERT_TRUE(found != nullptr && found->isOfType(JwPEPObject::getClassTypeId()));
    auto* object = static_cast<JwPEPObject*>(found);
    auto* path = new SoPath(scene->getSceneRoot());
    // The local reference keeps the path alive until the selection has been made from it.
    path->ref();
    path->append(carrier);
    runInCommand([&] { scene->selectOnly(new JwSelection(path)); });
    path->unref();
    // The points, edges and polygons are built from the face set here, so this has to come before
    // getPoint.
    ASSERT_TRUE(object->buildPEPLists());
    object->setBeingEdited(TRUE);

    // The top face's four points, reached through their interface.
    for (int i : {2, 3, 6, 7}) {
        IJwPoint* point = nullptr;
        ASSERT_EQ(
            object->getPoint(i)->QueryInterface(IID_IJwPoint, reinterpret_cast<void**>(&point)),
            com::S_OK);
        int index = -1;
        point->getIndex(&index);
        EXPECT_EQ(index, i);
        // The interface pointer is cast back to the concrete point, and must be used before
        // Release gives up the reference QueryInterface handed out.
        object->setPointSelection(static_cast<PEPPoint*>(point), TRUE);
        point->Release();
    }
    // Polygon 3 7 6 2 is the only one with all its corners chosen. The side faces hold two of them
    // at most, for example 2 and 6 in 1 2 6 5.
    EXPECT_EQ(object->getNumSelectedPolys(), 1);

    // The object listens to gestures as the transform editor makes it.
    JwMotionCBData listener(new SoPath(writer), JwMotionGesture::SELECTION);
    // The path starts at the writer group; index 0 extends it to the carrier, the group's only
    // child.
    listener.getPathToNode()->append(0);
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    motion->addGestureStartCallback(JwMotionCBData::gestureStartCB, &listener);
    motion->addGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &listener);
    motion->addGestureEndCallback(JwMotionCBData::gestureEndCB, &listener);
    // Moves the selected points by 0.5 along +Y, from 1 to 1.5.
    EXPECT_EQ(manager()->execute("translateInLine -amount 0.5 -lineDirection 0 1 0"),
              JwCommand::UNDOABLE);
    // The listener is a local object whose address was registered, so it is taken off each
    // callback list before it goes out of scope.
    motion->removeGestureStartCallback(JwMotionCBData::gestureStartCB, &listener);
    motion->removeGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &listener);
    motion->removeGestureEndCallback(JwMotionCBData::gestureEndCB, &listener);
    // Finds the material by its DEF name M.
    EXPECT_EQ(manager()->execute("setFieldValue -nodePath M -fieldName diffuseColor -value "
                                 "\"1 0 0\""),
              JwCommand::UNDOABLE);
    writeWorld("after.wrl");

    SoInput back;
    ASSERT_TRUE(back.openFile(dir.file("after.wrl").c_str()));
    ZvFileContext backContext;
    SoNodeList read;
    ASSERT_TRUE(ZvDB::readAll(&back, &backContext, read));
    ASSERT_EQ(read.getLength(), 1);
    SoNode* shapeNode = read[0];
    // Follows first children down to the shape, since the carrier may wrap it in further groups.
    // Every node above the shape is taken to be a group.
    while (shapeNode != nullptr && !shapeNode->isOfType(ZvShape::getClassTypeId()))
        shapeNode = static_cast<ZvGroup*>(shapeNode)->getChild(0);
    ASSERT_NE(shapeNode, nullptr);
    auto* faces =
        static_cast<ZvIndexedFaceSet*>(static_cast<ZvShape*>(shapeNode)->geometry.getValue());
    const SoMFVec3f& points = static_cast<ZvCoordinate*>(faces->coord.getValue())->point;
    ASSERT_EQ(points.getNum(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Only the four selected indices may have moved; the bottom points must still be at -1.
        const bool top = i == 2 || i == 3 || i == 6 || i == 7;
        EXPECT_FLOAT_EQ(points[i][1], top ? 1.5f : -1.0f);
    }
    auto* material = static_cast<ZvMaterial*>(SoNode::getByName("M"));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->diffuseColor.getValue(), SbColor(1, 0, 0));

    // One step for each of the two commands that answered UNDOABLE, the colour first and then the
    // move.
    scene->getUndoBuffer()->undo(2);
    EXPECT_EQ(writeWorld("undone.wrl"), original);
    object->setBeingEdited(FALSE);
}

}  // namespace
