/*
 * Hosts property pages that belong to KxPropertiesMgr, with a title and a name field around them.
 * As an inspector the dialog sits in its parent and follows one document's selection; as a sheet
 * dialog it stays with one element, remembered by id. Callbacks for selection and element changes
 * lead to updateTitle and updateNameField, which store values that updateControls then puts into
 * the controls. Sheet dialogs are owned by one static list, and closeSheetDialogs has to destroy
 * them while their document and its managers still exist.
 */
#include <app/KxDoc.h>
#include <app/KxPropertiesDialog.h>
#include <app/KxPropertiesMgr.h>
#include <app/KxTarnelViewer.h>

#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxElementId.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSelectableElement.h>
#include <framework/KxWire.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/AccelTable.h>
#include <platformui/Services.h>
#include <selection/KxSetElementNameCmd.h>
#include <uikit/QbMfcDDX.h>

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The sheet-form dialogs alive, with the document each belongs to.
struct KxPropsDlgEntry {
    // Not owned. It is the key by which findSheetDialog and closeSheetDialogs pick out one
    // document's dialogs.
    KxMetaMgr* meta;
    std::unique_ptr<KxPropertiesDialog> dialog;
};
// The list is built on first use and owns its dialogs. An entry stays, even when its dialog is
// hidden, until closeSheetDialogs takes it out.
std::vector<KxPropsDlgEntry>& kxPropsDlgSheets() {
    static std::vector<KxPropsDlgEntry> open;
    return open;
}

// Gives null for a null document, and also when the manager is missing or of another type, because
// dynamic_cast passes null through. Callers therefore need one test; the three helpers below work
// the same way.
KxSelectionMgr* kxPropsDlgSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}
KxAssetMgr* kxPropsDlgAssets(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}
KxEffectMgr* kxPropsDlgEffects(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
}
KxPropertiesMgr* kxPropsDlgProperties(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxPropertiesMgr*>(meta->getPropertiesMgr()) : nullptr;
}

KxMetaMgr* kxPropsDlgActiveMeta() {
    KxApp* app = KxApp::getApp();
    return app != nullptr ? app->getActiveMetaMgr() : nullptr;
}

QbString kxPropsDlgText(const char* module, unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString(module), id, text);
    return text;
}

}  // namespace

// The base class sees the character first, so Return (13) is processed by the edit before
// afterReturn moves the focus away. The result is the base's answer, whether or not afterReturn
// ran.
bool KxPropertiesNameEdit::onChar(plat::ui::EditBox& box, uint32_t ch, plat::ui::Mods mods) {
    const bool handled = QbMfcStringEdit::onChar(box, ch, mods);
    if (ch == 13 && afterReturn) afterReturn();
    return handled;
}

KxPropertiesDialog::KxPropertiesDialog(const QbString& moduleName, unsigned int templateId,
                                       plat::ui::Window* parent, plat::ui::ControlId placeholder,
                                       bool inspector, KxMetaMgr* meta)
    : KxCDialog(moduleName, meta),
      inspectorMode(inspector),
      placeholderId(placeholder),
      module(moduleName) {
    // Ctrl shortcuts other than the editing keys belong to the main window.
    setHandleAccelerators(true);
    // focusViewer is static, so the edit holds no pointer back to this dialog.
    nameEdit.afterReturn = &KxPropertiesDialog::focusViewer;
    // Embedded, the dialog lives inside its parent; alone, it is a window
    // of its own that the parent only owns.
    if (inspectorMode && parent != nullptr) {
        parent->attachChild(*this);
        setChildStyle(true);
    }
    Create(templateId, parent);
}

