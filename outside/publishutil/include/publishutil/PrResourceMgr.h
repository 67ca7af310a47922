#pragma once
// Chooses the resource tables of one module in the user's language (English
// when that language has none) and hands them to the module that asked; the
// publishing core looks every message text up through it.

#include <platformui/Resources.h>

#include <memory>
#include <string>

class PrResourceMgr {
public:
    explicit PrResourceMgr(const std::string& module);
    PrResourceMgr(const PrResourceMgr&) = delete;
    PrResourceMgr& operator=(const PrResourceMgr&) = delete;

    // Null when the module has no tables in either language.
    std::shared_ptr<const plat::ui::ResourceModule> getResourceHandle() const { return module_; }
    // The string, or "" when there is none.
    std::string loadString(unsigned id) const;

private:
    std::shared_ptr<const plat::ui::ResourceModule> module_;
};
