// The general page of the move, turn or spin effect, shown with the wx
// backend for the smoke tests under Xvfb:
//   motionpagesmoke <data folder> move|turn|spin
#include <cmdtestsupport/KxPageSmoke.h>
#include <framework/KxEffect.h>
#include <move/KxMoveGenPropPage.h>
#include <platformui/App.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFVec3f.h>
#include <spin/KxSpinGenPropPage.h>
#include <turn/KxTurnGenPropPage.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Only the properties the three pages read.
class MotionSmokeEffect : public KxEffect {
public:
    // The table is given the addresses of the member fields, so the fields must live as long as
    // the table is read. Values set afterwards through the fields are what the pages find under
    // these names.
    MotionSmokeEffect() : KxEffect(nullptr) {
        KxPropertyTable& t = getPropertyTable();
        t.addEntry(QbString("range"), &range);
        t.addEntry(QbString("turn"), &turn);
        t.addEntry(QbString("tilt"), &tilt);
        t.addEntry(QbString("twist"), &twist);
        t.addEntry(QbString("spinReverse"), &reverse);
        range.setValue(SbVec3f(1, -0.5f, 0));
        // Angles are stored in radians: 1.5707964 is a quarter turn, 90 degrees.
        turn.setValue(1.5707964f);
        tilt.setValue(-0.5f);
        reverse.setValue(TRUE);
    }
    void genVrml() override {}
    KxEffectPolicy* getPolicy() const override { return nullptr; }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("spin"); }
    unsigned int getTitleId() const override { return 0; }
    void setUpPropertyTable() override {}

private:
    SoSFVec3f range;
    SoSFFloat turn, tilt, twist;
    SoSFBool reverse;
};

// One body serves all three pages, and main picks the instance through a plain function pointer.
// Returns 1 when the window cannot be created, otherwise the result of the application's run.
template <class Page>
int showMotionPage(const char* module) {
    // Declared before the page and therefore destroyed after it, so the pointer the page holds
    // stays valid for the page's whole life.
    MotionSmokeEffect effect;
    Page page{QbString(module)};
    // Comes before Create so that the values are loaded by the time the dialog initialises its
    // controls.
    page.setEffect(&effect);
    if (!page.Create(Page::templateId, nullptr)) return 1;
    plat::ui::App app;
    return app.run();
}

}  // namespace

int main(int argc, char** argv) {
    // Stays empty unless there are exactly two arguments, in which case no page matches and show
    // remains null.
    const std::string which = argc == 3 ? argv[2] : "";
    int (*show)(const char*) = nullptr;
    if (which == "move") show = &showMotionPage<KxMoveGenPropPage>;
    if (which == "turn") show = &showMotionPage<KxTurnGenPropPage>;
    if (which == "spin") show = &showMotionPage<KxSpinGenPropPage>;
    // The order of the tests matters: show is set only when argc is 3, so argv[1] is looked at
    // only when it exists. An empty data folder also ends in the usage text.
    if (show == nullptr || !*argv[1]) {
        std::fprintf(stderr, "usage: motionpagesmoke <data folder> move|turn|spin\n");
        return 1;
    }
    return kxpagesmoke::run(argc, argv, "motionpagesmoke", argv[1], which.c_str(), nullptr,
                            [show, &which] { return show(which.c_str()); });
}