// Callbacks were registered with this object as their argument, so each one has to be withdrawn
// before the memory goes, or a later change would call into a dead dialog. The watched element is
// looked up again by id instead of through a kept pointer: if it has been deleted meanwhile, the
// lookup yields null and there is nothing to unwatch.
KxPropertiesDialog::~KxPropertiesDialog() {
    if (KxMetaMgr* meta = documentMeta()) {
        if (followed != nullptr)
            if (KxSelectionMgr* selection = kxPropsDlgSelection(followed))
                selection->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB,
                                          this);
        if (KxAssetMgr* assets = kxPropsDlgAssets(meta))
            assets->removeCallback(KxAssetMgr::ASSET_DELETED_CB, &elementDeletedCB, this);
        if (KxEffectMgr* effects = kxPropsDlgEffects(meta))
            effects->removeCallback(KxEffectMgr::EFFECT_DELETED_CB, &elementDeletedCB, this);
        if (elementId != nullptr)
            if (auto* element =
                    dynamic_cast<KxSelectableElement*>(findElementById(meta, elementId.get())))
                unwatchElement(element);
        if (inspectorMode)
            if (KxSelectableElement* element = singleSelected()) unwatchElement(element);
    }
    elementId.reset();
    releaseSheet();
}

void KxPropertiesDialog::releaseSheet() {
    // The pages are the properties manager's: they leave before the
    // placeholder goes. A sheet the manager has destroyed already is no
    // longer among the placeholder's children.
    if (plat::ui::Window* placeholder = child(placeholderId)) {
        // A copy of the child list, because detachChild changes the original while the loop runs.
        // The sheet pointer is used for comparison; the window detached is the one found in the
        // list.
        const std::vector<plat::ui::Window*> children = placeholder->children();
        for (plat::ui::Window* w : children)
            if (w == static_cast<plat::ui::Window*>(sheet)) placeholder->detachChild(*w);
    }
    // From here on fitPages, embedSheet and canOpenSheet treat the dialog as having no pages.
    sheet = nullptr;
}

// A sheet that already has a parent is left where it is, so calling this again after a successful
// attach changes nothing.
void KxPropertiesDialog::embedSheet(plat::ui::Window* placeholder) {
    if (sheet == nullptr || placeholder == nullptr || sheet->parent() != nullptr) return;
    placeholder->attachChild(*sheet);
    sheet->setChildStyle(true);
}

KxMetaMgr* KxPropertiesDialog::documentMeta() const {
    // The sheet form belongs to the document it was opened in.
    if (!inspectorMode && getMetaMgr() != nullptr) return getMetaMgr();
    // The inspector prefers the document it is following. Before activate has set one, it falls
    // back to the application's active document, which may be null.
    return followed != nullptr ? followed : kxPropsDlgActiveMeta();
}

// Zero means that no element is tied to the dialog. That is the case for an inspector, since
// initSheetMode is what sets elementId.
unsigned long KxPropertiesDialog::getElementIdNum() const {
    return elementId != nullptr ? elementId->getIdNum() : 0;
}

// Returns a reference to the stored function, so a caller can replace how the viewer is found. The
// default takes the viewer of the active document and gives null without an application or a
// KxDoc.
std::function<plat::ui::Window*()>& KxPropertiesDialog::viewerForFocus() {
    static std::function<plat::ui::Window*()> find = []() -> plat::ui::Window* {
        KxApp* app = KxApp::getApp();
        auto* doc = app != nullptr ? dynamic_cast<KxDoc*>(app->getActiveDoc()) : nullptr;
        return doc != nullptr ? doc->getViewer() : nullptr;
    };
    return find;
}

void KxPropertiesDialog::exchange(plat::ui::Exchange& dx) {
    DDX_QbMfcEdit(dx, kNameEdit, nameEdit);
    dx.text(kTitleText, titleText);
    // The open button is bound in the inspector form only, and updateControls tests the pointer
    // for that reason. The cast is to a reference, so a control of another class throws
    // std::bad_cast.
    if (inspectorMode) openButton = &dynamic_cast<plat::ui::PushButton&>(dx.prepare(kOpenButton));
}

// The order matters: the mode's own set-up obtains the sheet, and fitPages returns at once without
// one.
bool KxPropertiesDialog::onInitDialog() {
    KxCDialog::onInitDialog();
    inspectorMode ? initInspectorMode() : initSheetMode();
    fitPages();
    return true;
}

