// The library's start-up tasks: its text module and the appearance record
// type (the appearance defaults register beside their code).
#include <assetkit/KxAppearancePrefs.h>
#include <basics/QbTaskRegistrar.h>
#include <managers/KxResourceMgr.h>

void RegisterKxAssetKitDll() { KxResourceMgr::Register(QbString("assetkit")); }

namespace {
const QbStartupTask assetKitModuleTask("FuncRegisterKxAssetKitDll", 10, &RegisterKxAssetKitDll);
}  // namespace
