// A resource module's files as the program reads them at start: the first
// byte chooses the file (even: .strings, odd: .ui), the rest is its text.
// A module that reads is walked as the dialogs and menus walk it.

#include "support/ScratchFile.h"

#include <platformui/Resources.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 65536) return 0;
    const std::string folder = fuzzscratch::folder();
    const bool layouts = (data[0] & 1) != 0;
    std::remove((folder + "/ENU.strings").c_str());
    std::remove((folder + "/ENU.ui").c_str());
    fuzzscratch::write(layouts ? "ENU.ui" : "ENU.strings", data + 1, size - 1);
    plat::ui::ResourceModule module("fuzz", "ENU", folder);
    std::string error;
    if (!module.read(&error)) {
        if (error.empty()) std::abort();  // a refusal says why
        return 0;
    }
    for (const std::string& name : module.dialogNames()) {
        auto dialog = module.dialog(name);
        if (dialog == nullptr) std::abort();  // a listed dialog is there
        for (const auto& control : dialog->controls) (void)module.string(unsigned(control.id));
    }
    for (int id = 0; id < 64; ++id) {
        (void)module.menu(id);
        (void)module.toolbar(id);
        (void)module.accelerators(id);
        (void)module.cursor(id);
        (void)module.string(unsigned(id));
    }
    return 0;
}
