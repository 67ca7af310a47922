/*
 * Helpers shared by asset code for registering modules, loading their strings and icon, and
 * fetching prototype definitions on demand. A registrar object wraps a start-up task with a fixed
 * priority.
 */
#include <assetkit/KxAssetFrame.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxProtoFile.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/ZvProtoDef.h>

namespace {
constexpr unsigned int kAppearanceButtonIcon = 169;
constexpr uint32_t kRegistrationPriority = 10;
}  // namespace

KxAssetLibraryRegistrar::KxAssetLibraryRegistrar(const char* taskName, void (*function)())
    : task(taskName, kRegistrationPriority, function) {}

void KxAssetFrame::registerModule(const char* module) { KxResourceMgr::Register(QbString(module)); }

bool KxAssetFrame::requireProtoDef(ZvProtoDef*& slot, const QbString& implFile,
                                   const QbString& protoName, const QbString& module,
                                   unsigned long missingProtoMessage) {
    // The caller's slot serves as the cache: once filled it is not loaded again, while a failed
    // load leaves it null, so the next call tries again and posts the error again.
    if (slot == nullptr) loadProtoDef(slot, implFile, protoName);
    if (slot != nullptr) return true;
    KxErrorMgr::postErrorMessage(module, missingProtoMessage, nullptr, 0);
    return false;
}

QbString KxAssetFrame::moduleString(const QbString& module, unsigned int id) {
    QbString text;
    // A failed load gives an empty string, discarding whatever text might hold.
    if (!KxResourceMgr::loadString(module, id, text)) return QbString();
    return text;
}

const plat::ui::ImageEntry* KxAssetFrame::appearanceButtonIcon() {
    return KxResourceMgr::LoadIconA(QbString("assetkit"), kAppearanceButtonIcon);
}
