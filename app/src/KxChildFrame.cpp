/*
 * Arranges a document's main, preview and wiring views in two nested splitters. The outer one
 * holds the inner one and the wiring view; the inner one holds the main view and the preview. Both
 * are two by two grids with spare panes, so a view moves beside or below by swapping panes and
 * hiding a different row or column. A change of placement saves the bar positions, shows
 * everything, swaps, updates the flags, hides again and restores the bars, in that order. The
 * commands do nothing until onCreateClient has built the grids.
 */
#include <app/KxChildFrame.h>
#include <app/KxDoc.h>
#include <app/KxMainFrame.h>
#include <app/KxSplitterWnd.h>
#include <app/KxViewTable.h>
#include <framework/KxApp.h>
#include <managers/KxDocPropertiesMgr.h>
#include <platformui/Controls.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using plat::ui::CommandState;
using plat::ui::Rect;
using plat::ui::SplitterGrid;

namespace {
// Fraction to the percentage the project file stores, and back.
int kxChildPercent(float fraction) { return int(std::lround(fraction * 100.0f)); }
// Values outside 0 to 100 are clamped, so 130 becomes 1.0. Only whole percents survive a round
// trip: 0.654 is stored as 65 and comes back as 0.65.
float kxChildFraction(int percent) { return std::clamp(percent, 0, 100) * 0.01f; }
}  // namespace

KxChildFrame::KxChildFrame(KxDoc& doc, KxMainFrame* main) : document(doc), mainFrame(main) {
    // Inner and outer fraction per placement: preview beside or below, wiring
    // below or beside (see slot()).
    fractions = {{{0.65f, -1.0f}, {0.5f, 0.67f}, {0.5f, 0.67f}, {0.65f, 0.5f}}};
    if (mainFrame) mainFrame->addChildFrame(this);
    struct Arrangement {
        int command, views;
    };
    for (Arrangement a : {Arrangement{16159, mainOnly}, Arrangement{16160, previewOnly},
                          Arrangement{16167, wiringOnly}, Arrangement{16156, allViews}}) {
        // The loop variable is captured by value because the handlers run long after the loop has
        // ended.
        commandMap.on(a.command, [this, a] { arrange(a.views); });
        commandMap.onUpdate(a.command, [this, a](CommandState& s) { s.check(views == a.views); });
    }
    struct Placement {
        int command;
        bool preview, wiring;
    };
    for (Placement p : {Placement{16131, true, true}, Placement{16132, false, false},
                        Placement{16129, true, false}, Placement{16130, false, true}}) {
        commandMap.on(p.command, [this, p] { place(p.preview, p.wiring); });
        commandMap.onUpdate(p.command, [this, p](CommandState& s) {
            // The check ignores which views are showing, so a placement stays checked while a
            // single view fills the frame. Choosing it then brings all the views back.
            s.check(previewBelow == p.preview && wiringBelow == p.wiring);
        });
    }
}

KxChildFrame::~KxChildFrame() {
    // The document may already point to another frame, and that link must survive.
    if (document.getChildFrame() == this) document.setChildFrame(nullptr);
    if (mainFrame) mainFrame->removeChildFrame(this);
}

