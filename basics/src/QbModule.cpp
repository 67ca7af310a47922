#include <basics/QbModule.h>

#include <platformui/Services.h>

#include <cstring>

bool QbModule::initialize(const char* libraryName, bool load) {
    module_ = libraryName ? libraryName : "";
    resource_.reset();
    if (!load) return true;
    return loadResourceLibrary();
}

void QbModule::finalize() { resource_.reset(); }

bool QbModule::loadResources(const std::string& name, const std::string& language) {
    resource_ = plat::ui::ResourceStore::instance().load(name, language);
    return resource_ != nullptr;
}

bool QbModule::loadResourceLibrary() {
    if (module_.empty()) return false;
    std::string language = plat::ui::ResourceStore::userLanguage();
    if (loadResources(module_, language)) return true;
    if (language != "ENU" && loadResources(module_, "ENU")) return true;
    const auto& roots = plat::ui::ResourceStore::instance().roots();
    plat::ui::MessageBoxRequest box;
    box.text = (roots.empty() ? std::string(".") : roots.front()) + "/" + module_;
    box.caption = "Can't load my resource dll!";
    box.style = plat::ui::mb::Ok;
    plat::ui::messageBox(box);
    return false;
}

const char* QbModule::getString(unsigned id) const {
    static char buffer[4097];
    buffer[0] = '\0';
    if (!resource_) return buffer;
    auto text = resource_->string(id);
    if (!text) return buffer;
    size_t n = std::min(text->size(), sizeof buffer - 1);
    std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return buffer;
}
