// Multiple copies: the children once per matrix, numbered by the switch element.

#include "NodeTestSupport.h"

#include <scenecore/SoMultipleCopy.h>

namespace {

class SoMultipleCopyTest : public NodeTest {};

}  // namespace

TEST_F(SoMultipleCopyTest, EachMatrixMakesACopy) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\nSeparator { MultipleCopy { matrix [ "
        "1 0 0 0 0 1 0 0 0 0 1 0 -3 0 0 1, 1 0 0 0 0 1 0 0 0 0 1 0 3 0 0 1 ] "
        "DEF C Callback {} Cube {} } }");
    ASSERT_NE(root, nullptr);
    VisitLog log(root, VisitLog::switchValue, SoGLRenderAction::getClassTypeId());
    renderRecorded(root);
    EXPECT_EQ(log.text(), "C:0 C:1");

    // The box is the union of both copies.
    SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
    action.apply(root);
    EXPECT_TRUE(NearVec(action.getBoundingBox().getMin(), SbVec3f(-4, -1, -1)));
    EXPECT_TRUE(NearVec(action.getBoundingBox().getMax(), SbVec3f(4, 1, 1)));

    // No matrices, no copies.
    findNode<SoMultipleCopy>(root)->matrix.setNum(0);
    log.visits.clear();
    renderRecorded(root);
    EXPECT_EQ(log.text(), "");
    root->unref();
}
