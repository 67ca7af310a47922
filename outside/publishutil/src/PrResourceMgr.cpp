/*
 * Loads the tables once, at construction, and answers lookups with "" when either the tables or
 * the string are missing.
 */
#include <publishutil/PrResourceMgr.h>

PrResourceMgr::PrResourceMgr(const std::string& module) {
    auto& store = plat::ui::ResourceStore::instance();
    module_ = store.load(module, plat::ui::ResourceStore::userLanguage());
    if (!module_) module_ = store.load(module, "ENU");
}

std::string PrResourceMgr::loadString(unsigned id) const {
    if (!module_) return {};
    return module_->string(id).value_or(std::string());
}
