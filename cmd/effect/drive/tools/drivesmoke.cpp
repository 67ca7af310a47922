// The drive effect's general page, shown with the wx backend for the smoke
// test under Xvfb:
//   drivesmoke <data folder>
#include <cmdtestsupport/KxPageSmoke.h>
#include <drive/KxDriveEffect.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <platformui/App.h>

#include <cstdio>
#include <numbers>

namespace {

// Returns 1 unless the page is created and the event loop runs; then the loop's own code is
// returned. The negative move and turn exercise the page's handling of direction.
int runDriveSmoke() {
    KxMetaMgr meta;
    auto* drive = new KxDriveEffect(&meta);
    int code = 1;
    if (drive->isBuiltOK() == 0) {
        std::fprintf(stderr, "drivesmoke: the drive effect's PROTOs did not load\n");
    } else {
        KxPropertyTable& properties = drive->getPropertyTable();
        properties.setValue(QbString("driveMove"), -0.5);
        properties.setValue(QbString("driveTurn"), -std::numbers::pi / 4);
        properties.setValue(QbString("driveTilt"), 0.5);
        // Declared in this block so that the page is gone before the effect it points to is
        // destroyed and deleted below.
        KxDriveGenPropPage page(QbString("drive"));
        page.setEffect(drive);
        if (page.Create(KxDriveGenPropPage::templateId, nullptr)) {
            plat::ui::App app;
            code = app.run();
        }
    }
    drive->destroy();
    delete drive;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // An empty folder argument counts as a missing one; the check on argc comes first, so argv[1]
    // exists when it is read.
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: drivesmoke <data folder>\n");
        return 1;
    }
    return kxpagesmoke::run(
        argc, argv, "drivesmoke", argv[1], "drive", [] { KxJwEffectObject::initClass(); },
        [&] { return runDriveSmoke(); });
}
