/*
 * Shows the appearance of the current elements in a window with a palette page, a custom page and
 * a blank one, and applies the edits made there. activate stores the elements, merges their
 * appearance, passes it to both pages and chooses one; exchange then brings the controls and the
 * page host in line with that state. An edit returns through setAppearanceCB to setAppearance,
 * which applies it to the elements and activates again to show the result. pageChoice is shared by
 * the radio buttons, the host and redraw, so its values must match the order in which pages are
 * added.
 */
#include <assetkit/KxAIAppearanceBar.h>
#include <assetkit/KxAICustomMaterialDialog.h>
#include <assetkit/KxAIPaletteDialog.h>
#include <assetkit/KxAppearanceWindow.h>

#include <framework/KxApp.h>
#include <managers/KxResourceMgr.h>
#include <platformui/AccelTable.h>
#include <platformui/Controls.h>

#include <iostream>

namespace plui = plat::ui;

namespace {
std::string inspectorString(unsigned int id) {
    QbString text;
    // A string that can't be loaded becomes an empty status text.
    if (!KxResourceMgr::loadString(QbString("assetkit"), id, text)) return {};
    return kxUtf8(text);
}
}  // namespace

KxAppearanceInspector::KxAppearanceInspector()
    : KxAppearanceInspector(KxApp::getApp() != nullptr ? KxApp::getApp()->getMaterialDir()
                                                       : std::string()) {}

KxAppearanceInspector::KxAppearanceInspector(const std::string& paletteFolder)
    : KxCDialog(QbString("assetkit"), nullptr),
      elements(std::make_unique<ElementList>()),
      appearance(std::make_unique<KxAppearance>()),
      palettePage(std::make_unique<KxAIPaletteDialog>(paletteFolder)),
      customPage(std::make_unique<KxAICustomMaterialDialog>()),
      blankPage(std::make_unique<KxCDialog>(QbString("assetkit"), nullptr)) {
    setHandleAccelerators(true);
}

KxAppearanceInspector::~KxAppearanceInspector() {
    // The pages live in the host, the host in this window; each goes out
    // before what holds it.
    while (pageHost.GetPageCount() > 0) pageHost.RemovePage(pageHost.GetPageCount() - 1);
    // SetDlgItem may never have attached the host, for instance when the window was not created,
    // so the parent is checked first.
    if (pageHost.parent() != nullptr) pageHost.parent()->detachChild(pageHost);
}

bool KxAppearanceInspector::onInitDialog() {
    KxCDialog::onInitDialog();
    if (pageHost.SetDlgItem(this, kPageHost)) {
        // The host gets plain pointers while the unique_ptr members keep ownership. This order
        // fixes the indexes that SetActivePage and GetActiveIndex use.
        pageHost.AddPage(palettePage.get(), kPaletteTemplate);
        palettePage->setChangedCallback(&setAppearanceCB, this);
        pageHost.AddPage(customPage.get(), kCustomTemplate);
        customPage->setChangedCallback(&setAppearanceCB, this);
        pageHost.AddPage(blankPage.get(), kBlankTemplate);
        pageHost.SetActivePage(pageChoice);
    }
    return true;
}

bool KxAppearanceInspector::isActive() const { return live() && visible() && activeFlag != 0; }

void KxAppearanceInspector::activate(KxMetaMgr* meta, const ElementList& list) {
    // ignoringCB is set while setAppearance applies a change, so an activation triggered by that
    // change doesn't replace the element list in use.
    if (ignoringCB != 0 || meta == nullptr) return;
    activeFlag = 1;
    // Done before Create, so that the page choice, availability and status are settled when the
    // new window initialises itself.
    setElements(meta, list);
    if (!live()) {
        KxApp* app = KxApp::getApp();
        (void)app;
        Create(kWindowTemplate, plui::KeyRouter::mainWindow());
    }
    updateData(false);
    if (!isActive()) show(true);
}

void KxAppearanceInspector::setElements(KxMetaMgr* meta, const ElementList& list) {
    setMetaMgr(meta);
    *elements = list;
    // Stays 0 for an empty list; otherwise it holds the merge result, whose negative values
    // getStatus turns into messages.
    int merged = 0;
    if (elements->getSize() == 0)
        appearance->clear(KxAppearance::AllSet);
    else
        merged = appearance->setAppearance(*elements);
    paletteAvailable = palettePage->setAppearance(meta, *appearance);
    customAvailable = customPage->setAppearance(meta, *appearance);
    // Must follow customPage->setAppearance, because the normal status text is read from that
    // page.
    getStatus(merged);
    if (appearance->getPage() == KxAppearance::PALETTE_PAGE)
        pageChoice = PalettePage;
    else if (appearance->getPage() == KxAppearance::CUSTOM_PAGE)
        pageChoice = CustomPage;
    // Prefers the palette, then the custom page, and keeps the choice when neither is available.
    // If the appearance asks for the palette with paletteAvailable 0 and customAvailable 1,
    // fallback is CustomPage and the choice moves there; with both 0, exchange shows the blank
    // page.
    const int fallback = paletteAvailable ? PalettePage : customAvailable ? CustomPage : pageChoice;
    if ((pageChoice == PalettePage && !paletteAvailable) ||
        (pageChoice == CustomPage && !customAvailable))
        pageChoice = fallback;
    else if (pageChoice != PalettePage && pageChoice != CustomPage)
        pageChoice = PalettePage;
}

