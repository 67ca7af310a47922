// End to end: a box read from a world file, moved by a translate command
// through the command manager with the world grid as the snapping guide,
// is written back on the lattice.

#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapWorldGrid.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <testsupport/ScratchDir.h>

#include <cmath>

#include "../support/EditingTestSupport.h"

namespace {

// Loads a one-box world into a scene, moves the box with an executed command and checks the
// translation that reaches a second file. The grid takes part twice: as a scene tool, which gives
// it a view, and as the layout guide of the snap manager, which pairs it with the source
// describing the box. The command reaches the box through the motion manager's gesture callbacks
// and the listener, so the source, guide and callbacks must be in place before it executes.
// Reading the result back from disk covers the write as well as the motion.
class JwSnapGridWorldFileTest : public EditingTest {
protected:
    testsupport::ScratchDir dir{"snap-grid-world"};
};

TEST_F(JwSnapGridWorldFileTest, ATranslationSnapsTheBoxOntoTheLatticeInTheWrittenWorld) {
    JwScene* scene = makeCurrentScene();
    const std::string world =
        dir.write("world.wrl",
                  "#VRML V2.0 utf8\n"
                  "Transform { translation 0.3 0 0.3 children Shape { geometry Box {} } }\n");
    SoInput in;
    ASSERT_TRUE(in.openFile(world.c_str()));
    ZvFileContext context;
    SoNodeList nodes;
    ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
    ASSERT_EQ(1, nodes.getLength());
    auto* box = static_cast<ZvNode*>(nodes[0]);
    ASSERT_EQ(box, JwObject::objectify(box));
    scene->getSceneRoot()->addChild(box);
    // The box gets a second parent besides the scene root. Writing only the children keeps this
    // group out of the file, so the transform itself is the top node when the file is read back.
    auto* writer = new ZvGroup;
    writer->ref();
    writer->setWritingChildrenOnly(TRUE);
    writer->addChild(box);

    // Seen from above: 20 units over 200 pixels.
    auto* grid = new JwSnapWorldGrid;
    grid->ref();
    auto* camera = new SoOrthographicCamera;
    camera->ref();
    camera->position.setValue(0, 10, 0);
    // A camera looks down its own -Z, so a turn of -90 degrees about X points it down world -Y.
    // From y = 10, the ground at y = 0 lies 10 units away, between the near and far distances.
    camera->orientation.setValue(SbRotation(SbVec3f(1, 0, 0), -static_cast<float>(M_PI) / 2));
    camera->nearDistance = 1;
    camera->farDistance = 20;
    camera->height = 20;
    grid->setViewVolume(camera->getViewVolume(1.0f));
    grid->setViewportRegion(SbViewportRegion(200, 200));
    camera->unref();
    scene->addToolBefore(grid, FALSE);
    scene->addToolAfter(grid, FALSE);
    grid->setActivatedRenderState(TRUE);

    auto* source = new JwSnapSource;
    source->ref();
    auto* toBox = new SoPath(scene->getSceneRoot());
    // Index 0 holds because the box is expected to be the scene root's first child.
    toBox->append(0);
    source->pathToSource.setValue(toBox);
    source->snapUsage = JwSnapSource::TRANSLATE;
    // Runs after the path and usage are set, since the box is measured from the geometry under the
    // path.
    source->setupForSnapping(JwMotionGesture::WORLD);
    JwSnapManager* snaps = JwManagerManager::getSnapManager();
    ASSERT_NE(nullptr, snaps);
    snaps->setSnapSource(source);
    snaps->addLayoutGuide(grid);

    // The listener's path starts at the writer group, and appending child 0 makes the box its
    // tail, the node to be moved.
    JwMotionCBData listener(new SoPath(writer), JwMotionGesture::SELECTION);
    listener.getPathToNode()->append(0);
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    motion->addGestureStartCallback(JwMotionCBData::gestureStartCB, &listener);
    motion->addGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &listener);
    motion->addGestureEndCallback(JwMotionCBData::gestureEndCB, &listener);

    auto* command = new JwTranslateInPlaneCommand;
    command->ref();
    // The plane's normal is Y, so the motion lies in X and Z. The box would go from 0.3 to 0.95 on
    // both axes without snapping.
    command->plane.setValue(SbPlane(SbVec3f(0, 1, 0), 0.0f));
    command->amount.setValue(0.65f, 0.0f, 0.65f);
    command->whatToMove = JwMotionCommand::SELECTION;
    manager()->execute(command, TRUE);
    command->unref();

    // The listener lives on the stack, so its callbacks are removed with the same function and
    // data pairs before it goes out of scope.
    motion->removeGestureStartCallback(JwMotionCBData::gestureStartCB, &listener);
    motion->removeGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &listener);
    motion->removeGestureEndCallback(JwMotionCBData::gestureEndCB, &listener);
    snaps->removeLayoutGuide(grid);
    snaps->setSnapSource(nullptr);

    {
        // The inner scope ends the output before the same file is opened for reading.
        SoOutput out;
        ASSERT_TRUE(out.openFile(dir.file("moved.wrl").c_str()));
        ZvFileContext writeContext;
        ZvWriteAction(&writeContext, &out).apply(writer);
        out.closeFile();
    }
    SoInput back;
    ASSERT_TRUE(back.openFile(dir.file("moved.wrl").c_str()));
    ZvFileContext readContext;
    SoNodeList moved;
    ASSERT_TRUE(ZvDB::readAll(&back, &readContext, moved));
    ASSERT_EQ(1, moved.getLength());
    ASSERT_TRUE(moved[0]->isOfType(ZvTransform::getClassTypeId()));
    const SbVec3f t = static_cast<ZvTransform*>(moved[0])->translation.getValue();
    // Snapping has to add the last 0.05, from 0.95 to 1. The tolerance of 1e-4 is far smaller than
    // that gap, so an unsnapped move fails.
    EXPECT_TRUE(t.equals(SbVec3f(1, 0, 1), 1e-4f)) << t[0] << " " << t[1] << " " << t[2] << "\n"
                                                   << dir.read("moved.wrl");

    scene->removeToolBefore(grid);
    scene->removeToolAfter(grid);
    source->pathToSource.setValue(nullptr);
    source->unref();
    grid->unref();
    writer->unref();
}

}  // namespace
