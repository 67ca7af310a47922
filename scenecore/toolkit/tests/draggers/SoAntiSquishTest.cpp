// The anti-squish node's uniform scale, measured through traversals.

#include "DragSimulator.h"

#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoCallback.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoSeparator.h>

#include <gtest/gtest.h>

namespace {

class SoAntiSquishTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layer's classes are registered by the simulator.
        DragSimulator registers("Separator {}");
        root = new SoSeparator;
        root->ref();
        scale = new SoScale;
        // Uneven factors make the choices distinct: X gives 1, Y gives 2, Z gives 4, and the
        // average matches none of them.
        scale->scaleFactor.setValue(1.0f, 2.0f, 4.0f);
        root->addChild(scale);
        squish = new SoAntiSquish;
        root->addChild(squish);
    }
    void TearDown() override { root->unref(); }

    // The matrix from the root's space to the space after the anti-squish.
    SbMatrix matrixAfter() {
        // The path ends at the anti-squish node itself, so the matrix includes that node's own
        // effect along with the scale before it.
        SoPath* path = new SoPath(root);
        path->ref();
        path->append(squish);
        SoGetMatrixAction action(SbViewportRegion(100, 100));
        action.apply(path);
        path->unref();
        return action.getMatrix();
    }

    // The model matrix a traversal finds after the anti-squish.
    SbMatrix modelMatrixAfter() {
        SbMatrix seen;
        auto* probe = new SoCallback;
        probe->setCallback(
            [](void* data, SoAction* action) {
                // A callback node can be run by other kinds of action, so the matrix is read only
                // during the callback action applied below.
                if (action->isOfType(SoCallbackAction::getClassTypeId()))
                    *static_cast<SbMatrix*>(data) = SoModelMatrixElement::get(action->getState());
            },
            &seen);
        // Added last, so the traversal reaches it after the anti-squish. It is removed again
        // because it holds a pointer to a local variable, and so that the next call starts from
        // the same graph.
        root->addChild(probe);
        SoCallbackAction action;
        action.apply(root);
        root->removeChild(probe);
        return seen;
    }

    SoSeparator* root = nullptr;
    SoScale* scale = nullptr;
    SoAntiSquish* squish = nullptr;
};

TEST_F(SoAntiSquishTest, SizingPicksTheUniformScale) {
    struct Case {
        const char* name;
        int sizing;
        // The scale expected on all three axes. With factors 1, 2 and 4 the average is (1 + 2 + 4)
        // / 3 = 7 / 3.
        float expected;
    } cases[] = {
        {"X", SoAntiSquish::X, 1.0f},
        {"Y", SoAntiSquish::Y, 2.0f},
        {"Z", SoAntiSquish::Z, 4.0f},
        {"average", SoAntiSquish::AVERAGE_DIMENSION, 7.0f / 3.0f},
        {"biggest", SoAntiSquish::BIGGEST_DIMENSION, 4.0f},
        {"smallest", SoAntiSquish::SMALLEST_DIMENSION, 1.0f},
        {"out of range acts as average", 9, 7.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        squish->sizing.setValue(c.sizing);
        SbMatrix m = matrixAfter();
        // Three equal diagonal entries mean that the uneven scale has become uniform.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m[i][i], c.expected, 1e-4f);
        EXPECT_NEAR(m[0][1], 0.0f, 1e-5f);
    }
}

TEST_F(SoAntiSquishTest, WithoutRecalcAlwaysTheFirstResultStaysUntilRecalc) {
    // With this off, the node works out its matrix at the first traversal after recalc and then
    // keeps it.
    squish->recalcAlways = FALSE;
    squish->sizing = SoAntiSquish::BIGGEST_DIMENSION;
    squish->recalc();
    EXPECT_NEAR(modelMatrixAfter()[0][0], 4.0f, 1e-4f);
    // The x factor stays 1, so entry [0][0] shows the anti-squish's own share alone. It remains 4
    // while the old result is kept, and becomes 8, the new biggest factor, after the next recalc.
    scale->scaleFactor.setValue(1.0f, 1.0f, 8.0f);
    EXPECT_NEAR(modelMatrixAfter()[0][0], 4.0f, 1e-4f);
    squish->recalc();
    EXPECT_NEAR(modelMatrixAfter()[0][0], 8.0f, 1e-4f);
}

}  // namespace
