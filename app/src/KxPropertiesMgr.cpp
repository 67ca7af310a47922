/*
 * Builds and refreshes the property pages shown for elements. One inspector sheet is static and
 * shared by all documents, while each manager owns its document's separate sheets, keyed by
 * element id number. Once addCallbacks has run, a selection change reaches changeSelection, which
 * updates the appearance inspector, stores the page the user was on and has openPropertyInspector
 * rebuild the pages. Windows that embed a sheet only borrow it and must let go before the manager
 * destroys it.
 */
#include <app/KxPropertiesMgr.h>
#include <assetkit/KxAIAppearanceBar.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxElementId.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSelectableElement.h>
#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxSelectionMgr.h>

const char* const KxPropertiesMgr::gMyName = "KxPropertiesMgr";
// Created by the first openPropertyInspector and reused from then on; later calls exchange its
// pages, not the sheet.
KxCPropertySheet* KxPropertiesMgr::myPropertyInspector = nullptr;
KxAIInspector* KxPropertiesMgr::myAppearanceInspector = nullptr;
KxCPropertyPage* KxPropertiesMgr::myNoSelectionProp = nullptr;
KxCPropertyPage* KxPropertiesMgr::myNoPropertiesProp = nullptr;
KxCPropertyPage* KxPropertiesMgr::myMultiSelectionProp = nullptr;

namespace {
KxSelectionMgr* kxPropsSelection(KxMetaMgr* metaMgr) {
    return metaMgr != nullptr ? dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr()) : nullptr;
}

// Tells every page of the sheet which element it shows.
void kxPropsBindPages(KxCPropertySheet* sheet, KxSelectableElement* element) {
    // The type tests guard the static_casts below, which check nothing themselves. Pages of
    // another class are skipped, and an element that is neither asset nor effect leaves the pages
    // unbound.
    const bool asset = element->isOfType(KxAsset::getClassTypeId());
    const bool effect = element->isOfType(KxEffect::getClassTypeId());
    for (int i = 0; i < sheet->pageCount(); ++i) {
        auto* page = dynamic_cast<KxCPropertyPage*>(sheet->page(i));
        if (page == nullptr) continue;
        if (asset) page->setAsset(static_cast<KxAsset*>(element));
        if (effect) page->setEffect(static_cast<KxEffect*>(element));
    }
}

// Reloads the page in front and no other, and only if its window exists.
void kxPropsReloadActive(KxCPropertySheet* sheet) {
    if (sheet == nullptr || sheet->pageCount() == 0) return;
    if (plat::ui::Page* page = sheet->activePage())
        if (page->live()) page->updateData(false);
}
}  // namespace

KxPropertiesMgr::KxPropertiesMgr(KxMetaMgr* owner) : KxMgr(owner) {}

KxPropertiesMgr::~KxPropertiesMgr() {
    // The flag mirrors addCallbacks, so a manager that never registered removes nothing.
    if (subscribed)
        if (KxSelectionMgr* selection = selectionMgr())
            selection->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB,
                                      this);
}

KxSelectionMgr* KxPropertiesMgr::selectionMgr() const { return kxPropsSelection(getMetaMgr()); }

KxSelectableElement* KxPropertiesMgr::firstSelected() const {
    KxSelectionMgr* selection = selectionMgr();
    return selection != nullptr && selection->numSelectedElems() > 0
               ? selection->getSelectedElement(0)
               : nullptr;
}

void KxPropertiesMgr::addCallbacks() {
    KxSelectionMgr* selection = selectionMgr();
    // A second call must not register twice, or each selection change would be handled twice.
    // Without a selection manager the flag stays false, so a later call can still succeed.
    if (selection == nullptr || subscribed) return;
    selection->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
    subscribed = true;
}

// The pages are kept as plain pointers and added again each time they are needed, so they have to
// outlive their use in the inspector. A null one means that the inspector stays without a page in
// that case.
void KxPropertiesMgr::setPlaceholderPages(KxCPropertyPage* noSelection,
                                          KxCPropertyPage* noProperties,
                                          KxCPropertyPage* multiSelection) {
    myNoSelectionProp = noSelection;
    myNoPropertiesProp = noProperties;
    myMultiSelectionProp = multiSelection;
}

// Forgets the sheet without deleting it. The next openPropertyInspector makes a new one.
void KxPropertiesMgr::releasePropertyInspector() { myPropertyInspector = nullptr; }

bool KxPropertiesMgr::isPropertyInspectorOpen() { return myPropertyInspector != nullptr; }

// Recognises the state by comparing the address of page 0 with the placeholder, so it depends on
// openPropertyInspector adding that page to an emptied sheet.
bool KxPropertiesMgr::hasNoProperties() {
    return myPropertyInspector != nullptr && myNoPropertiesProp != nullptr &&
           myPropertyInspector->pageCount() > 0 &&
           myPropertyInspector->page(0) == myNoPropertiesProp;
}

