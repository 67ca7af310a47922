/*
 * Checks the stage framer inside real documents and their main views. The framer library is
 * installed before the base fixture opens a document, so that each main view gets a framer of its
 * own, and it is removed again after the views are gone. One test compares two documents; the
 * other moves the push pin's reference point along the camera's view and checks the radius it
 * takes.
 */
#include "ToolDocFixture.h"

#include <framework/KxMetaMgr.h>
#include <managers/KxMotionMgr.h>
#include <scenecore/SbVec3f.h>
#include <stageframer/KxPushPinDragger.h>
#include <stageframer/KxStageFramer.h>
#include <stageframer/KxTriSkewerDragger.h>

namespace {

// The program as it starts: the editor library installed before any view.
class KxStageFramerViewTest : public ToolDocFixture {
protected:
    void SetUp() override {
        kxInstallStageFramer();
        ToolDocFixture::SetUp();
    }
    // The slot is static and would carry over into later tests. It is cleared only after the base
    // class has closed the views.
    void TearDown() override {
        ToolDocFixture::TearDown();
        KxStageFramerServices::Slot::set(nullptr);
    }
    // Gives null both when the document has no main view and when the view's framer is of another
    // type.
    static KxStageFramer* framerOf(KxDoc* d) {
        KxMainView* view = KxMainView::of(d);
        return view != nullptr ? dynamic_cast<KxStageFramer*>(view->getStageFramer()) : nullptr;
    }
};

TEST_F(KxStageFramerViewTest, EachDocumentsMainViewKeepsAnEditorOfItsOwn) {
    KxStageFramer* first = framerOf(doc);
    ASSERT_NE(first, nullptr);
    auto* motion = dynamic_cast<KxMotionMgr*>(doc->getMetaMgr()->getMotionMgr());
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getTriSkewerDragger(), first->getTriSkewer());
    EXPECT_EQ(motion->getPushPinDragger(), first->getPushPin());

    KxDoc* second = newDocument();
    ASSERT_NE(second, nullptr);
    KxStageFramer* other = framerOf(second);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    // The second framer must work for the second document's manager and not for that of the first.
    EXPECT_EQ(other->getTriSkewer()->getMetaMgr(), second->getMetaMgr());
}

TEST_F(KxStageFramerViewTest, ThePinKeepsItsSizeOnScreen) {
    KxPushPinDragger* pin = framerOf(doc)->getPushPin();
    SbVec3f up, direction, origin, camera;
    float fieldOfView = 0;
    int basis = 0;
    viewer->getViewBasis(up, direction, origin, fieldOfView, basis);
    viewer->getCameraPosition(camera);
    direction.normalize();
    const float reference = (origin - camera).length();
    ASSERT_GT(reference, 0.0f);
    // A point as far along the view as the view's origin gets the pin's own size.
    const SbVec3f level = camera + direction * reference;
    pin->setRadius(level);
    EXPECT_NEAR(pin->getRadius(), KxPushPinDragger::kPinRadius, 1e-5f);
    // The radius grows in step with the distance along the view: twice the reference distance
    // gives twice the radius, which looks the same size in perspective.
    pin->setRadius(camera + direction * (2 * reference));
    EXPECT_NEAR(pin->getRadius(), 2 * KxPushPinDragger::kPinRadius, 1e-5f);
    // Behind the camera there is no size to keep.
    pin->setRadius(camera - direction);
    // The value is still the one from the call before, so a point behind the camera leaves the
    // radius as it was.
    EXPECT_NEAR(pin->getRadius(), 2 * KxPushPinDragger::kPinRadius, 1e-5f);
}

}  // namespace
