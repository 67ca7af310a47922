// The surround scale fits what follows it into the cube from -1 to 1.

#include "DragSimulator.h"

#include <scenecore/SbMatrix.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSurroundScale.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Puts a surround scale in front of a flat square inside a container and reads the node's matrix
// along a path that ends at it. The first reading is taken without a container and the second with
// one, so the same path shows both the identity and the fitted scale.
TEST(SoSurroundScaleTest, FitsTheContainersBoxAndKeepsAFlatAxisSmallButNotZero) {
    DragSimulator registers("Separator {}");
    auto* root = new SoSeparator;
    root->ref();
    auto* container = new SoSeparator;
    root->addChild(container);
    // What follows the node is what it surrounds.
    auto* surround = new SoSurroundScale;
    container->addChild(surround);
    auto* square = new SoCube;
    square->width = 2.0f;
    square->height = 2.0f;
    square->depth = 0.0f;
    container->addChild(square);
    SoPath* path = new SoPath(root);
    path->ref();
    path->append(container);
    path->append(surround);

    auto measure = [&] {
        SoGetMatrixAction action(SbViewportRegion(100, 100));
        action.apply(path);
        return action.getMatrix();
    };
    // No container: no transform.
    SbMatrix none = measure();
    EXPECT_EQ(none, SbMatrix::identity());

    // One step up the path from the surround scale is the separator that holds it and the square.
    surround->numNodesUpToContainer = 1;
    // The node is told to drop what it has worked out, so that the second reading measures the
    // container.
    surround->invalidate();
    SbMatrix m = measure();
    EXPECT_NEAR(m[0][0], 1.0f, 1e-5f);
    EXPECT_NEAR(m[1][1], 1.0f, 1e-5f);
    // The half sizes of the box are 1, 1 and 0. The flat axis gets a hundredth of their length,
    // sqrt(1 + 1 + 0) * 0.01, about 0.0141, because a scale of zero could not be inverted.
    EXPECT_NEAR(m[2][2], 0.01f * std::sqrt(2.0f), 1e-5f);
    path->unref();
    root->unref();
}

}  // namespace