void KxPropertiesMgr::emptyPropertyInspector() {
    if (myPropertyInspector == nullptr) return;
    // Runs backwards because removal shifts the later indexes. Three pages go as 2, 1, 0; counting
    // upwards would skip some.
    for (int i = myPropertyInspector->pageCount() - 1; i >= 0; --i)
        myPropertyInspector->removePage(i);
}

void KxPropertiesMgr::refreshPropertyInspector() { kxPropsReloadActive(myPropertyInspector); }

// Rebuilds the inspector for the document's selection and returns it. A null document counts as
// nothing selected. With a null parent the pages are exchanged but no window is created.
KxCPropertySheet* KxPropertiesMgr::openPropertyInspector(KxMetaMgr* metaMgr,
                                                         plat::ui::Window* parent) {
    // Rebuilding the pages must not take the focus from where the user is.
    // (A focus inside the inspector goes with its pages.)
    plat::ui::Window* focus = plat::ui::Window::focus();
    // Must be found out before the pages are removed, while the chain of parents is still whole.
    bool focusInside = false;
    for (plat::ui::Window* w = focus; w != nullptr; w = w->parent())
        if (w == myPropertyInspector) focusInside = true;
    if (myPropertyInspector == nullptr)
        myPropertyInspector = new KxCPropertySheet();
    else
        emptyPropertyInspector();

    KxSelectionMgr* selection = kxPropsSelection(metaMgr);
    const unsigned long count = selection != nullptr ? selection->numSelectedElems() : 0;
    KxSelectableElement* element = count == 1 ? selection->getSelectedElement(0) : nullptr;
    if (element != nullptr) {
        myPropertyInspector->SetResourceDLL(element->getDllName());
        element->addPropertyInspectorPages(metaMgr, myPropertyInspector);
    }
    if (element != nullptr && myPropertyInspector->pageCount() > 0) {
        // The element remembers its last page, but its pages may differ now. A stored index 2 with
        // two pages is out of range, so page 0 is used.
        const int last = element->getLastPageIndex();
        kxPropsBindPages(myPropertyInspector, element);
        if (myPropertyInspector->live())
            myPropertyInspector->setActive(
                last >= 0 && last < myPropertyInspector->pageCount() ? last : 0);
    } else {
        myPropertyInspector->SetResourceDLL(QbString("selection"));
        // Several elements give the multiple selection page and none the empty selection page.
        // What remains is one element that added no pages.
        KxCPropertyPage* placeholder = count > 1    ? myMultiSelectionProp
                                       : count == 0 ? myNoSelectionProp
                                                    : myNoPropertiesProp;
        if (placeholder != nullptr) myPropertyInspector->AddPropertyPage(placeholder);
    }
    if (parent != nullptr && !myPropertyInspector->live()) myPropertyInspector->Create(parent);
    // On the first opening the window did not exist when the page was chosen above, so the choice
    // is made again after Create.
    if (element != nullptr && myPropertyInspector->live() && myPropertyInspector->pageCount() > 0) {
        const int last = element->getLastPageIndex();
        if (last > 0 && last < myPropertyInspector->pageCount())
            myPropertyInspector->setActive(last);
    }
    refreshPropertyInspector();
    // Focus goes back only if it was outside the inspector and its window is still live.
    if (focus != nullptr && !focusInside && focus->live()) focus->setFocus();
    return myPropertyInspector;
}

// Opens a sheet for the first selected element, one per id number. The manager keeps ownership, so
// the returned pointer is valid until deleteSheet or closePropertySheets removes the entry.
KxCPropertySheet* KxPropertiesMgr::openPropertySheet(plat::ui::Window* parent) {
    KxSelectableElement* element = firstSelected();
    if (element == nullptr) return nullptr;
    const unsigned long id = element->getId()->getIdNum();
    if (auto it = sheets.find(id); it != sheets.end()) {
        // An existing sheet is brought up to date and returned; parent is not used in this case.
        element->updateProperties(it->second.get(), 1);
        return it->second.get();
    }
    auto sheet = std::make_unique<KxCPropertySheet>(element->getDllName());
    element->addPropertySheetPages(getMetaMgr(), sheet.get());
    kxPropsBindPages(sheet.get(), element);
    if (parent != nullptr) sheet->Create(parent);
    KxCPropertySheet* opened = sheet.get();
    sheets[id] = std::move(sheet);
    return opened;
}

bool KxPropertiesMgr::isPropertySheetOpen() const {
    KxSelectableElement* element = firstSelected();
    return element != nullptr && isPropertySheetOpen(element->getId()->getIdNum());
}

bool KxPropertiesMgr::isPropertySheetOpen(unsigned long idNum) const {
    return sheets.count(idNum) != 0;
}

// Destroys all sheets of this document. Dialogs that embed them have to go first, which is the
// order KxPropertiesDialog::closeSheetDialogs keeps.
void KxPropertiesMgr::closePropertySheets() { sheets.clear(); }

