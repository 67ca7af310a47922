// The preview pane in the shell: made by the view table, found by the
// document's preview controls, and following the document's page size into
// the status pane. No player is loaded here (the pane is never painted).

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxDocumentItems.h>
#include <app/KxPreviewDocView.h>
#include <app/KxViewTable.h>
#include <managers/KxDocPropertiesMgr.h>

#include <map>

namespace {

class KxPreviewDocViewTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        KxPreviewDocView::registerView();
        app.statusPane = [this](int pane, const std::string& text) { panes[pane] = text; };
    }
    void TearDown() override {
        KxViewTable::registerView(kxPreviewViewId, nullptr);
        kxDocumentItemSlots().previewOf = nullptr;
        app.statusPane = nullptr;
        ShellFixture::TearDown();
    }
    std::map<int, std::string> panes;
};

TEST_F(KxPreviewDocViewTest, TheViewTableMakesThePaneAndTheDocumentFindsIt) {
    KxDoc* doc = app.newDocument();
    ASSERT_NE(doc, nullptr);
    std::unique_ptr<plat::ui::Window> window = KxViewTable::makeView(kxPreviewViewId, *doc, 7);
    auto* view = dynamic_cast<KxPreviewDocView*>(window.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->id(), 7);
    EXPECT_EQ(kxDocumentItemSlots().previewOf(*doc), view);
    // No control yet: every action is refused and the state is none.
    EXPECT_FALSE(view->canDoAction(2));
    EXPECT_EQ(view->getState(), 0);

    view->userSize({500, 400});
    doc->getDocPropertiesMgr()->setDimensions(800, 600);
    EXPECT_EQ(view->getItemRect(), (plat::ui::Rect{50, 50, 450, 350}));
    EXPECT_EQ(panes[61450], "Preview: 50%");
    doc->getDocPropertiesMgr()->setDimensions(300, 200);
    EXPECT_EQ(panes[61450], "");

    window.reset();
    EXPECT_EQ(kxDocumentItemSlots().previewOf(*doc), nullptr);
    EXPECT_FALSE(doc->previewPageSize);
}

}  // namespace
