/*
 * Looks up player settings by kind and key, in the registry or in resource tables that modules
 * register, and checks which media support the machine has. The tables sit in one map behind a
 * mutex; the "playercore" table must be registered before PROTOS_FILE yields a text. A key or
 * value that is not found gives an empty string, not null.
 */
#include <playerbase/YpSettings.h>

#include <playerbase/YpLog.h>

#include <mediacore/MvVersion.h>
#include <platform/Registry.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr const char* kPlayerKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\NimbraSoftware\\NimbraPlayer\\2.1";
constexpr const char* kUrnKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\vrml-urn";
constexpr size_t kMaxPath = 260;

struct Resources {
    std::mutex mutex;
    std::map<std::string, YpResourceTable> tables;
    // Built on first use, so a module may register its table even during static initialisation.
    static Resources& instance() {
        static Resources r;
        return r;
    }
};

// A registry text counts when it is a string value, not empty and fits a path.
std::string registryText(const char* key, const char* name) {
    plat::Registry& registry = plat::Registry::instance();
    std::string value;
    // The terminator counts against the limit, so 259 characters pass and 260 are refused.
    if (registry.valueType(key, name) != plat::Registry::Type::String ||
        !registry.getString(key, name, &value) || value.empty() || value.size() + 1 > kMaxPath) {
        return std::string();
    }
    return value;
}

// A URN namespace names a folder below the URN folder: a plain name only.
bool plainName(const char* name) {
    return *name && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
           !std::strpbrk(name, "/\\");
}

std::string setting(int kind, const char* key) {
    switch (kind) {
        case kYpSettingResource: {
            if (std::strcmp(key, "PROTOS_FILE") != 0) return std::string();
            Resources& r = Resources::instance();
            // Held while the table function runs and its text is copied, so the module cannot be
            // unregistered in between. The function must not register modules itself: the mutex is
            // not recursive.
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = r.tables.find("playercore");
            const char* text = it != r.tables.end() ? it->second("PROTOS_FILE", 290) : nullptr;
            return text ? text : "";
        }
        case kYpSettingHelpPage:
            if (std::strcmp(key, "\\frames-help.html") != 0 &&
                std::strcmp(key, "\\mediahelp.html") != 0) {
                return std::string();
            }
            // Without a usable DOC_DIR the answer is the key alone.
            return registryText(kPlayerKey, "DOC_DIR") + key;
        case kYpSettingHomePage:
            return std::strcmp(key, "HomePageURL") == 0 || std::strcmp(key, "FeedbackURL") == 0
                       ? registryText(kPlayerKey, key)
                       : std::string();
        case kYpSettingUrnFolder: {
            if (!plainName(key)) return std::string();
            // A registered value is the namespace's ';'-separated folder
            // list as it stands; only the default folder gets the namespace.
            std::string folders = registryText(kUrnKey, key);
            return folders.empty() ? kYpDefaultUrnFolder + std::string(key) : folders;
        }
        default: return std::string();
    }
}

void warn(uint32_t id, const char* text) {
    if (YpLog::theLog) YpLog::theLog->warning(id, "%s", text);
}

}  // namespace

YpString* ypGetSetting(int kind, const char* key) {
    // The caller owns the new string. A null key is looked up as "", which no kind accepts, so the
    // result is empty.
    return new YpString(setting(kind, key ? key : "").c_str());
}

int ypCheckMediaSupport() {
    uint32_t directX = 0, windows = 0, activeMovie = 0;
    GetDXAndWin32Version(&directX, &windows, &activeMovie);
    if (!activeMovie) {
        warn(0x80000588,
             "ActiveMovie not available. Video will be disabled.  Audio which is not uncompressed "
             "WAV or MIDI "
             "will be disabled.");
    }
    // Tested even when ActiveMovie is missing, so both warnings can appear. The result is 1 only
    // when both checks pass.
    if (directX < 0x300) {
        warn(0x80000589,
             "DirectX 3.0 or later not detected.  Spatialization will be limited to simple "
             "left/right pan "
             "calculation.");
        return 0;
    }
    return activeMovie ? 1 : 0;
}

void ypRegisterResourceModule(const char* moduleName, YpResourceTable table) {
    if (!moduleName) return;
    Resources& r = Resources::instance();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A null table unregisters the module; registering a name again replaces its former table.
    if (table) {
        r.tables[moduleName] = table;
    } else {
        r.tables.erase(moduleName);
    }
}
