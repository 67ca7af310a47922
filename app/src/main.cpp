// velora: the authoring program.

#include <app/KxAppImplementation.h>
#include <app/KxMainView.h>
#include <app/KxMemoryReserve.h>
#include <app/KxShellApp.h>

#include <platformuiwx/WxBackend.h>

#include <cstdio>

int main(int argc, char** argv) {
    KxMemoryReserve::install();
    KxMainView::registerView();
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) {
        std::fputs("velora: cannot open the display\n", stderr);
        return 1;
    }
    plat::ui::Backend::setCurrent(&backend);
    int code = 1;
    {
        KxAppImplementation app;
        KxShellApp shell(app, std::vector<std::string>(argv + 1, argv + argc));
        code = shell.run();
    }
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