bool KxChildFrame::onCreateClient(Rect client) {
    if (client.width() <= 0 || client.height() <= 0) return false;
    setRect(client);
    auto outerGrid = std::make_unique<KxSplitterWnd>(SplitterGrid::paneId(0, 0), 2, 2);
    // The raw pointer is taken before the move, which leaves outerGrid empty; the child list then
    // owns the grid.
    outer = outerGrid.get();
    addChild(std::move(outerGrid));
    outer->setRect(Rect::xywh(0, 0, client.width(), client.height()));
    auto innerGrid = std::make_unique<KxSplitterWnd>(SplitterGrid::paneId(0, 0), 2, 2);
    inner = innerGrid.get();
    outer->setPane(0, 0, std::move(innerGrid));
    outer->setPane(1, 0,
                   KxViewTable::makeView(kxWiringViewId, document, SplitterGrid::paneId(1, 0)));
    // Placeholders fill the spare cells, so a later swap has a pane at both ends.
    outer->setPane(0, 1, std::make_unique<plat::ui::Placeholder>(SplitterGrid::paneId(0, 1)));
    outer->setPane(1, 1, std::make_unique<plat::ui::Placeholder>(SplitterGrid::paneId(1, 1)));
    inner->setPane(0, 0, KxViewTable::makeView(kxMainViewId, document, SplitterGrid::paneId(0, 0)));
    inner->setPane(0, 1,
                   KxViewTable::makeView(kxPreviewViewId, document, SplitterGrid::paneId(0, 1)));
    inner->setPane(1, 0, std::make_unique<plat::ui::Placeholder>(SplitterGrid::paneId(1, 0)));
    inner->setPane(1, 1, std::make_unique<plat::ui::Placeholder>(SplitterGrid::paneId(1, 1)));
    for (SplitterGrid* grid : {outer, inner}) {
        // Both bars start at half: a client area of 800 by 600 gives 300 for row 0 and 400 for
        // column 0.
        grid->setRowSize(0, client.height() / 2, 10);
        grid->setColumnSize(0, client.width() / 2, 10);
    }
    // A bar the user moves is kept for the current placement.
    for (KxSplitterWnd* grid : {outer, inner}) grid->setOwnerFrame([this] { saveFractions(); });
    // Main view and preview side by side, the wiring view below.
    outer->hideColumn(1);
    inner->hideRow(1);
    // Set only after the panes exist and the first sizes are in place; until then saveFractions
    // returns early, so a bar callback stores nothing.
    splittersReady = true;
    document.setChildFrame(this);
    onUpdateFrameTitle();
    return true;
}

void KxChildFrame::onSize(plat::ui::Size size) {
    if (!splittersReady) return;
    // The fractions are read before the resize and applied after it, so the split keeps its
    // proportion: 0.5 of 800 becomes 0.5 of 1200.
    saveFractions();
    outer->setRect(Rect::xywh(0, 0, size.width, size.height));
    restoreFractions();
}

// applyHiding only ever hides, so rows and columns from the previous layout must be shown again
// first.
void KxChildFrame::showAll() {
    outer->showHidden();
    inner->showHidden();
}

void KxChildFrame::applyHiding() {
    switch (views) {
        case mainOnly:
            outer->hideRowAndColumn(1, 1);
            inner->hideRowAndColumn(1, 1);
            break;
        case previewOnly:
            outer->hideRowAndColumn(1, 1);
            // The preview sits at (1, 0) when below and at (0, 1) when beside, so the opposite row
            // and column are hidden.
            inner->hideRowAndColumn(previewBelow ? 0 : 1, previewBelow ? 1 : 0);
            break;
        // The main view and preview disappear together, because the whole inner grid sits in the
        // outer pane (0, 0).
        case wiringOnly: outer->hideRowAndColumn(wiringBelow ? 0 : 1, wiringBelow ? 1 : 0); break;
        default:
            // The unused column or row of each splitter.
            previewBelow ? inner->hideColumn(1) : inner->hideRow(1);
            wiringBelow ? outer->hideColumn(1) : outer->hideRow(1);
            break;
    }
}

void KxChildFrame::saveFractions() {
    // With a single view showing, the bars no longer reflect the user's split, so only the full
    // arrangement is recorded.
    if (views != allViews || !splittersReady) return;
    auto& f = fractions[size_t(slot())];
    // A view placed below is divided off by rows and one placed beside by columns, which decides
    // the fraction to read.
    f[0] = previewBelow ? inner->rowFraction() : inner->columnFraction();
    f[1] = wiringBelow ? outer->rowFraction() : outer->columnFraction();
}

void KxChildFrame::restoreFractions() {
    if (views != allViews || !splittersReady) return;
    const auto& f = fractions[size_t(slot())];
    // A negative outer fraction, as in the first starting entry, means none has been stored yet,
    // so the outer bar stays where it is.
    if (f[1] >= 0) wiringBelow ? outer->setRowFraction(f[1]) : outer->setColumnFraction(f[1]);
    previewBelow ? inner->setRowFraction(f[0]) : inner->setColumnFraction(f[0]);
}

void KxChildFrame::arrange(int arrangement) {
    // The codes are tested as a range, so allViews must remain the lowest and previewOnly the
    // highest.
    if (!splittersReady || arrangement < allViews || arrangement > previewOnly) return;
    // Asking for all views again is not skipped: it puts the bars back to the stored fractions.
    if (arrangement == allViews) {
        views = allViews;
        showAll();
        applyHiding();
        restoreFractions();
        return;
    }
    if (arrangement == views) return;
    // Saving must come before views changes, since saveFractions records only while all views are
    // showing.
    saveFractions();
    showAll();
    views = arrangement;
    applyHiding();
}