// Brings the first page to 165 by 133 dialog units and grows or shrinks the sheet by the same
// difference, so the frame around the page keeps its thickness. If the wanted width comes to 330
// pixels and the page has 300, dw is 30 and a sheet 320 wide becomes 350. Without a live page both
// differences stay 0 and the sheet is only moved.
void KxPropertiesDialog::fitPages() {
    plat::ui::Window* placeholder = child(placeholderId);
    if (sheet == nullptr || placeholder == nullptr) return;
    const plat::ui::Rect wanted = dialogUnits({0, 0, 165, 133});
    plat::ui::Page* page = sheet->pageCount() > 0 ? sheet->page(0) : nullptr;
    int dw = 0;
    int dh = 0;
    if (page != nullptr && page->live()) {
        const plat::ui::Rect r = page->rect();
        dw = wanted.width() - r.width();
        dh = wanted.height() - r.height();
        page->setRect({r.left, r.top, r.left + wanted.width(), r.top + wanted.height()});
    }
    const plat::ui::Rect at = placeholder->rect();
    const plat::ui::Rect s = sheet->rect();
    // The sheet goes slightly up and left of the placeholder: one at (20, 40) puts the sheet at
    // (14, 37).
    const int left = at.left - 6;
    const int top = at.top - 3;
    sheet->setRect({left, top, left + s.width() + dw, top + s.height() + dh});
}

void KxPropertiesDialog::initSheetMode() {
    plat::ui::Window* placeholder = child(placeholderId);
    if (placeholder != nullptr) placeholder->setControlParent(true);
    setIcon({"tarnel", 80});
    KxMetaMgr* meta = documentMeta();
    KxPropertiesMgr* properties = kxPropsDlgProperties(meta);
    KxSelectionMgr* selection = kxPropsDlgSelection(meta);
    // With nothing selected or a manager missing, the dialog stays without sheet, element id and
    // callbacks.
    if (properties == nullptr || selection == nullptr || selection->numSelectedElems() == 0) return;
    setMetaMgr(meta);
    // openPropertySheet picks the first selected element by itself. Element 0 is read again below,
    // so the selection must not change in between, or sheet and elementId would describe different
    // elements.
    sheet = properties->openPropertySheet(placeholder != nullptr ? placeholder : this);
    embedSheet(placeholder);
    KxSelectableElement* element = selection->getSelectedElement(0);
    if (element == nullptr) return;
    // The dialog's own copy of the id. It outlives the element and lets renameElement and the
    // destructor look the element up afresh.
    elementId = std::make_unique<KxElementId>(*element->getId());
    watchElement(element);
    // Assets and effects report deletion through different managers, but both go to
    // elementDeletedCB, which compares ids to see whether this dialog is concerned.
    if (KxAssetMgr* assets = kxPropsDlgAssets(meta))
        assets->addCallback(KxAssetMgr::ASSET_DELETED_CB, &elementDeletedCB, this);
    if (KxEffectMgr* effects = kxPropsDlgEffects(meta))
        effects->addCallback(KxEffectMgr::EFFECT_DELETED_CB, &elementDeletedCB, this);
    updateTitle(element);
    updateNameField(element);
}

void KxPropertiesDialog::initInspectorMode() {
    plat::ui::Window* placeholder = child(placeholderId);
    if (placeholder != nullptr) placeholder->setControlParent(true);
    KxMetaMgr* meta = documentMeta();
    // This is the one inspector sheet shared by all documents, so it is fetched through a static
    // method and not from a document's properties manager.
    sheet =
        KxPropertiesMgr::openPropertyInspector(meta, placeholder != nullptr ? placeholder : this);
    embedSheet(placeholder);
    if (sheet != nullptr) {
        sheet->setControlParent(true);
        sheet->setTabStop(true);
    }
    // Registers for selection changes, rebuilds the pages for this document and fills title and
    // name. Without a document the inspector keeps the pages just opened.
    if (meta != nullptr) activate(true, meta);
}

