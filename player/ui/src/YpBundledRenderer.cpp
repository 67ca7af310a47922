/*
 * Opens the renderer modules found in the lib directory beside the running program's own, has them
 * register themselves, and stores which renderer the preferences name.
 */
#include <playerui/YpBundledRenderer.h>

#include <playerbase/YpPrefStore.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool ypRegisterModule(const std::string& path, std::unique_ptr<plat::Module>& module) {
    if (!module) module = plat::Module::open(path);
    // Registration counts only when the module exports DllRegisterServer and that returns 0. If
    // the open fails the pointer stays null, so a later call tries again.
    auto registerServer =
        module ? reinterpret_cast<int32_t (*)()>(module->symbol("DllRegisterServer")) : nullptr;
    return registerServer && registerServer() == 0;
}

}  // namespace

bool ypRegisterBundledRenderer(std::unique_ptr<plat::Module>& backEnd) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink writes no terminator, so the string is built from the returned length.
    if (n <= 0) return false;
    std::string dir(self, size_t(n));
    dir = dir.substr(0, dir.rfind('/'));
    if (!ypRegisterModule(dir + "/../lib/librender_gl.so", backEnd)) return false;
    // Loaded once for the process: a renderer made from it may live until
    // the end.
    static std::unique_ptr<plat::Module>* d3d = new std::unique_ptr<plat::Module>;
    // The result is ignored: only the GL module decides success.
    ypRegisterModule(dir + "/../lib/librender_d3d.so", *d3d);
    return true;
}

bool ypChooseRenderer(const char* name) {
    if (!name || (std::strcmp(name, "OpenGL") != 0 && std::strcmp(name, "D3D") != 0)) return false;
    std::unique_ptr<YpWin32Prefs> prefs(YpWin32Prefs::create(""));
    return prefs && prefs->setString("renderer", name) != 0;
}
