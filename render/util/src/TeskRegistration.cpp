/*
 * Records a back end in the registry by writing the module file name found from anchor and a
 * display name under the given key, and on removal clears the key's values again unless a debug
 * path is among them.
 */
#include <renderutil/TeskRegistration.h>

#include <platform/Module.h>
#include <platform/Registry.h>

namespace {
constexpr int32_t kRegistrationOk = 0;
constexpr int32_t kRegistrationFailed = int32_t(0x80004005u);
}  // namespace

int32_t teskRegisterBackEnd(const char* key, const char* uiName, const void* anchor) {
    std::string path = plat::moduleFileName(anchor);
    if (path.empty()) return kRegistrationFailed;
    plat::Registry& registry = plat::Registry::instance();
    if (!registry.createKey(key)) return kRegistrationFailed;
    bool ok = registry.setString(key, "path", path) && registry.setString(key, "UIName", uiName);
    return ok ? kRegistrationOk : kRegistrationFailed;
}

int32_t teskUnregisterBackEnd(const char* key) {
    plat::Registry& registry = plat::Registry::instance();
    if (!registry.keyExists(key)) return kRegistrationFailed;
    // "path" goes first, so a key kept for its debug_path is no longer registered; the key itself
    // is not deleted, only its values.
    if (!registry.deleteValue(key, "path")) return kRegistrationFailed;
    std::vector<std::string> names = registry.valueNames(key);
    // A developer's "debug_path" keeps the rest of the key as it is.
    for (const std::string& name : names)
        if (name == "debug_path") return kRegistrationOk;
    for (auto it = names.rbegin(); it != names.rend(); ++it) registry.deleteValue(key, *it);
    return kRegistrationOk;
}
