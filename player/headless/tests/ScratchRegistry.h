#pragma once
// A registry store of the test's own, in a scratch folder, in which the
// OpenGL back-end registered itself: the headless window tests open their
// renderer through it.

#include <platform/Module.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <testsupport/TestPaths.h>
#include <memory>
#include <string>

struct ScratchRegistry {
    testsupport::ScratchDir dir;
    plat::Registry store{dir.file("registry")};
    std::unique_ptr<plat::Module> backEnd;
    explicit ScratchRegistry(const char* name = "offscreen-window") : dir(name) {
        plat::Registry::setInstance(&store);
        backEnd = plat::Module::open(RENDER_GL_PATH);
        auto registerServer =
            backEnd ? reinterpret_cast<int32_t (*)()>(backEnd->symbol("DllRegisterServer"))
                    : nullptr;
        if (registerServer) registerServer();
    }
    ~ScratchRegistry() { plat::Registry::setInstance(nullptr); }
};
