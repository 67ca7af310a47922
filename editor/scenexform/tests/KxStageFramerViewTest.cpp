#include "ToolDocFixture.h"

#include <framework/KxMetaMgr.h>
#include <managers/KxMotionMgr.h>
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
    void TearDown() override {
        ToolDocFixture::TearDown();
        KxStageFramerServices::Slot::set(nullptr);
    }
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
    EXPECT_EQ(other->getTriSkewer()->getMetaMgr(), second->getMetaMgr());
}

}  // namespace
