// A world loaded through the headless host: parsed, instanced, its Scripts
// run (with a small time and memory budget) and written back. The input is
// the world file; the registry is a scratch one of the target's own.

#include <playerheadless/YpHeadlessHost.h>

#include <platform/Registry.h>
#include <playerbase/YpPrefStore.h>

#include <dlfcn.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct Scratch {
    Scratch() {
        char pattern[] = "/tmp/nimbra-fuzz-host-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        folder = made;
        registry = std::make_unique<plat::Registry>(folder + "/registry");
        plat::Registry::setInstance(registry.get());
        std::unique_ptr<YpWin32Prefs> prefs(YpWin32Prefs::create("NimbraPlayer2.1"));
        prefs->setInt("ScriptMemoryLimitMB", 16);
        prefs->setInt("ScriptTimeBudgetMs", 20);
    }
    std::string folder;
    std::unique_ptr<plat::Registry> registry;
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

// libFuzzer keeps the counters of every instrumented module it saw: the
// modules the player loads at run time stay loaded once they were.
void pinModules() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    const auto lib = exe.parent_path().parent_path() / "lib";
    for (const char* name : {"libplayerlang.so", "libplayerscript.so", "libimagegz.so",
                             "libimagepng.so", "libimagejpeg.so", "libimagegif.so"})
        dlopen((lib / name).c_str(), RTLD_NOW | RTLD_NODELETE);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pinModules();
    scratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    const std::string path = scratch().folder + "/world.wrl";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    YpHeadlessHost host;
    host.setLogSink([](int, const std::string&) {});
    if (!host.start() || !host.loadWorld(path) || !host.waitForWorld(5000)) return 0;
    if (host.worldParsed()) {
        std::FILE* out = std::fopen("/dev/null", "w");
        if (out) {
            host.writeWorld(out);
            std::fclose(out);
        }
    }
    return 0;
}
