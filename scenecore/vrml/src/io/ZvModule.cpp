/*
 * Serves message texts to the library by number. A static object starts the singleton module and
 * installs its look-up with JwI18N at load, and undoes both at unload. Texts come from a string
 * table in the user's language, with ENU as the fallback.
 */
#include <scenecore/JwI18N.h>
#include <scenecore/ZvModule.h>

#include <platformui/Resources.h>

#include <cstdio>
#include <string>

namespace {

const char* lookupString(void*, unsigned int id) { return ZvModule::getModule().getString(id); }

// The library's start-up and shut-down: the module and the look-up live for
// exactly the span the library is loaded.
struct ModuleLifetime {
    ModuleLifetime() {
        // The module is first constructed inside this constructor, so it is destroyed after
        // lifetime and the destructor can still use it.
        ZvModule::getModule().initialize("scenecore", true);
        JwI18N::setStringLookupCallback(lookupString, nullptr);
    }
    ~ModuleLifetime() {
        ZvModule::getModule().finalize();
        JwI18N::setStringLookupCallback(nullptr, nullptr);
    }
};

const ModuleLifetime lifetime;

}  // namespace

ZvModule& ZvModule::getModule() {
    static ZvModule module;
    return module;
}

bool ZvModule::initialize(const char* name, bool load) {
    moduleName = name != nullptr ? name : "";
    resources.reset();
    if (!load) return true;
    return loadResourceLibrary();
}

void ZvModule::finalize() { resources.reset(); }

bool ZvModule::loadResourceLibrary() {
    const std::string language = plat::ui::ResourceStore::userLanguage();
    // A failed load leaves resources null, so the test below covers both tries.
    if (!loadResources(moduleName, language) && language != "ENU") loadResources(moduleName, "ENU");
    if (resources) return true;
    // Messages still work, by number; say once why they read that way.
    std::fprintf(stderr,
                 "%s: no string table for language %s or ENU under data/resources/%s; messages "
                 "will read \"undefined resource <id>!\"\n",
                 moduleName.c_str(), language.c_str(), moduleName.c_str());
    return false;
}

bool ZvModule::loadResources(const std::string& name, const std::string& language) {
    resources = plat::ui::ResourceStore::instance().load(name, language);
    return resources != nullptr;
}

// The text is held in buffer, so the pointer lasts only until the next successful call. Null means
// no table or no such id.
const char* ZvModule::getString(unsigned int id) {
    if (!resources) return nullptr;
    const std::optional<std::string> text = resources->string(id);
    if (!text) return nullptr;
    buffer = *text;
    return buffer.c_str();
}
