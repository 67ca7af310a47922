// Where each placard puts its page: its own page on the property sheet, kept
// as long as the asset, and one page of its class in the inspector, kept as
// long as the library.
#include <assetkit/KxAssetFrame.h>
#include <placard/KxBGImagePropPage.h>
#include <placard/KxBackgroundImageAsset.h>
#include <placard/KxImageAsset.h>
#include <placard/KxImageFilePropPage.h>
#include <placard/KxOvalAsset.h>
#include <placard/KxRectAsset.h>
#include <placard/KxRectOvalMainPropPage.h>

#include <memory>

KxImageFilePropPage* KxImageAsset::mygInspFileProp = nullptr;
KxBGImagePropPage* KxBackgroundImageAsset::mygInspProp = nullptr;
KxRectOvalMainPropPage* KxOvalAsset::mygInspMainProp = nullptr;
KxRectOvalMainPropPage* KxRectAsset::mygInspMainProp = nullptr;

namespace {
template <class Page>
void addOwnPlacardPage(std::unique_ptr<KxCPropertyPage>& slot, KxAsset* asset, KxMetaMgr* meta,
                       KxCPropertySheet* sheet) {
    if (slot == nullptr) slot = std::make_unique<Page>(asset->getDllName());
    if (sheet != nullptr) sheet->AddPropertyPage(slot.get());
    slot->setMetaMgr(meta);
    slot->setAsset(asset);
}
}  // namespace

void KxImageAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    addOwnPlacardPage<KxImageFilePropPage>(ownPage, this, meta, sheet);
}
void KxImageAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygInspFileProp, getDllName(), meta, sheet, this);
}

void KxBackgroundImageAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    addOwnPlacardPage<KxBGImagePropPage>(ownPage, this, meta, sheet);
}
void KxBackgroundImageAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygInspProp, getDllName(), meta, sheet, this);
}

void KxOvalAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    addOwnPlacardPage<KxRectOvalMainPropPage>(ownPage, this, meta, sheet);
}
void KxOvalAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygInspMainProp, getDllName(), meta, sheet, this);
}

void KxRectAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    addOwnPlacardPage<KxRectOvalMainPropPage>(ownPage, this, meta, sheet);
}
void KxRectAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygInspMainProp, getDllName(), meta, sheet, this);
}
