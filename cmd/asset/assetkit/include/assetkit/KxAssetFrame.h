#pragma once
// What every asset plug-in library shares: the start-up task that registers
// its resource module, the class-wide PROTO definition its assets are built
// from, the module texts an asset names itself with, the property page kept
// per asset or per class, the create command, and the icon of the
// appearance button on the asset pages. The element type of each asset class
// comes from KX_ELEMENT_SOURCE (the type task at priority 100).

#include <assetcommand/KxCreateAssetCommand.h>
#include <basics/QbString.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxProtoFile.h>
#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>

#include <new>

class KxAsset;
class KxMetaMgr;
class ZvProtoDef;
namespace plat::ui {
struct ImageEntry;
}

// Registers a start-up task of priority 10 while the library is loaded and
// takes it back by name when it unloads.
class KxAssetLibraryRegistrar {
public:
    KxAssetLibraryRegistrar(const char* taskName, void (*function)());

private:
    QbStartupTask task;
};

// The registration task of an asset library, "FuncRegisterKx<Word>AssetDll":
// registers the resource module `module` (the answer is ignored).
#define KX_ASSET_LIBRARY(Word, module)                                              \
    void FuncRegisterKx##Word##AssetDll() { KxAssetFrame::registerModule(module); } \
    static KxAssetLibraryRegistrar kxAssetLibraryRegistrarFor##Word(                \
        "FuncRegisterKx" #Word "AssetDll", &FuncRegisterKx##Word##AssetDll)

namespace KxAssetFrame {

void registerModule(const char* module);

// Reads `protoName` of the PROTO file `implFile` into `slot`: the reference
// held before is released and the new definition (maybe null) is kept.
inline void loadProtoDef(ZvProtoDef*& slot, const QbString& implFile, const QbString& protoName) {
    KxLoadProtoDefInto(slot, implFile, protoName);
}

// The asset constructor's step: loads the definition when `slot` is null and,
// when it is still null, posts the module's missing-PROTO message (each
// attempt posts again). True when there is a definition.
bool requireProtoDef(ZvProtoDef*& slot, const QbString& implFile, const QbString& protoName,
                     const QbString& module, unsigned long missingProtoMessage);

// Releases a class's definition when the library unloads.
using ProtoDefRelease = KxProtoDefRelease;

// String `id` of the module; empty when it is missing.
QbString moduleString(const QbString& module, unsigned int id);

// Icon 169 of "assetkit", shown on the appearance button of the asset
// pages; null when the resource is missing.
const plat::ui::ImageEntry* appearanceButtonIcon();

// Puts the asset's page in the sheet: `page` is made on first use with the
// module name and kept (per asset, or class-wide for the inspector), then
// bound to the meta manager and the asset.
template <class Page>
void addAssetPage(Page*& page, const QbString& module, KxMetaMgr* meta, KxCPropertySheet* sheet,
                  KxAsset* asset) {
    if (page == nullptr) page = new Page(module);
    if (sheet != nullptr) sheet->AddPropertyPage(page);
    page->setMetaMgr(meta);
    page->setAsset(asset);
}

}  // namespace KxAssetFrame

// The create command of one asset class. `Derived` names the command (its
// static doGetType) and `Asset` the class it makes, constructed with the
// command's meta manager on the first run; a redo puts back the same asset.
template <class Derived, class Asset>
class KxAssetCreateCommand : public KxCreateAssetCommand {
public:
    KxAssetCreateCommand(const QbString& name, KxMetaMgr* meta, const char* module,
                         unsigned int nameStringId, unsigned int toolTipStringId)
        : KxCreateAssetCommand(name, meta) {
        KxCmd::setLocalName(QbString(module), nameStringId);
        KxCmd::setToolTip(QbString(module), toolTipStringId);
    }

    bool isOfType(const QbString& name) const override {
        return name == Derived::doGetType() || KxCreateAssetCommand::isOfType(name);
    }
    QbCmd* clone() const override {
        return new (std::nothrow) Derived(static_cast<const Derived&>(*this));
    }

    Result doExecute() override {
        auto* held = dynamic_cast<Asset*>(getAsset());
        const bool firstRun = held == nullptr;
        if (firstRun) {
            held = new (std::nothrow) Asset(getMetaMgr());
            setAsset(held);
        }
        const Result result = commonExecute();
        if (result == Executed) afterExecute(held, firstRun);
        return result;
    }

protected:
    // The asset class's own step once the asset is in the document.
    virtual void afterExecute(Asset*, bool /*firstRun*/) {}
};
