// The image placard's property page on a small image, shown with the wx
// backend for the smoke test under Xvfb:
//   placardsmoke <data folder>
#include <cmdtestsupport/KxPageSmoke.h>
#include <framework/KxJwAssetObject.h>
#include <placard/KxImageAsset.h>
#include <placard/KxImageFilePropPage.h>
#include <platformui/App.h>

#include <cstdio>
#include <string>

void FuncRegisterKxPlacardAssetDll();

namespace {

// Returns the exit code of the program: 1 when the PROTO, the picture or the page fails, else the
// answer of the event loop. The image belongs to this function, with no document behind it, so
// each way out has to delete it.
int runSmoke(const std::string& picture) {
    auto* image = new KxImageAsset(nullptr);
    if (image->getProtoDef() == nullptr) {
        std::fprintf(stderr, "placardsmoke: the Placard PROTO did not load\n");
        delete image;
        return 1;
    }
    image->genVrml();
    int code = 1;
    if (image->setUrl(QbString(picture.c_str()), nullptr) == 0) {
        std::fprintf(stderr, "placardsmoke: cannot read %s\n", picture.c_str());
    } else {
        // The page lives in this inner block, so it is gone before the image it shows is destroyed
        // below.
        KxImageFilePropPage page(QbString("placard"));
        page.setAsset(image);
        if (page.Create(KxImageFilePropPage::templateId, nullptr)) {
            plat::ui::App app;
            code = app.run();
        }
    }
    image->destroy();
    delete image;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // An empty folder name is refused too, since the picture path below would then start at the
    // root.
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: placardsmoke <data folder>\n");
        return 1;
    }
    return kxpagesmoke::run(
        argc, argv, "placardsmoke", argv[1], "placard",
        [] {
            KxJwAssetObject::initClass();
            FuncRegisterKxPlacardAssetDll();
        },
        [&] { return runSmoke(std::string(argv[1]) + "/resources/assetkit/images/icon-169.png"); });
}
