#pragma once
// A library's per-language resource module: the library's strings and
// layouts from data/resources/<library>/<LANG>.*, in the user's language with
// English as the fallback. One object per library.

#include <platformui/Resources.h>

#include <memory>
#include <string>

class QbModule {
public:
    QbModule() = default;
    virtual ~QbModule() = default;
    QbModule(const QbModule&) = default;
    QbModule& operator=(const QbModule&) = default;

    // Remembers the library's name; with `load`, finds its resources in the
    // user's language, then in English. When neither exists a box shows where
    // they were looked for and the answer is false.
    bool initialize(const char* libraryName, bool load);
    void finalize();

    // The string, or the empty text; the buffer is shared by every module and
    // overwritten by the next call (at most 4096 bytes are kept).
    const char* getString(unsigned id) const;
    const std::string& getModuleInstance() const { return module_; }
    // Null until a resource module is loaded.
    std::shared_ptr<const plat::ui::ResourceModule> getResourceInstance() const {
        return resource_;
    }
    // The language of the loaded resources, empty when none.
    std::string getResourceLanguage() const { return resource_ ? resource_->language() : ""; }

protected:
    // Loads the resources of one language; true when found.
    virtual bool loadResources(const std::string& name, const std::string& language);

private:
    bool loadResourceLibrary();

    std::string module_;
    std::shared_ptr<const plat::ui::ResourceModule> resource_;
};