// Switches the inspector to a document or away from it. The old document is left completely before
// the new one is followed, so there is at most one selection callback at a time. If the new
// document has no selection manager, followed stays null.
void KxPropertiesDialog::activate(bool on, KxMetaMgr* meta) {
    if (!inspectorMode) return;
    if (followed != nullptr) {
        if (KxSelectionMgr* selection = kxPropsDlgSelection(followed)) {
            // Has to happen while followed is still set, because singleSelected reads the
            // selection through it.
            if (KxSelectableElement* element = singleSelected()) unwatchElement(element);
            selection->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB,
                                      this);
        }
        followed = nullptr;
    }
    if (on && meta != nullptr) {
        if (KxSelectionMgr* selection = kxPropsDlgSelection(meta)) {
            followed = meta;
            setMetaMgr(meta);
            selection->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
        }
    }
    // Leaving a document leaves the emptied pages empty unless another
    // document is active.
    KxMetaMgr* shown = on ? meta : kxPropsDlgActiveMeta();
    // Suppose document A is being left. If B is active, the pages are rebuilt for B; if A is still
    // the active one, shown equals meta and the pages are not touched.
    if (sheet != nullptr && (on || shown != meta))
        KxPropertiesMgr::openPropertyInspector(shown, nullptr);
    // After switching off, followed is null, so this clears the title and the name field.
    refreshFromSelection();
}

// Needs exactly one selected element: none or two both give null, and so does a dialog that
// follows no document.
KxSelectableElement* KxPropertiesDialog::singleSelected() const {
    KxSelectionMgr* selection = kxPropsDlgSelection(followed);
    return selection != nullptr && selection->numSelectedElems() == 1
               ? selection->getSelectedElement(0)
               : nullptr;
}

void KxPropertiesDialog::watchElement(KxSelectableElement* element) {
    // Never twice: a refresh may meet the same element again.
    unwatchElement(element);
    element->addCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &elementChangedCB, this);
}

void KxPropertiesDialog::unwatchElement(KxSelectableElement* element) {
    element->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &elementChangedCB, this);
}

// Starts watching the new element but does not stop watching earlier ones; selectionChangedCB does
// that from the list of removed elements. A null element empties and disables the name field.
void KxPropertiesDialog::refreshFromSelection() {
    KxSelectableElement* element = singleSelected();
    if (element != nullptr) watchElement(element);
    updateTitle(element);
    updateNameField(element);
}

void KxPropertiesDialog::updateTitle(KxSelectableElement* element) {
    titleText.clear();
    if (element != nullptr && documentMeta() != nullptr) {
        QbString text = element->getDefaultName();
        // Effects and assets get a word for their kind, loaded from the resources, after the
        // default name. Other elements show the default name alone.
        if (dynamic_cast<KxEffect*>(element) != nullptr)
            text += QbString(" ") + kxPropsDlgText("file", 61626);
        else if (dynamic_cast<KxAsset*>(element) != nullptr)
            text += QbString(" ") + kxPropsDlgText("file", 61458);
        titleText = static_cast<const char*>(QbCharString(text));
    }
    updateControls();
}

// Other kinds of element, such as wires, still show their name, but the field is disabled. The
// flag is stored because the control may not exist yet.
void KxPropertiesDialog::updateNameField(KxSelectableElement* element) {
    nameEnabled = element != nullptr && (dynamic_cast<KxEffect*>(element) != nullptr ||
                                         dynamic_cast<KxAsset*>(element) != nullptr);
    nameEdit.setValue(element != nullptr
                          ? std::string(static_cast<const char*>(QbCharString(element->getName())))
                          : std::string());
    updateControls();
}

// Before the window is live the values simply wait in the members. Each control is looked up or
// tested for null, since the two forms do not bind the same ones.
void KxPropertiesDialog::updateControls() {
    if (!live()) return;
    if (auto* title = child(kTitleText)) title->setText(titleText);
    if (auto* edit = child(kNameEdit)) edit->enable(nameEnabled);
    if (openButton != nullptr) openButton->enable(canOpenSheet());
}

// An element without properties still leaves one page in the inspector, the placeholder, so the
// page count alone would allow opening. hasNoProperties rules that case out.
bool KxPropertiesDialog::canOpenSheet() const {
    return inspectorMode && followed != nullptr && singleSelected() != nullptr &&
           sheet != nullptr && sheet->pageCount() > 0 && !KxPropertiesMgr::hasNoProperties();
}