// Unlike arrange, this leaves the bars alone when all views are already showing.
void KxChildFrame::setViews(int arrangement) {
    if (arrangement != views) arrange(arrangement);
}

void KxChildFrame::place(bool preview, bool wiring) {
    if (!splittersReady || (preview == previewBelow && wiring == wiringBelow && views == allViews))
        return;
    // The flags still name the old placement here, so its bars go into the old slot;
    // restoreFractions then reads the new one.
    saveFractions();
    showAll();
    // The preview trades places with a placeholder, and the same swap serves both directions.
    if (preview != previewBelow) inner->swapPanes(0, 1, 1, 0);
    if (wiring != wiringBelow) outer->swapPanes(1, 0, 0, 1);
    previewBelow = preview;
    wiringBelow = wiring;
    views = allViews;
    applyHiding();
    restoreFractions();
}

// Unlike place, this keeps the current arrangement and neither saves nor restores the bar
// fractions.
void KxChildFrame::setPreviewBelow(bool below) {
    if (below == previewBelow || !splittersReady) return;
    showAll();
    inner->swapPanes(0, 1, 1, 0);
    previewBelow = below;
    applyHiding();
}

void KxChildFrame::setWiringBelow(bool below) {
    if (below == wiringBelow || !splittersReady) return;
    showAll();
    outer->swapPanes(1, 0, 0, 1);
    wiringBelow = below;
    applyHiding();
}

int KxChildFrame::getInnerVerticalSplit() const {
    // A vertical split is a bar between columns, hence the column fraction. The getters return 0
    // before the grids exist.
    return inner ? kxChildPercent(inner->columnFraction()) : 0;
}
int KxChildFrame::getInnerHorizontalSplit() const {
    return inner ? kxChildPercent(inner->rowFraction()) : 0;
}
int KxChildFrame::getOuterVerticalSplit() const {
    return outer ? kxChildPercent(outer->columnFraction()) : 0;
}
int KxChildFrame::getOuterHorizontalSplit() const {
    return outer ? kxChildPercent(outer->rowFraction()) : 0;
}
void KxChildFrame::setInnerVerticalSplit(int percent) {
    if (inner) inner->setColumnFraction(kxChildFraction(percent));
}
void KxChildFrame::setInnerHorizontalSplit(int percent) {
    if (inner) inner->setRowFraction(kxChildFraction(percent));
}
void KxChildFrame::setOuterVerticalSplit(int percent) {
    if (outer) outer->setColumnFraction(kxChildFraction(percent));
}
void KxChildFrame::setOuterHorizontalSplit(int percent) {
    if (outer) outer->setRowFraction(kxChildFraction(percent));
}

void KxChildFrame::setPreviewWidth(int width) {
    if (!inner) return;
    // Sizes column 0 so that the rest is left for a preview beside it: a frame 1000 wide and a
    // width of 300 give 658. A width too large for the frame gives 0.
    inner->setColumnSize(0, std::max(rect().width() - width - 42, 0), 10);
    inner->layout();
}

std::string KxChildFrame::frameTitle() const {
    std::string title = document.getTitle();
    char buffer[64];
    if (windowNumber > 0) {
        std::snprintf(buffer, sizeof buffer, ":%d", windowNumber);
        title += buffer;
    }
    // The zoom is padded to two characters and %% prints one percent sign: window 2 at 50 percent
    // adds ":2 @ 50%" to the document title.
    std::snprintf(buffer, sizeof buffer, " @ %2g%%", double(document.getZoomPercent()));
    return title + buffer;
}

void KxChildFrame::onUpdateFrameTitle() { setText(frameTitle()); }

void KxChildFrame::onMdiActivate(bool active, plat::ui::ChildFrame* other) {
    document.activate(active);
    if (!mainFrame) return;
    // The cast gives null when there is no other frame or it is of another type, so onDocActivate
    // must accept null there.
    mainFrame->onDocActivate(active, this, dynamic_cast<KxChildFrame*>(other));
    if (active && KxApp::getApp() != nullptr)
        mainFrame->buildClipartMenu(KxApp::getApp()->getClipartDir());
}