// An id without a sheet is simply ignored, so callers need not ask first.
void KxPropertiesMgr::deleteSheet(unsigned long idNum) { sheets.erase(idNum); }

void KxPropertiesMgr::deleteAsset(KxAsset* asset) {
    if (asset != nullptr) deleteSheet(asset->getId()->getIdNum());
}

void KxPropertiesMgr::deleteEffect(KxEffect* effect) {
    if (effect != nullptr) deleteSheet(effect->getId()->getIdNum());
}

void KxPropertiesMgr::updateProperties(KxSelectableElement* element) {
    if (element == nullptr) return;
    bool sheetUpdated = false;
    if (auto it = sheets.find(element->getId()->getIdNum()); it != sheets.end()) {
        element->updateProperties(it->second.get(), 1);
        sheetUpdated = true;
    }
    // If the element has both a sheet and the inspector, the sheet's call gets 1 and the
    // inspector's gets 0. Without a sheet the inspector gets the 1, so it is passed once at most.
    if (element == firstSelected() && isPropertyInspectorOpen())
        element->updateProperties(myPropertyInspector, sheetUpdated ? 0 : 1);
    refreshAppearanceInspector();
}

void KxPropertiesMgr::showAppearanceInspector(
    const QbLinkedListOf<KxSelectableElement*>* elements) {
    if (myAppearanceInspector == nullptr) return;
    if (elements != nullptr) {
        // An explicit list is pinned: refreshAppearanceInspector keeps showing it until the
        // selection changes or a null list is passed, which returns to the current selection.
        pinned = *elements;
        myAppearanceInspector->activate(getMetaMgr(), pinned);
        return;
    }
    pinned.removeAll();
    QbLinkedListOf<KxSelectableElement*> selected;
    if (KxSelectionMgr* selection = selectionMgr())
        for (size_t i = 0; i < selection->numSelectedElems(); ++i)
            if (KxSelectableElement* e = selection->getSelectedElement(int(i))) selected.append(e);
    myAppearanceInspector->activate(getMetaMgr(), selected);
}

void KxPropertiesMgr::showAppearanceInspector(KxSelectableElement* element) {
    if (element == nullptr) {
        // The cast selects the list overload. A bare nullptr would fit both overloads and not
        // compile.
        showAppearanceInspector(static_cast<const QbLinkedListOf<KxSelectableElement*>*>(nullptr));
        return;
    }
    QbLinkedListOf<KxSelectableElement*> one;
    one.append(element);
    showAppearanceInspector(&one);
}

void KxPropertiesMgr::updateAppearanceProperties(KxSelectableElement*) {
    refreshAppearanceInspector();
}

void KxPropertiesMgr::closeAppearanceInspector() {
    if (myAppearanceInspector != nullptr) myAppearanceInspector->close();
}

bool KxPropertiesMgr::isAppearanceInspectorActive() const {
    return myAppearanceInspector != nullptr && myAppearanceInspector->isActive();
}

void KxPropertiesMgr::refreshAppearanceInspector() {
    // The active test also covers a null inspector, so the calls below can use the pointer.
    // Nothing happens while the inspector says it is ignoring callbacks.
    if (!isAppearanceInspectorActive() || myAppearanceInspector->ignoringCallbacks()) return;
    if (pinned.getSize() > 0)
        myAppearanceInspector->activate(getMetaMgr(), QbLinkedListOf<KxSelectableElement*>(pinned));
    else
        showAppearanceInspector(static_cast<const QbLinkedListOf<KxSelectableElement*>*>(nullptr));
    myAppearanceInspector->redrawIfDirty();
}

void KxPropertiesMgr::refreshPropertySheets() {
    for (auto& entry : sheets) kxPropsReloadActive(entry.second.get());
}

void KxPropertiesMgr::refreshProperties() {
    refreshPropertySheets();
    refreshPropertyInspector();
}

void KxPropertiesMgr::selectionChangedCB(QbCallbackObj*, void* self, void* callData) {
    const auto* change = static_cast<const KxSelectionChange*>(callData);
    if (change != nullptr) static_cast<KxPropertiesMgr*>(self)->changeSelection(*change);
}

void KxPropertiesMgr::changeSelection(const KxSelectionChange& change) {
    // Cleared before the refresh, which would otherwise show the pinned elements again instead of
    // the new selection.
    pinned.removeAll();
    refreshAppearanceInspector();
    if (!isPropertyInspectorOpen()) return;
    // The element leaving the inspector keeps the page the user was on.
    if (!hasNoProperties() && change.previousFirst != nullptr &&
        myPropertyInspector->pageCount() > 0 && myPropertyInspector->activeIndex() >= 0)
        change.previousFirst->setLastPageIndex(myPropertyInspector->activeIndex());
    openPropertyInspector(getMetaMgr(), nullptr);
}