// The type held in the id decides which manager to ask, and wires are found through the effect
// manager. Null is the answer for other types, a missing manager or an element that no longer
// exists, so callers must test the result.
KxElement* KxPropertiesDialog::findElementById(KxMetaMgr* meta, const KxElementId* id) {
    if (meta == nullptr || id == nullptr) return nullptr;
    const KxElementType type = id->getType();
    if (type.isDerivedFrom(KxEffect::getClassTypeId())) {
        KxEffectMgr* effects = kxPropsDlgEffects(meta);
        return effects != nullptr ? effects->findEffect(id) : nullptr;
    }
    if (type.isDerivedFrom(KxAsset::getClassTypeId())) {
        KxAssetMgr* assets = kxPropsDlgAssets(meta);
        return assets != nullptr ? assets->findAsset(id) : nullptr;
    }
    if (type.isDerivedFrom(KxWire::getClassTypeId())) {
        KxEffectMgr* effects = kxPropsDlgEffects(meta);
        return effects != nullptr ? effects->findWire(id) : nullptr;
    }
    return nullptr;
}

// The inspector renames what is selected now, while a sheet dialog renames the element it was
// opened for, even after the selection has moved on.
void KxPropertiesDialog::renameElement() {
    KxMetaMgr* meta = documentMeta();
    if (meta == nullptr) return;
    KxElement* element = nullptr;
    if (inspectorMode)
        element = singleSelected();
    else if (elementId != nullptr)
        element = findElementById(meta, elementId.get());
    if (element == nullptr) return;
    // The change runs as a command that names its element by id. The nothrow form of new returns
    // null when memory runs out, and the rename is then dropped.
    auto* cmd = new (std::nothrow) KxSetElementNameCmd(QbString("SetElementName"), meta);
    if (cmd == nullptr) return;
    cmd->setElementId(element->getId());
    cmd->setName(QbString(nameEdit.getValue().c_str()));
    KxCmdMgr::executeFor(meta, cmd);
}

void KxPropertiesDialog::openSheetForSelection() {
    KxMetaMgr* meta = documentMeta();
    KxSelectionMgr* selection = kxPropsDlgSelection(meta);
    KxPropertiesMgr* properties = kxPropsDlgProperties(meta);
    if (selection == nullptr || properties == nullptr || selection->numSelectedElems() == 0) return;
    const unsigned long id = selection->getSelectedElement(0)->getId()->getIdNum();
    KxPropertiesDialog* dialog =
        properties->isPropertySheetOpen(id) ? findSheetDialog(meta, id) : nullptr;
    // A visible dialog is left as it is, and a hidden one is shown again further down.
    if (dialog != nullptr && dialog->visible()) return;
    if (dialog == nullptr) {
        auto made = std::make_unique<KxPropertiesDialog>(QbString("tarnel"), kSheetTemplate,
                                                         plat::ui::KeyRouter::mainWindow(),
                                                         kSheetPlaceholder, false, meta);
        // The plain pointer must be taken before the move, since made is empty afterwards.
        dialog = made.get();
        kxPropsDlgSheets().push_back({meta, std::move(made)});
    }
    dialog->show(true);
}

KxPropertiesDialog* KxPropertiesDialog::findSheetDialog(KxMetaMgr* meta, unsigned long idNum) {
    for (const KxPropsDlgEntry& entry : kxPropsDlgSheets())
        if (entry.meta == meta && entry.dialog->getElementIdNum() == idNum)
            return entry.dialog.get();
    return nullptr;
}

// The dialogs are first moved out of the shared list and destroyed only once the loop is over, so
// no destructor runs while the list is being edited. The document must still be alive, as those
// destructors remove callbacks from its managers.
void KxPropertiesDialog::closeSheetDialogs(KxMetaMgr* meta) {
    std::vector<KxPropsDlgEntry>& open = kxPropsDlgSheets();
    std::vector<std::unique_ptr<KxPropertiesDialog>> closing;
    for (auto it = open.begin(); it != open.end();)
        if (it->meta == meta) {
            closing.push_back(std::move(it->dialog));
            // erase returns the entry that follows, so the iterator advances only in the other
            // branch.
            it = open.erase(it);
        } else {
            ++it;
        }
    // Dialogs first: their sheets are the properties manager's.
    closing.clear();
    if (KxPropertiesMgr* properties = kxPropsDlgProperties(meta)) properties->closePropertySheets();
}

