// The and-element's property page, shown with the wx backend for the smoke
// test under Xvfb:
//   logicsmoke <data folder>
#include <cmdtestsupport/KxPageSmoke.h>
#include <framework/KxJwEffectObject.h>
#include <logic/KxLogicEffect.h>
#include <logic/KxLogicPropPage.h>
#include <platformui/App.h>

#include <cstdio>
#include <string>

namespace {

// Returns 1 unless the effect builds and the page is created; after that the app's run gives the
// result. The page lives in the inner block, so it is gone before the effect it shows is
// destroyed.
int runLogicSmoke() {
    auto* gate = new KxLogicAndEffect(nullptr);
    gate->genVrml();
    int code = 1;
    if (gate->isBuiltOK() == 0) {
        std::fprintf(stderr, "logicsmoke: the LogicAnd PROTO did not load\n");
    } else {
        KxLogicAndPropPage page(QbString("logic"));
        page.setEffect(gate);
        if (page.Create(KxLogicAndPropPage::templateId, nullptr)) {
            plat::ui::App app;
            code = app.run();
        }
    }
    gate->destroy();
    delete gate;
    return code;
}

}  // namespace

// An empty folder name is refused like a missing one. The first lambda sets up the effect classes,
// which runLogicSmoke needs before it builds its effect.
int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: logicsmoke <data folder>\n");
        return 1;
    }
    return kxpagesmoke::run(
        argc, argv, "logicsmoke", argv[1], "logic", [] { KxJwEffectObject::initClass(); },
        [&] { return runLogicSmoke(); });
}
