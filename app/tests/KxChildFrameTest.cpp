/*
 * Opens a real shell with one untitled document and checks how its child frame arranges the main,
 * preview and wiring panes. An inner splitter holds main and preview, and sits in an outer
 * splitter beside or above the wiring pane. Menu commands choose which views show and where they
 * go, and the tests read the result back from the splitters, the item states, saved files and the
 * window title. Panes are built from a program-wide view table when a frame is created, so a view
 * must be registered before the new document is opened and unregistered afterwards.
 */
#include "ShellFixture.h"

#include <app/KxChildFrame.h>
#include <app/KxDoc.h>
#include <app/KxDownloadMeter.h>
#include <app/KxMainFrame.h>
#include <app/KxMainView.h>
#include <app/KxShellApp.h>
#include <app/KxSplitterWnd.h>
#include <app/KxViewTable.h>
#include <platform/Registry.h>
#include <platformui/Controls.h>
#include <testsupport/ScratchDir.h>

#include <string>
#include <vector>

using namespace plat::ui;

namespace {

class KxChildFrameTest : public ShellFixture {
protected:
    // The registry is put in place before the shell is created, so the shell starts against this
    // empty one. The frame pointer is borrowed from the main frame and goes stale when its
    // document closes.
    void SetUp() override {
        ShellFixture::SetUp();
        plat::Registry::setInstance(&registry);
        shell = std::make_unique<KxShellApp>(app, std::vector<std::string>{}, dir.file("lock"));
        ASSERT_TRUE(shell->initInstance());
        frame = shell->getMainFrame()->getActiveChild();
        ASSERT_NE(frame, nullptr);
    }
    // Undoes SetUp in reverse: the shell goes first, so that it still has a registry while it
    // shuts down.
    void TearDown() override {
        shell.reset();
        plat::Registry::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    // Which of the four views' panes show: main, preview, wiring.
    std::string shown() {
        // Gives one letter for each view that shows and a dash for each that does not, so "-P-"
        // means preview alone. Main and preview also need the inner splitter itself to show, since
        // hiding it takes both away whatever their own state.
        SplitterGrid* inner = frame->getInnerSplitter();
        SplitterGrid* outer = frame->getOuterSplitter();
        // A pane squeezed to zero width counts as hidden even if it is still marked visible.
        auto on = [](Window* w) { return w && w->visible() && w->rect().width() > 0; };
        std::string out;
        out += on(inner) && on(inner->pane(0, 0)) ? "M" : "-";
        // The preview sits at (0, 1) when beside main and at (1, 0) when below it. The id tells
        // which: if (0, 1) does not hold 0xE901, the preview must be in the other cell.
        const bool preview = inner->pane(0, 1) && inner->pane(0, 1)->id() == 0xE901
                                 ? on(inner->pane(0, 1))
                                 : on(inner->pane(1, 0));
        out += on(inner) && preview ? "P" : "-";
        out += on(outer->pane(1, 0)) || on(outer->pane(0, 1)) ? "W" : "-";
        return out;
    }

    plat::Registry registry{""};
    testsupport::ScratchDir dir{"velora-frame"};
    std::unique_ptr<KxShellApp> shell;
    KxChildFrame* frame = nullptr;
};

TEST_F(KxChildFrameTest, ArrangementsShowTheirViewsAndCheckTheirItems) {
    EXPECT_EQ(shown(), "MPW");
    EXPECT_EQ(shell->commandState(16156).checked(), 1);
    struct Case {
        const char* name;
        int command;
        const char* views;
    };
    // The cases run in order on the same frame, and each starts from the layout the one before
    // left. The repeated "main only" shows that choosing an arrangement twice does not toggle it,
    // and the last case depends on the placement set just before it.
    const Case cases[] = {{"main only", 16159, "M--"},
                          {"main only again", 16159, "M--"},
                          {"preview only", 16160, "-P-"},
                          {"wiring only", 16167, "--W"},
                          {"all", 16156, "MPW"},
                          {"preview below, wiring beside", 16129, "MPW"},
                          {"preview only while below", 16160, "-P-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(shell->command(c.command));
        EXPECT_EQ(shown(), c.views);
        EXPECT_EQ(shell->commandState(c.command).checked(), 1);
    }
    // A placement command leaves all views shown.
    EXPECT_TRUE(shell->command(16131));
    EXPECT_EQ(frame->getViews(), KxChildFrame::allViews);
    EXPECT_EQ(shell->commandState(16156).checked(), 1);
    EXPECT_EQ(shown(), "MPW");
}

// The splitters hide the unused row and column, and the hidden panes answer
// to the ids just past the grid.
TEST_F(KxChildFrameTest, SplittersHideTheUnusedRowAndColumn) {
    KxSplitterWnd* outer = frame->getOuterSplitter();
    KxSplitterWnd* inner = frame->getInnerSplitter();
    // These ids are read in the starting layout, before any command has moved a pane.
    EXPECT_EQ(outer->cellId(0, 1), 0xE902);
    EXPECT_EQ(outer->cellId(1, 1), 0xE912);
    EXPECT_EQ(inner->cellId(1, 0), 0xE920);
    struct Case {
        const char* name;
        int command;
        int outerRow, outerColumn, innerRow, innerColumn;
    };
    // A value of -1 means that nothing is hidden in that direction. In the first row outer column
    // 1 and inner row 1 are hidden, which leaves the preview beside main and the wiring below.
    // "All again" gives different numbers from "all" because 16129 changed the placement in
    // between, and 16156 brings the views back without touching it.
    const Case cases[] = {{"all", 16156, -1, 1, 1, -1},
                          {"main only", 16159, 1, 1, 1, 1},
                          {"preview only", 16160, 1, 1, 1, 0},
                          {"wiring only", 16167, 0, 1, -1, -1},
                          {"preview below, wiring beside", 16129, 1, -1, -1, 1},
                          {"preview only while below", 16160, 1, 1, 0, 1},
                          {"all again", 16156, 1, -1, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(shell->command(c.command));
        EXPECT_EQ(outer->hiddenRow(), c.outerRow);
        EXPECT_EQ(outer->hiddenColumn(), c.outerColumn);
        EXPECT_EQ(inner->hiddenRow(), c.innerRow);
        EXPECT_EQ(inner->hiddenColumn(), c.innerColumn);
    }
}

TEST_F(KxChildFrameTest, EachPlacementKeepsItsOwnFractions) {
    frame->setInnerVerticalSplit(30);
    frame->setOuterHorizontalSplit(40);
    shell->command(16131);  // both below: its own starting fractions
    // The outer split is the telling value. The wiring is below in both placements, yet the 40 set
    // in the first one reads as 67 here, so the fraction belongs to the whole placement and not to
    // the splitter alone.
    EXPECT_EQ(frame->getInnerHorizontalSplit(), 50);
    EXPECT_EQ(frame->getOuterHorizontalSplit(), 67);
    frame->setInnerHorizontalSplit(20);
    shell->command(16130);  // back to preview beside, wiring below
    EXPECT_EQ(frame->getInnerVerticalSplit(), 30);
    EXPECT_EQ(frame->getOuterHorizontalSplit(), 40);
    shell->command(16131);
    EXPECT_EQ(frame->getInnerHorizontalSplit(), 20);
}

TEST_F(KxChildFrameTest, LayoutSurvivesSaveAndReopen) {
    struct Case {
        const char* name;
        int arrangement;
        bool previewBelow, wiringBelow;
    };
    // The rows cover the four arrangements and the four combinations of places. The arrangement
    // number also names the file, layout0.vlr to layout3.vlr, so each case saves to its own.
    const Case cases[] = {{"all, default places", 0, false, true},
                          {"main only", 1, true, false},
                          {"wiring only", 2, false, false},
                          {"preview only", 3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->setPreviewBelow(c.previewBelow);
        frame->setWiringBelow(c.wiringBelow);
        frame->setViews(c.arrangement);
        // The splits are set after the places because each placement keeps its own fractions. The
        // four values differ, so a mix-up between two of them on saving or loading would show.
        frame->setInnerVerticalSplit(31);
        frame->setInnerHorizontalSplit(42);
        frame->setOuterVerticalSplit(53);
        frame->setOuterHorizontalSplit(64);
        const std::string path =
            dir.file(std::string("layout") + char('0' + c.arrangement) + ".vlr");
        ASSERT_TRUE(frame->getDocument().onSaveDocument(path));
        shell->command(57602);
        ASSERT_NE(shell->getDocumentManager().openDocument(path), nullptr);
        // The reopened document has its own child frame, so the pointer is fetched again. The
        // checks below and the next case's setters work on that new frame.
        frame = shell->getMainFrame()->getActiveChild();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getViews(), c.arrangement);
        EXPECT_EQ(frame->isPreviewBelow(), c.previewBelow);
        EXPECT_EQ(frame->isWiringBelow(), c.wiringBelow);
        EXPECT_EQ(frame->getInnerVerticalSplit(), 31);
        EXPECT_EQ(frame->getInnerHorizontalSplit(), 42);
        EXPECT_EQ(frame->getOuterVerticalSplit(), 53);
        EXPECT_EQ(frame->getOuterHorizontalSplit(), 64);
    }
}

TEST_F(KxChildFrameTest, TitleCarriesWindowNumberAndZoom) {
    frame->getDocument().setZoomPercent(50);
    frame->setWindowNumber(2);
    // The number appears after a colon when it is not 0, and the zoom prints a decimal only where
    // it has one: 50 gives "50%" and 12.5 gives "12.5%".
    EXPECT_EQ(frame->frameTitle(), "Untitled:2 @ 50%");
    frame->getDocument().setZoomPercent(12.5f);
    frame->setWindowNumber(0);
    EXPECT_EQ(frame->frameTitle(), "Untitled @ 12.5%");
}

TEST_F(KxChildFrameTest, PanesComeFromTheViewTableOrStayEmpty) {
    // This frame was built in SetUp with no main view registered, so its cell holds a placeholder.
    EXPECT_NE(dynamic_cast<Placeholder*>(frame->getInnerSplitter()->pane(0, 0)), nullptr);
    int made = 0;
    KxViewTable::registerView(kxMainViewId, [&](KxDoc&, int paneId) {
        ++made;
        return std::make_unique<CanvasWindow>(paneId);
    });
    EXPECT_TRUE(shell->command(57600));
    KxChildFrame* second = shell->getMainFrame()->getActiveChild();
    // Registering a null maker removes the entry. The maker holds a reference to a local variable,
    // so it must not outlast this test in the shared table.
    KxViewTable::registerView(kxMainViewId, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_NE(dynamic_cast<CanvasWindow*>(second->getInnerSplitter()->pane(0, 0)), nullptr);
    EXPECT_EQ(second->getInnerSplitter()->pane(0, 0)->id(), 0xE900);
    EXPECT_FALSE(KxViewTable::hasView(kxMainViewId));
}

}  // namespace

namespace {

TEST_F(KxChildFrameTest, ActiveDocumentShowsItsViewerAndItsEstimateInPaneThree) {
    StatusBar& bar = shell->getMainFrame()->statusBar();
    ASSERT_EQ(bar.paneIndex(15089), 3);
    const std::string firstText = bar.panes()[3].text;
    EXPECT_FALSE(firstText.empty());

    // The view has to be in the table before the new document builds its panes. The entry can go
    // right afterwards, since the pane already exists.
    KxMainView::registerView();
    EXPECT_TRUE(shell->command(57600));
    KxViewTable::registerView(kxMainViewId, nullptr);
    KxChildFrame* second = shell->getMainFrame()->getActiveChild();
    ASSERT_NE(second, frame);
    auto* view = dynamic_cast<KxMainView*>(second->getInnerSplitter()->pane(0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(second->getDocument().getViewer(), &view->getViewer());
    EXPECT_EQ(view->id(), 0xE900);

    // Only the active document's meter writes the pane.
    KxDownloadMeter* meter = second->getDocument().getDownloadMeter();
    ASSERT_NE(meter, nullptr);
    // Opening the second document makes its meter active and the first one's inactive, so the two
    // never compete for pane 3.
    EXPECT_TRUE(meter->isActive());
    EXPECT_FALSE(frame->getDocument().getDownloadMeter()->isActive());
    EXPECT_FALSE(bar.panes()[3].text.empty());
}

}  // namespace