bool KxPropertiesDialog::onCommand(plat::ui::ControlId id, int code) {
    if (id == kNameEdit && code == plat::ui::code::Apply) {
        renameElement();
        return true;
    }
    if (id == kOpenButton && code == plat::ui::code::Clicked) {
        // Tested again at the click, because the button's state dates from the last
        // updateControls.
        if (canOpenSheet()) openSheetForSelection();
        return true;
    }
    return KxCDialog::onCommand(id, code);
}

bool KxPropertiesDialog::userKey(const plat::ui::KeyEvent& event) {
    // Worked out before the base class handles the key, since that may change the focus this test
    // reads. The viewer gets the focus only afterwards, so the dialog still processes its own
    // Return.
    const bool returnPressed =
        (event.kind == plat::ui::KeyEvent::Char && event.ch == '\r') ||
        (event.kind == plat::ui::KeyEvent::Down && event.key == plat::ui::Key::Return &&
         plat::ui::Window::focus() != nullptr);
    const bool result = KxCDialog::userKey(event);
    if (returnPressed) focusViewer();
    return result;
}

void KxPropertiesDialog::focusViewer() {
    // The first call tests whether a function is set at all; the second fetches it and runs it. An
    // empty function or a null viewer leaves the focus alone.
    if (plat::ui::Window* viewer = viewerForFocus() ? viewerForFocus()() : nullptr)
        viewer->setFocus();
}

// Walks up from the focused window through its parents. If the focus is already within the dialog,
// for example in the name field, a click does not take it away.
bool KxPropertiesDialog::onMouse(const plat::ui::MouseEvent& event) {
    if (event.action == plat::ui::MouseAction::LeftDown) {
        bool inside = false;
        for (plat::ui::Window* w = plat::ui::Window::focus(); w != nullptr; w = w->parent())
            if (w == this) inside = true;
        if (!inside) setFocus();
    }
    return KxCDialog::onMouse(event);
}

void KxPropertiesDialog::selectionChangedCB(QbCallbackObj*, void* self, void* callData) {
    auto* dialog = static_cast<KxPropertiesDialog*>(self);
    // Refreshing comes first: when the selection goes from A to B, B is watched here and A is
    // dropped in the loop. An element that was removed but is the single selected one again is
    // skipped, or it would lose the watch just set.
    dialog->refreshFromSelection();
    if (const auto* change = static_cast<const KxSelectionChange*>(callData))
        for (KxSelectableElement* gone : change->removed)
            if (gone != nullptr && gone != dialog->singleSelected()) dialog->unwatchElement(gone);
}

void KxPropertiesDialog::elementChangedCB(QbCallbackObj*, void* self, void* callData) {
    auto* dialog = static_cast<KxPropertiesDialog*>(self);
    auto* element = static_cast<KxSelectableElement*>(callData);
    dialog->updateTitle(element);
    dialog->updateNameField(element);
}

// Runs for every deletion in the document, so the id decides whether it is this dialog's element.
// The dialog is hidden and not destroyed, because its own callback is still running; the list
// keeps it until closeSheetDialogs.
void KxPropertiesDialog::elementDeletedCB(QbCallbackObj*, void* self, void* callData) {
    auto* dialog = static_cast<KxPropertiesDialog*>(self);
    auto* element = static_cast<KxElement*>(callData);
    if (dialog->inspectorMode || element == nullptr || dialog->elementId == nullptr) return;
    if (element->getId()->getIdNum() != dialog->elementId->getIdNum()) return;
    if (auto* selectable = dynamic_cast<KxSelectableElement*>(element))
        dialog->unwatchElement(selectable);
    dialog->show(false);
    // The properties manager may destroy the element's sheet from now on.
    dialog->releaseSheet();
}
