// glpanel: the OpenGL dispatch panel program.

#include <glpanel/GlPanel.h>

#include <platform/Registry.h>
#include <platformui/App.h>
#include <platformuiwx/WxBackend.h>

#include <cstdio>

int main(int argc, char** argv) {
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    // Must precede the panel, whose onClose reaches the backend through Backend::current().
    plat::ui::Backend::setCurrent(&backend);
    RegistryDispatchStore store(plat::Registry::instance());
    // Stays 1 when the layout is missing; otherwise the loop's result replaces it.
    int code = 1;
    {
        // The inner scope destroys the panel before the current backend is cleared.
        GlPanel panel(store);
        if (!panel.createModeless()) {
            std::fputs("glpanel: the panel's layout is missing\n", stderr);
        } else {
            plat::ui::App app;
            code = app.run();
        }
    }
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
