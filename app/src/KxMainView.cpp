#include <app/KxDoc.h>
#include <app/KxMainView.h>
#include <app/KxTarnelViewer.h>
#include <app/KxViewTable.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/ZvGroup.h>

KxMainView::KxMainView(KxDoc& d, plat::ui::ControlId id) : Window(id), doc(d) {
    auto owned = std::make_unique<KxTarnelViewer>(&doc);
    viewer = owned.get();
    addChild(std::move(owned));
    doc.setViewer(viewer);
}

KxMainView::~KxMainView() {
    if (doc.getViewer() == viewer) doc.setViewer(nullptr);
}

void KxMainView::registerView() {
    KxViewTable::registerView(kxMainViewId, [](KxDoc& d, int paneId) {
        auto view = std::make_unique<KxMainView>(d, paneId);
        view->onInitialUpdate();
        return std::unique_ptr<plat::ui::Window>(std::move(view));
    });
}

void KxMainView::onUpdate() {
    SoNode* root = doc.getRoot();
    if (root != nullptr && viewer->getSceneGraph() != root) viewer->setSceneGraph(root);
}

void KxMainView::onInitialUpdate() {
    onUpdate();
    viewer->scheduleRedraw();
    viewer->resetToPageViewpoint();
    SbVec3f up, direction;
    viewer->getUpVector(up);
    viewer->getViewDirection(direction);
    viewer->applyViewBasis(up, direction, SbVec3f(0, 0, 0), viewer->getFieldOfView(), 2);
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

void KxMainView::showSelectionProperties() {
    KxMetaMgr* meta = doc.getMetaMgr();
    auto* selection =
        meta != nullptr ? static_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    if (selection != nullptr && selection->numSelectedElems() > 0 && openInspector) openInspector();
}

void KxMainView::onSize(plat::ui::Size size) {
    if (size.width <= 0 || size.height <= 0) return;
    viewer->setRect({0, 0, size.width, size.height});
    viewer->resize(size.width, size.height);
}

bool KxMainView::onMouse(const plat::ui::MouseEvent& event) {
    if (event.action != plat::ui::MouseAction::LeftDouble) return false;
    showSelectionProperties();
    return true;
}
