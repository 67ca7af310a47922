/*
 * Checks that a projector's copy keeps its own state and can be used and deleted through a base
 * class pointer.
 */
#include <scenecore/SbLineProjector.h>
#include <scenecore/SbPlaneProjector.h>

#include <gtest/gtest.h>

#include <memory>

#include "ValueTestSupport.h"

TEST(SbProjectorTest, CopiesAreIndependentAndDeletableThroughTheBase) {
    SbPlaneProjector p(SbPlane(SbVec3f(0, 0, 1), 1.0f));
    p.setViewVolume(standardOrtho());
    std::unique_ptr<SbProjector> c(p.copy());
    EXPECT_EQ(c->project(SbVec2f(0.2f, 0.4f)), p.project(SbVec2f(0.2f, 0.4f)));
    p.setPlane(SbPlane(SbVec3f(0, 0, 1), 2.0f));
    EXPECT_FLOAT_EQ(c->project(SbVec2f(0.2f, 0.4f))[2], 1.0f);

    // The copied temporary is gone after this statement, so the copy can't depend on it.
    std::unique_ptr<SbProjector> l(SbLineProjector().copy());
    l->setViewVolume(standardOrtho());
    EXPECT_TRUE(l->project(SbVec2f(0.5f, 0.75f)).equals(SbVec3f(0, 0.5f, 0), 1e-10f));
}
