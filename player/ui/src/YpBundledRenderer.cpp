#include <playerui/YpBundledRenderer.h>

#include <unistd.h>
#include <cstdint>
#include <string>

bool ypRegisterBundledRenderer(std::unique_ptr<plat::Module>& backEnd) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    std::string dir(self, size_t(n));
    dir = dir.substr(0, dir.rfind('/'));
    backEnd = plat::Module::open(dir + "/../lib/librender_gl.so");
    auto registerServer =
        backEnd ? reinterpret_cast<int32_t (*)()>(backEnd->symbol("DllRegisterServer")) : nullptr;
    return registerServer && registerServer() == 0;
}
