/*
 * Checks editor nodes by building small scenes in code and running actions over them, then reading
 * back a bounding box, written text or recorded GL calls. The frame is also asked directly for its
 * screen rectangle, and registered classes are looked up by name. A scene root is referenced by
 * its test and released at the end, which lets go of the nodes below it. The viewport index and
 * the search flag are global, so tests that change them put them back.
 */
#include <scenecore/JwDragger.h>
#include <scenecore/JwFrame.h>
#include <scenecore/JwProscenium.h>
#include <scenecore/JwViewportSwitch.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoTransformation.h>

#include <iterator>
#include <vector>

#include "../support/EditingTestSupport.h"
#include "NodeTestSupport.h"
#include "RenderTestSupport.h"
#include "ViewportIndexGuard.h"

namespace {

using JwEditorNodesTest = EditingTest;

// The cube comes back unreferenced; the parent it is added to keeps it. Its width tells the test
// which child was measured.
SoCube* cubeOfWidth(float width) {
    auto* cube = new SoCube;
    cube->width = width;
    return cube;
}

TEST_F(JwEditorNodesTest, ViewportSwitchShowsTheCurrentViewportsChildAndWritesAll) {
    ViewportIndexGuard guard;
    auto* root = new SoSeparator;
    root->ref();
    auto* vpSwitch = new JwViewportSwitch(3);
    for (float w : {2.0f, 4.0f, 6.0f}) vpSwitch->addChild(cubeOfWidth(w));
    root->addChild(vpSwitch);
    struct Case {
        long viewport;
        float width;  // 0: nothing drawn
    };
    for (const Case& c : {Case{0, 2.0f}, Case{2, 6.0f}, Case{3, 0.0f}, Case{-1, 0.0f}}) {
        SCOPED_TRACE(c.viewport);
        // Set before the action runs, as the switch picks its child by this index. Index 3 is one
        // past the last of three children and -1 is before the first; both show nothing.
        ZvDB::setCurrentViewportIndex(c.viewport);
        SoGetBoundingBoxAction measure(SbViewportRegion(100, 100));
        measure.apply(root);
        const SbBox3f box = measure.getBoundingBox();
        if (c.width == 0.0f) {
            EXPECT_TRUE(box.isEmpty());
        } else {
            ASSERT_FALSE(box.isEmpty());
            EXPECT_FLOAT_EQ(box.getMax()[0] - box.getMin()[0], c.width);
        }
    }
    // Traversal shows no child at index 3, so finding the three widths proves that writing ignores
    // the index.
    ZvDB::setCurrentViewportIndex(3);
    const std::string text = writeScene(root);
    EXPECT_NE(text.find("JwViewportSwitch"), std::string::npos) << text;
    for (const char* w : {"width\t2", "width\t4", "width\t6"})
        EXPECT_NE(text.find(w), std::string::npos) << text;
    // A static flag shared by the whole process, hence the reset below.
    SoSearchAction::duringSearchAll = TRUE;
    auto* empty = new JwViewportSwitch;
    empty->ref();
    EXPECT_TRUE(empty->affectsState()) << "searching all, even without children";
    empty->unref();
    SoSearchAction::duringSearchAll = FALSE;
    root->unref();
}

TEST_F(JwEditorNodesTest, FrameReportsThePaddedScreenRectangle) {
    auto* root = new SoSeparator;
    root->ref();
    auto* point = new SoCube;
    point->width = 0;
    point->height = 0;
    point->depth = 0;
    root->addChild(point);
    auto* path = new SoPath(root);
    path->ref();
    path->append(point);

    auto* frame = new JwFrame;
    frame->ref();
    SbViewVolume volume;
    // The volume spans 2 units each way over 200 x 100 pixels, so the origin falls on pixel (100,
    // 50); a padding of 5 gives 95 to 105 and 45 to 55.
    volume.ortho(-1, 1, -1, 1, 1, 10);
    volume.translateCamera(SbVec3f(0, 0, 5));
    const SbViewportRegion region(200, 100);
    SbBox3f box;
    EXPECT_FALSE(frame->getScreenBounds(volume, region, box)) << "no path, nothing to frame";
    frame->setPadding(5);
    frame->setBoundingBoxPath(path);
    ASSERT_TRUE(frame->getScreenBounds(volume, region, box));
    EXPECT_NEAR(box.getMin()[0], 95.0f, 1e-3f);
    EXPECT_NEAR(box.getMax()[0], 105.0f, 1e-3f);
    EXPECT_NEAR(box.getMin()[1], 45.0f, 1e-3f);
    EXPECT_NEAR(box.getMax()[1], 55.0f, 1e-3f);

    // A corner behind the eye goes to the viewport edge on its side.
    SbViewVolume perspective;
    perspective.perspective(1.0f, 2.0f, 1.0f, 10.0f);
    point->width = 2;
    point->depth = 40;  // reaches z = 20, behind the eye at z = 5
    perspective.translateCamera(SbVec3f(0, 0, 5));
    frame->setPadding(0);
    // The corners at z = 20 lie behind the eye, where a plain perspective divide would mirror them
    // to the wrong side. Here x = -1 goes to 0 and x = 1 to 200, the full width of the region.
    ASSERT_TRUE(frame->getScreenBounds(perspective, region, box));
    EXPECT_FLOAT_EQ(box.getMin()[0], 0.0f);
    EXPECT_FLOAT_EQ(box.getMax()[0], 200.0f);
    frame->unref();
    path->unref();
    root->unref();
}

TEST_F(JwEditorNodesTest, FrameAndProsceniumDrawInFrontAndRestoreDepthState) {
    Recording recording;
    // These values differ from GL's defaults, GL_LESS and 0 to 1, so a restore cannot be mistaken
    // for a reset.
    recording.recorder.setValue(GL_DEPTH_FUNC, {GL_LEQUAL});
    recording.recorder.setValue(GL_DEPTH_RANGE, {0.25, 0.75});
    auto* root = new SoSeparator;
    root->ref();
    auto* camera = new SoOrthographicCamera;
    camera->position.setValue(0, 0, 5);
    root->addChild(camera);
    auto* proscenium = new JwProscenium;
    auto* cube = new SoCube;
    proscenium->addChild(cube);
    root->addChild(proscenium);
    auto* frame = new JwFrame;
    root->addChild(frame);
    frame->setDrawingFlag(TRUE);  // no path yet: draws nothing
    SoGLRenderAction render(SbViewportRegion(100, 100));
    render.apply(root);
    EXPECT_EQ(recording.count("glBegin(GL_LINE_STRIP)"), 0u);
    auto* path = new SoPath(root);
    path->ref();
    path->append(proscenium);
    path->append(cube);
    frame->setBoundingBoxPath(path);
    // The frame holds its own reference to the path by now, so the test can drop its one.
    path->unref();
    frame->setDrawingFlag(FALSE);
    render.apply(root);
    EXPECT_EQ(recording.count("glBegin(GL_LINE_STRIP)"), 0u);
    frame->setDrawingFlag(TRUE);
    render.apply(root);
    EXPECT_EQ(recording.count("glBegin(GL_LINE_STRIP)"), 1u);
    // Empties the recording; with the frame switched off next, the depth calls examined below come
    // from drawing the proscenium.
    recording.take();
    frame->setDrawingFlag(FALSE);
    render.apply(root);
    const std::vector<std::string> lines = recording.take();
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const size_t front = text.find("glDepthFunc(GL_ALWAYS)");
    ASSERT_NE(front, std::string::npos) << text;
    EXPECT_NE(text.find("glDepthRange(0, 0.0001)"), std::string::npos) << text;
    // Searching from front onwards makes sure that the restoring calls come after the switch to
    // GL_ALWAYS, not from earlier setup.
    const size_t restored = text.find("glDepthFunc(GL_LEQUAL)", front);
    EXPECT_NE(restored, std::string::npos) << "depth function restored";
    EXPECT_NE(text.find("glDepthRange(0.25, 0.75)", front), std::string::npos) << text;
    frame->setBoundingBoxPath(nullptr);  // the path holds the root that holds the frame
    root->unref();
}

TEST_F(JwEditorNodesTest, ClassRowsTakeConsecutiveIndicesUnderTheirParents) {
    struct Row {
        const char* name;
        SoType parent;
    };
    const Row auxiliary[] = {{"JwBitmap", SoNode::getClassTypeId()},
                             {"JwFrame", SoNode::getClassTypeId()},
                             {"JwProscenium", SoSeparator::getClassTypeId()},
                             {"JwMinSizeMaxSize", SoTransformation::getClassTypeId()},
                             {"JwSurroundScale", SoSurroundScale::getClassTypeId()},
                             {"JwViewportSwitch", SoGroup::getClassTypeId()}};
    const Row draggers[] = {{"JwDragger", SoDragger::getClassTypeId()},
                            {"JwQuolmDragger", JwDragger::getClassTypeId()}};
    for (const auto& group : {std::vector<Row>(std::begin(auxiliary), std::end(auxiliary)),
                              std::vector<Row>(std::begin(draggers), std::end(draggers))}) {
        // The first row's index is the base, so the test fixes the order and not the absolute
        // numbers: JwViewportSwitch, sixth in its group, must be at first + 5. The lookups by type
        // and by name have to agree.
        const int first = SoNode::getActionMethodIndex(SoType::fromName(group[0].name));
        for (size_t i = 0; i < group.size(); ++i) {
            SCOPED_TRACE(group[i].name);
            const SoType type = SoType::fromName(group[i].name);
            ASSERT_FALSE(type.isBad());
            EXPECT_EQ(type.getParent(), group[i].parent);
            EXPECT_EQ(SoNode::getActionMethodIndex(type), first + static_cast<int>(i));
            EXPECT_EQ(ZvDB::getNodeRowIndex(group[i].name), first + static_cast<int>(i));
        }
    }
}

}  // namespace
