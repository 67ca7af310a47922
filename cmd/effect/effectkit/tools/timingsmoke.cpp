// A one-shot timing page on a timed effect with easing, shown with the wx
// backend for the smoke tests under Xvfb:
//   timingsmoke <data folder> path|shared
// "path" shows the path effects' one-shot page, "shared" the shared one.
#include <cmdtestsupport/KxPageSmoke.h>
#include <effectkit/KxTimingPropPages.h>
#include <framework/KxEffect.h>
#include <masterclock/KxPathTimerPropPages.h>
#include <platformui/App.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFTime.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Only the timing properties the pages read.
class TimingSmokeEffect : public KxEffect {
public:
    // Fills the property table by hand with pointers to the members, under the names the pages ask
    // for. There is no isInstant entry, so the shared page's toggle writes only instantOrGradual.
    TimingSmokeEffect() : KxEffect(nullptr) {
        KxPropertyTable& t = getPropertyTable();
        t.addEntry(QbString("fixedDuration"), &duration);
        t.addEntry(QbString("fixedDurationDelta"), &variation);
        t.addEntry(QbString("easeInTime"), &easeIn);
        t.addEntry(QbString("easeOutTime"), &easeOut);
        t.addEntry(QbString("hardStop"), &hardStop);
        t.addEntry(QbString("instantOrGradual"), &instant);
        // The values obey the page's own rules: the variation leaves 2.5 - 0.25 = 2.25, and the
        // eases need 0.5 + 0.75 = 1.25.
        duration.setValue(SbTime(2.5));
        variation.setValue(SbTime(0.25));
        easeIn.setValue(SbTime(0.5));
        easeOut.setValue(SbTime(0.75));
        // Gradual, so the shared page opens with its timing fields enabled.
        instant.setValue(0);
    }
    void genVrml() override {}
    KxEffectPolicy* getPolicy() const override { return nullptr; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("effectkit"); }
    unsigned int getTitleId() const override { return 0; }
    void setUpPropertyTable() override {}

private:
    SoSFTime duration, variation, easeIn, easeOut;
    SoSFBool hardStop;
    SoSFInt32 instant;
};

int runTimingSmoke(bool path) {
    // Declared before the page, so it is destroyed after it; the page keeps a plain pointer to the
    // effect.
    TimingSmokeEffect effect;
    std::unique_ptr<KxTimingPropPage> page;
    unsigned int templateId = 0;
    if (path) {
        page = std::make_unique<KxPath1ShotTimerPropPage>(QbString("masterclock"));
        templateId = KxPath1ShotTimerPropPage::templateId;
    } else {
        page = std::make_unique<KxOneShotTimingPropPage>(QbString("effectkit"));
        templateId = KxOneShotTimingPropPage::templateId;
    }
    // Called before the window exists, so the shared page only fills its members here and does not
    // refresh any control.
    page->setEffect(&effect);
    if (!page->Create(templateId, nullptr)) return 1;
    plat::ui::App app;
    return app.run();
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so the later conditions can read both arguments. An empty data
    // folder is refused too.
    if (argc != 3 || !*argv[1] ||
        (std::strcmp(argv[2], "path") != 0 && std::strcmp(argv[2], "shared") != 0)) {
        std::fprintf(stderr, "usage: timingsmoke <data folder> path|shared\n");
        return 1;
    }
    // The check above let only two words through, so anything but "path" means "shared" here.
    const bool path = std::strcmp(argv[2], "path") == 0;
    // The module named here is the one the chosen page is built with in runTimingSmoke. The lambda
    // holds its own copy of the choice.
    return kxpagesmoke::run(argc, argv, "timingsmoke", argv[1], path ? "masterclock" : "effectkit",
                            nullptr, [path] { return runTimingSmoke(path); });
}
