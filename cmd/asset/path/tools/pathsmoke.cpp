// The path property page on a two-point path, shown with the wx backend for
// the smoke test under Xvfb:
//   pathsmoke <data folder>
#include <cmdtestsupport/KxPageSmoke.h>
#include <framework/KxJwAssetObject.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <path/KxPathPropPage.h>
#include <platformui/App.h>

#include <cstdio>
#include <string>

namespace {

int runSmoke() {
    auto* path = new KxPathAsset(nullptr);
    if (path->getProtoDef() == nullptr) {
        std::fprintf(stderr, "pathsmoke: the Path PROTO did not load\n");
        delete path;
        return 1;
    }
    path->genVrml();
    path->appendPoint(SbVec3f(0, 0, 0));
    path->appendPoint(SbVec3f(1, 0, 0));
    path->updatePath();
    path->reparamPath();
    // Stays 1 when Create fails, so a page that cannot be built counts as a failed run.
    int code = 1;
    {
        // The inner block destroys the page before the asset it was given, which is freed below.
        KxPathPropPage page(QbString("path"));
        page.setAsset(path);
        if (page.Create(KxPathPropPage::templateId, nullptr)) {
            plat::ui::App app;
            code = app.run();
        }
    }
    // The path was made with a null meta manager and added to no document, so it is freed here.
    path->destroy();
    delete path;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // An empty folder argument is refused just like a missing one.
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: pathsmoke <data folder>\n");
        return 1;
    }
    return kxpagesmoke::run(
        argc, argv, "pathsmoke", argv[1], "path",
        [] {
            // runSmoke registers no classes itself and relies on these two calls.
            KxJwAssetObject::initClass();
            KxPathFeedback::initClass();
        },
        [&] { return runSmoke(); });
}
