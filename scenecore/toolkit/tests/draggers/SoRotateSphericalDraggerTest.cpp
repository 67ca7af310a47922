// The spherical rotate dragger owns its projector: replaced, restored and
// copied with the dragger.

#include "DragSimulator.h"

#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SoRotateSphericalDragger.h>

#include <gtest/gtest.h>

namespace {

// Replaces the projector of one spherical dragger with null, then with a tuned one, copies the
// dragger and resets the source, checking after each step which projector each dragger holds.
TEST(SoRotateSphericalDraggerTest, ProjectorIsOwnedRestoredAndCopied) {
    DragSimulator registers("Separator {}");
    auto* dragger = new SoRotateSphericalDragger;
    dragger->ref();
    dragger->setProjector(nullptr);
    const auto* restored = dynamic_cast<const SbSphereSectionProjector*>(dragger->getProjector());
    ASSERT_NE(restored, nullptr);
    // Null does not leave the dragger without a projector: a section projector with the factor
    // 0.85 takes its place.
    EXPECT_FLOAT_EQ(restored->getRadialFactor(), 0.85f);

    auto* mine = new SbSphereSectionProjector(0.5f, FALSE);
    mine->setRadialFactor(0.25f);
    // The dragger takes ownership here, so the test does not delete the projector.
    dragger->setProjector(mine);
    auto* copy = static_cast<SoRotateSphericalDragger*>(dragger->copy());
    copy->ref();
    const auto* copied = dynamic_cast<const SbSphereSectionProjector*>(copy->getProjector());
    ASSERT_NE(copied, nullptr);
    // The copy needs a projector of its own, equal in its settings; a shared one would go away
    // with the source's reset below.
    EXPECT_NE(copied, mine);
    EXPECT_FLOAT_EQ(copied->getRadialFactor(), 0.25f);

    // Replacing the source's projector leaves the copy's alone.
    dragger->setProjector(nullptr);
    EXPECT_FLOAT_EQ(copied->getRadialFactor(), 0.25f);
    copy->unref();
    dragger->unref();
}

}  // namespace
