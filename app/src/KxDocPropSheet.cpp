/*
 * Shows the document properties dialog with three pages and applies their edits together.
 * kxRunDocPropSheet makes the sheet on first use, keeps it in the document's area state, binds it
 * to the document, runs it modally and calls applyChanges on IDOK. While the dialog runs, a
 * file-level pointer lets kxShowDocSheetPage switch its page.
 */
#include <app/KxDocPropSheet.h>

#include <app/KxDoc.h>
#include <app/KxDocClearToPropPage.h>
#include <app/KxDocDialogs.h>
#include <app/KxDocDocPropPage.h>
#include <app/KxDocFallbackPropPage.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxResourceMgr.h>

namespace {
KxDocPropSheet* gDocSheetShown = nullptr;

std::string docSheetCaption(unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return {};
    return kxUtf8(text);
}
}  // namespace

KxDocPropSheet::KxDocPropSheet(unsigned int captionId, plat::ui::Window* parent, int first)
    : KxDocPropSheet(docSheetCaption(captionId), parent, first) {}

KxDocPropSheet::KxDocPropSheet(const std::string& caption, plat::ui::Window*, int first)
    : KxCPropertySheet(QbString("tarnel"), caption), firstPage(first) {
    addPages();
}

KxDocPropSheet::~KxDocPropSheet() {
    // The pages go before the sheet forgets them.
    while (pageCount() > 0) removePage(pageCount() - 1);
}

void KxDocPropSheet::addPages() {
    docPage = std::make_unique<KxDocDocPropPage>();
    fallbackPage_ = std::make_unique<KxDocFallbackPropPage>();
    clearToPage_ = std::make_unique<KxDocClearToPropPage>();
    // The sheet gets raw pointers while the unique_ptr members keep ownership, so a page must be
    // removed from the sheet before its member is destroyed.
    AddPropertyPage(docPage.get());
    AddPropertyPage(fallbackPage_.get());
    AddPropertyPage(clearToPage_.get());
}

void KxDocPropSheet::setDoc(KxDoc* newDoc) {
    doc = newDoc;
    metaMgr = doc != nullptr ? doc->getMetaMgr() : nullptr;
    docPage->setDoc(doc);
    fallbackPage_->setDoc(doc);
    clearToPage_->setDoc(doc);
}

void KxDocPropSheet::setClearColor(float r, float g, float b) {
    clearToPage_->setClearColor(r, g, b);
}

bool KxDocPropSheet::applyChanges() {
    const bool docChanged = docPage->isChanged();
    const bool fallbackChanged = fallbackPage_->isChanged();
    const bool clearChanged = clearToPage_->isChanged();
    // With nothing changed no chain is opened, so pressing OK on an untouched dialog runs no
    // command.
    if (!docChanged && !fallbackChanged && !clearChanged) return true;
    if (!kxBeginDocPropsChain(doc)) {
        kxEndDocPropsChain(doc);
        return false;
    }
    // The document page goes first and can stop the rest: if it fails, the other two pages are not
    // applied.
    if (docChanged && !docPage->applyChanges()) {
        kxEndDocPropsChain(doc);
        return false;
    }
    if (fallbackChanged) fallbackPage_->applyChanges();
    if (clearChanged) clearToPage_->applyChanges();
    kxEndDocPropsChain(doc);
    return true;
}

KxDocPropSheet* kxDocPropSheetOf(KxDoc& doc) {
    // Gives null until kxRunDocPropSheet has filled the slot. The cast relies on that function
    // storing exactly this type under the same key.
    return static_cast<KxDocPropSheet*>(doc.areaState("document properties").get());
}

int kxRunDocPropSheet(KxDoc& doc) {
    std::shared_ptr<void>& slot = doc.areaState("document properties");
    // The shared_ptr<void> still destroys a KxDocPropSheet correctly, because make_shared fixed
    // the deleter when the object was made.
    if (!slot) slot = std::make_shared<KxDocPropSheet>(2u, nullptr, 0);
    auto* sheet = static_cast<KxDocPropSheet*>(slot.get());
    sheet->setDoc(&doc);
    if (KxDocPropertiesMgr* props = doc.getDocPropertiesMgr()) {
        const SbColor& colour = props->getClearColor();
        sheet->setClearColor(colour[0], colour[1], colour[2]);
    }
    // Set only around DoModal, so page switching is refused once the dialog has closed.
    gDocSheetShown = sheet;
    const int result = sheet->DoModal(0);
    gDocSheetShown = nullptr;
    if (result == plat::ui::IDOK) sheet->applyChanges();
    return result;
}

bool kxShowDocSheetPage(int index) {
    return gDocSheetShown != nullptr && gDocSheetShown->setActive(index);
}