void KxAppearanceInspector::getStatus(int merged) {
    // The first matching case wins, so -2 has to be tested before the general negative case. An id
    // of 0 means there is no obstacle to report, and the custom page supplies the text.
    unsigned int id = 0;
    if (getMetaMgr() == nullptr)
        id = kNoDocument;
    else if (elements->getSize() == 0)
        id = kNoElement;
    else if (merged == -2)
        id = kMixedKinds;
    else if (merged < 0)
        id = kNoAppearance;
    else if (appearance->getValidFlags() == KxAppearance::NoneSet)
        id = kNoElement;
    statusText = id != 0 ? inspectorString(id) : kxUtf8(customPage->getStatus());
}

void KxAppearanceInspector::deactivate() {
    // A second call does nothing. The window isn't hidden here; its pages are emptied by handing
    // them a null manager and a cleared appearance.
    if (activeFlag == 0) return;
    activeFlag = 0;
    setMetaMgr(nullptr);
    elements->removeAll();
    appearance->clear(KxAppearance::AllSet);
    statusText.clear();
    paletteAvailable = palettePage->setAppearance(nullptr, *appearance);
    customAvailable = customPage->setAppearance(nullptr, *appearance);
    updateData(false);
}

void KxAppearanceInspector::exchange(plui::Exchange& dx) {
    KxCDialog::exchange(dx);
    dx.radio(kPaletteRadio, pageChoice);
    dx.prepare(kCustomRadio);
    dx.text(kStatus, statusText);
    // When saving, only the radio choice and text have been exchanged; the enabling and page
    // switching below belong to the refresh direction.
    if (dx.saving()) return;
    control<plui::Window>(kPaletteRadio).enable(paletteAvailable != 0);
    control<plui::Window>(kCustomRadio).enable(customAvailable != 0);
    // No active page means that onInitDialog has not filled the host yet, or could not attach it.
    if (pageHost.GetActivePage() == nullptr) return;
    if (!paletteAvailable && !customAvailable) {
        pageHost.SetActivePage(BlankPage);
    } else if (pageChoice != pageHost.GetActiveIndex()) {
        pageHost.SetActivePage(pageChoice);
        KxAIInspector::setDirty(1);
    }
    pageHost.GetActivePage()->updateData(false);
}

bool KxAppearanceInspector::onCommand(plui::ControlId id, int code) {
    if ((id == kPaletteRadio || id == kCustomRadio) && code == plui::code::Clicked) {
        // updateData(true) reads the clicked radio button into pageChoice; the second call
        // switches the host, and is skipped when that page is already showing.
        if (updateData(true) && pageChoice != pageHost.GetActiveIndex()) updateData(false);
        return true;
    }
    return KxCDialog::onCommand(id, code);
}

// Return hands the keyboard back to the document's 3D view once the window
// has dealt with it; Ctrl shortcuts reach the main window (the base).
bool KxAppearanceInspector::userKey(const plui::KeyEvent& event) {
    const bool enter = event.key == plui::Key::Return &&
                       (event.kind == plui::KeyEvent::Down || event.kind == plui::KeyEvent::Char);
    // The base handles the key first, since moving the focus earlier would take it from the
    // control being edited.
    const bool handled = KxCDialog::userKey(event);
    if (enter) KxAIPaletteDialog::sendFocusToApp();
    return handled || enter;
}

void KxAppearanceInspector::redraw() {
    if (pageChoice == PalettePage)
        palettePage->redraw();
    else if (pageChoice == CustomPage)
        customPage->redraw();
}

void KxAppearanceInspector::OnHide() {
    if (pageChoice == CustomPage) customPage->OnHide();
}

void KxAppearanceInspector::setAppearanceCB(void* self, const KxAppearance& change) {
    if (self != nullptr) static_cast<KxAppearanceInspector*>(self)->setAppearance(change);
}

void KxAppearanceInspector::setAppearance(const KxAppearance& change) {
    // Corrections go into this copy because the caller's change is const. For texture and colour
    // alike, the change is consulted if it may alter that property, otherwise the current merged
    // appearance.
    KxAppearance copy(change);
    // The texture and diffuse colour the elements will have afterwards.
    const KxAppearance& textureSource =
        (change.getChangeableFlags() & KxAppearance::UrlSet) != 0 ? change : *appearance;
    const KxAppearance& diffuseSource =
        (change.getChangeableFlags() & KxAppearance::DiffuseColorSet) != 0 ? change : *appearance;
    const bool textured = (textureSource.getValidFlags() & KxAppearance::UrlSet) != 0 &&
                          ((textureSource.getTrivalueFlags() & KxAppearance::UrlSet) != 0 ||
                           const_cast<KxAppearance&>(textureSource).getUrlFile().getLength() > 0);
    // A black diffuse colour would hide the texture.
    if (textured && (diffuseSource.getTrivalueFlags() & KxAppearance::DiffuseColorSet) == 0 &&
        diffuseSource.getDiffuseColor() == SbColor(0, 0, 0)) {
        // Only a change that carries a diffuse colour can be corrected: (0, 0, 0) becomes (0.001,
        // 0.001, 0.001), nearly black but no longer equal to black. Otherwise the colour belongs
        // to the elements and only a message is printed.
        if ((diffuseSource.getChangeableFlags() & KxAppearance::DiffuseColorSet) != 0)
            copy.setDiffuseColor(SbColor(0.001f, 0.001f, 0.001f));
        else
            std::cerr << "AP: Cannot change black diffuseColor on texture." << std::endl;
    }
    if (elements->getSize() == 0) {
        copy.applyAppearance(TRUE);
    } else {
        ignoringCB = 1;
        copy.applyAppearance(getMetaMgr(), *elements, false, false);
        ignoringCB = 0;
    }
    // A copy is passed because setElements assigns its argument to *elements, and the argument
    // would otherwise be that same list.
    activate(getMetaMgr(), ElementList(*elements));
}
