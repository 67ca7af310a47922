// The property pages of the 3D text: four of its own for the property
// sheet, and four shared by every text for the inspector.

#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxLetterPropPages.h>
#include <managers/KxCPropertySheet.h>

#include <array>
#include <new>

KxTypographyPropPage* KxLetterAsset::mygInspTypographyProp = nullptr;
KxTypeSpacingPropPage* KxLetterAsset::mygInspSpacingProp = nullptr;
KxTypeExtrusionPropPage* KxLetterAsset::mygInspExtrusionProp = nullptr;
KxTypeGeneralPropPage* KxLetterAsset::mygInspGeneralProp = nullptr;

namespace {
// Makes the page on first use, then puts it in the sheet and aims it at
// the text. The text's own setAsset is the one that refreshes the page.
template <class Page>
void letterAddPage(Page*& page, const QbString& module, KxMetaMgr* meta, KxCPropertySheet* sheet,
                   KxLetterAsset* text) {
    if (page == nullptr) page = new (std::nothrow) Page(module);
    if (page == nullptr) return;
    if (sheet != nullptr) sheet->AddPropertyPage(page);
    page->setMetaMgr(meta);
    page->setAsset(text);
}
}  // namespace

void KxLetterAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    const QbString module = getDllName();
    letterAddPage(typographyPage, module, meta, sheet, this);
    letterAddPage(spacingPage, module, meta, sheet, this);
    letterAddPage(extrusionPage, module, meta, sheet, this);
    letterAddPage(generalPage, module, meta, sheet, this);
}

void KxLetterAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    const QbString module = getDllName();
    letterAddPage(mygInspTypographyProp, module, meta, sheet, this);
    letterAddPage(mygInspSpacingProp, module, meta, sheet, this);
    letterAddPage(mygInspExtrusionProp, module, meta, sheet, this);
    letterAddPage(mygInspGeneralProp, module, meta, sheet, this);
}

std::array<KxLetterPropPage*, 8> KxLetterAsset::textPages() const {
    return {typographyPage, mygInspTypographyProp, spacingPage, mygInspSpacingProp,
            extrusionPage,  mygInspExtrusionProp,  generalPage, mygInspGeneralProp};
}

void KxLetterAsset::updateProperties(KxCPropertySheet* sheet) {
    selection.makeValid(getNumChars());
    KxAsset::updateProperties(sheet, true);
    if (sheet == nullptr) return;
    plat::ui::Page* active = sheet->activePage();
    if (active == nullptr) return;
    for (KxLetterPropPage* page : textPages())
        if (page != nullptr && page == active) {
            page->updateAttributes();
            return;
        }
}

void KxLetterAsset::pagesBeginUpdate() {
    for (KxLetterPropPage* page : textPages())
        if (page != nullptr) page->beginUpdate();
}

void KxLetterAsset::pagesEndUpdate() {
    for (KxLetterPropPage* page : textPages())
        if (page != nullptr) page->endUpdate();
}

void KxLetterAsset::refreshGeneralPages() {
    if (generalPage != nullptr) generalPage->updateAttributes();
    if (mygInspGeneralProp != nullptr) mygInspGeneralProp->updateAttributes();
}

void KxLetterAsset::releasePages() {
    delete typographyPage;
    delete spacingPage;
    delete extrusionPage;
    delete generalPage;
    typographyPage = nullptr;
    spacingPage = nullptr;
    extrusionPage = nullptr;
    generalPage = nullptr;
    // The shared pages outlive every text: they must not keep a dead one.
    const std::array<KxLetterPropPage*, 4> shared{mygInspTypographyProp, mygInspSpacingProp,
                                                  mygInspExtrusionProp, mygInspGeneralProp};
    for (KxLetterPropPage* page : shared)
        if (page != nullptr && page->getAsset() == this)
            page->setAsset(static_cast<KxLetterAsset*>(nullptr));
}
