/*
 * Hosts the viewer of one document inside a child window and ties the two together. The factory
 * given to KxViewTable constructs the view and then calls onInitialUpdate, which hands over the
 * scene, takes the page's viewpoint and binds a background. Later onUpdate calls only replace the
 * scene root when it has changed. The document holds a plain pointer to the viewer, set in the
 * constructor and withdrawn in the destructor, and the static lookup of() goes back from it to the
 * view.
 */
#include <app/KxDoc.h>
#include <app/KxMainFrame.h>
#include <app/KxMainView.h>
#include <app/KxTarnelViewer.h>
#include <app/KxViewTable.h>
#include <framework/KxApp.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>
#include <scenecore/ZvGroup.h>

KxMainView::KxMainView(KxDoc& d, plat::ui::ControlId id) : Window(id), doc(d) {
    // F10 held while the window opens makes the scroll bars move the camera.
    const bool scrollTurns = !plat::ui::Backend::current().input().keyDown(plat::ui::Key::F10);
    auto owned = std::make_unique<KxTarnelViewer>(&doc, scrollTurns);
    // The child list takes ownership below, so the plain pointer is taken before the move.
    viewer = owned.get();
    // The program's gestures move the camera; transparent shapes are drawn
    // sorted and blended; the page brings its own lights.
    viewer->setViewing(false);
    viewer->setTransparencyType(6);
    viewer->setHeadlight(false);
    addChild(std::move(owned));
    doc.setViewer(viewer);
    commandMap.on(57680, [this] { nextPane(); });
    // Kept for the menus that name them; they do nothing.
    commandMap.on(15015, [] {});
    commandMap.on(15016, [] {});
}

KxMainView::~KxMainView() {
    // Cleared only if the document still points to this viewer. If another view has registered its
    // own since, that one must stay.
    if (doc.getViewer() == viewer) doc.setViewer(nullptr);
}

void KxMainView::registerView() {
    KxViewTable::registerView(kxMainViewId, [](KxDoc& d, int paneId) {
        auto view = std::make_unique<KxMainView>(d, paneId);
        view->onInitialUpdate();
        return std::unique_ptr<plat::ui::Window>(std::move(view));
    });
}

// A null root keeps the scene shown so far, and an unchanged root is not set again.
void KxMainView::onUpdate() {
    SoNode* root = doc.getRoot();
    if (root != nullptr && viewer->getSceneGraph() != root) viewer->setSceneGraph(root);
}

void KxMainView::onInitialUpdate() {
    // The scene has to be in place before the viewpoint is reset, and the reset has to come before
    // the up and view directions are read, since applyViewBasis is fed with them.
    onUpdate();
    viewer->scheduleRedraw();
    viewer->resetToPageViewpoint();
    SbVec3f up, direction;
    viewer->getUpVector(up);
    viewer->getViewDirection(direction);
    // Made once and kept. Until it exists, onSize does not update the draggers.
    if (stageFramer == nullptr) stageFramer = KxStageFramerServices::Slot::make(doc.getMetaMgr());
    viewer->applyViewBasis(up, direction, SbVec3f(0, 0, 0), viewer->getFieldOfView(), 2);
    // With no background asset in the list, null is passed on.
    if (KxAssetMgr* assets = doc.getAssetMgr())
        assets->bindBackground(firstBackground(assets->getAssetList()));
}

KxBackgroundAsset* KxMainView::firstBackground(const std::vector<KxAsset*>* assets) {
    if (assets == nullptr) return nullptr;
    for (KxAsset* asset : *assets)
        if (asset != nullptr && asset->isOfType(KxBackgroundAsset::getClassTypeId()))
            return static_cast<KxBackgroundAsset*>(asset);
    return nullptr;
}

// Does nothing for an empty selection. An installed openInspector callback replaces the frame's
// own inspector.
void KxMainView::showSelectionProperties() {
    KxMetaMgr* meta = doc.getMetaMgr();
    auto* selection =
        meta != nullptr ? static_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    if (selection == nullptr || selection->numSelectedElems() == 0) return;
    if (openInspector)
        openInspector();
    else if (KxMainFrame* frame = getMainFrame())
        frame->showPropertyInspector();
}

// Relies on the viewer being a direct child of its view. A viewer placed under another kind of
// window gives null.
KxMainView* KxMainView::of(const KxDoc* doc) {
    if (doc == nullptr || doc->getViewer() == nullptr) return nullptr;
    return dynamic_cast<KxMainView*>(doc->getViewer()->parent());
}

KxMainFrame* KxMainView::getMainFrame() { return dynamic_cast<KxMainFrame*>(topLevel()); }

void KxMainView::nextPane() {
    KxMainFrame* frame = getMainFrame();
    if (frame == nullptr) return;
    plat::ui::MdiArea& area = frame->mdi();
    plat::ui::ChildFrame* previous = area.active();
    area.activateNext();
    // If stepping on leaves no child active, the earlier one is activated again.
    if (area.active() == nullptr && previous != nullptr) area.activate(previous);
}

void KxMainView::onSize(plat::ui::Size size) {
    // An empty size is ignored, so the viewer keeps its last usable rectangle.
    if (size.width <= 0 || size.height <= 0) return;
    viewer->setRect({0, 0, size.width, size.height});
    viewer->resize(size.width, size.height);
    // Draggers drawn at a fixed screen size follow the new view.
    KxApp* app = KxApp::getApp();
    // The draggers updated belong to this document, though the application must also have some
    // active manager.
    KxMetaMgr* meta = doc.getMetaMgr();
    if (stageFramer != nullptr && app != nullptr && app->getActiveMetaMgr() != nullptr &&
        meta != nullptr)
        if (auto* motion = dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()))
            motion->updateViewDependentDraggers();
}

bool KxMainView::onMouse(const plat::ui::MouseEvent& event) {
    // Only a left double click is consumed, and it is consumed even when nothing is selected.
    if (event.action != plat::ui::MouseAction::LeftDouble) return false;
    showSelectionProperties();
    return true;
}
