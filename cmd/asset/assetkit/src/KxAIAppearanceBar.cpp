#include <assetkit/KxAIAppearanceBar.h>
#include <assetkit/KxAppearanceWindow.h>

#include <framework/KxApp.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxDynamicDlgItem.h>
#include <managers/KxSelectionMgr.h>

int KxAIInspector::mygDirtyFlag = 0;

KxAIInspector::KxAIInspector()
    : KxCDialogBar(QbString("assetkit"), kTemplate, kTitle),
      pageHost(std::make_unique<KxDynamicDlgItem>()) {}

KxAIInspector::~KxAIInspector() {
    // The inspector window lives in the page host, the host in the bar.
    while (pageHost->GetPageCount() > 0) pageHost->RemovePage(pageHost->GetPageCount() - 1);
    inspector.reset();
    if (pageHost->parent() != nullptr) pageHost->parent()->detachChild(*pageHost);
}

bool KxAIInspector::Create(plat::ui::Window* parent) {
    if (!KxCDialogBar::Create(parent)) return false;
    pageHost->SetDlgItem(&content(), kPageHost);
    return true;
}

bool KxAIInspector::isOpen() const { return inspector != nullptr && live() && visible(); }

bool KxAIInspector::isActive() const { return inspector != nullptr && inspector->isActive(); }

bool KxAIInspector::ignoringCallbacks() const {
    return inspector == nullptr || inspector->ignoringCallbacks() != 0;
}

void KxAIInspector::open() {
    if (!live()) return;
    if (inspector == nullptr) {
        inspector = std::make_unique<KxAppearanceInspector>();
        if (pageHost->AddPage(inspector.get(), kPageTemplate) >= 0) {
            pageHost->SetActivePage(0);
            SetDlgItem(pageHost.get());
            inspector->invalidate();
        }
    }
    showDialogBar();
}

void KxAIInspector::showDialogBar() {
    KxCDialogBar::showDialogBar();
    refreshVisibility();
    mygDirtyFlag = 1;
}

void KxAIInspector::hideDialogBar() {
    KxCDialogBar::hideDialogBar();
    if (inspector != nullptr) inspector->OnHide();
    refreshVisibility();
}

bool KxAIInspector::onCommand(plat::ui::ControlId id, int code) {
    if (id == kCloseButton && code == plat::ui::code::Clicked) {
        hideDialogBar();
        return true;
    }
    return KxCDialogBar::onCommand(id, code);
}

// The page that showed the inspector's state follows the bar.
void KxAIInspector::refreshVisibility() {
    KxApp* app = KxApp::getApp();
    if (refreshHook && app != nullptr && app->getActiveMetaMgr() != nullptr) refreshHook();
}

void KxAIInspector::activate() {
    KxApp* app = KxApp::getApp();
    KxMetaMgr* meta = app != nullptr ? app->getActiveMetaMgr() : nullptr;
    if (meta == nullptr) return;
    QbLinkedListOf<KxSelectableElement*> selected;
    if (auto* selection = dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()))
        for (int i = 0; i < int(selection->numSelectedElems()); ++i)
            if (KxSelectableElement* e = selection->getSelectedElement(i)) selected.append(e);
    activate(meta, selected);
}

void KxAIInspector::activate(KxMetaMgr* meta,
                             const QbLinkedListOf<KxSelectableElement*>& elements) {
    if (inspector == nullptr || !live() || !visible()) open();
    if (inspector != nullptr) inspector->activate(meta, elements);
}

void KxAIInspector::deactivate() {
    if (inspector != nullptr) inspector->deactivate();
}

void KxAIInspector::toggle(bool isOpenNow) {
    KxApp* app = KxApp::getApp();
    if (isOpenNow) {
        close();
    } else if (app != nullptr && app->getActiveMetaMgr() != nullptr) {
        activate();
    } else {
        open();
        if (isActive()) deactivate();
    }
}

void KxAIInspector::redrawIfDirty() {
    if (mygDirtyFlag == 0) return;
    if (inspector != nullptr) inspector->redraw();
    mygDirtyFlag = 0;
}
