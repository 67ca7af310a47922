#pragma once
// The core library's module object: when the library loads it finds the
// string table of the user's language (English when that is missing) under
// data/resources/scenecore/ and answers numbered text look-ups from it. A
// missing table never stops the library; look-ups then fail.

#include <memory>
#include <string>

namespace plat::ui {
class ResourceModule;
}

class ZvModule {
public:
    ZvModule() = default;
    virtual ~ZvModule() = default;
    ZvModule(const ZvModule&) = delete;
    ZvModule& operator=(const ZvModule&) = delete;

    // The one module of the library, initialized at load time.
    static ZvModule& getModule();

    // Remembers the module's name; with `load`, finds its string table. False
    // (after one warning on standard error) when no table was found.
    bool initialize(const char* moduleName, bool load);
    void finalize();

    // The text, or null when the table lacks it. The buffer is the module's
    // and is overwritten by the next look-up.
    const char* getString(unsigned int id);
    const std::string& getModuleInstance() const { return moduleName; }
    // Null when no table is loaded.
    std::shared_ptr<const plat::ui::ResourceModule> getResourceInstance() const {
        return resources;
    }

protected:
    // Loads the table of one language; true when found.
    virtual bool loadResources(const std::string& name, const std::string& language);

private:
    bool loadResourceLibrary();

    std::string moduleName;
    std::shared_ptr<const plat::ui::ResourceModule> resources;
    std::string buffer;
};
