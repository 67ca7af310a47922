// A document with three wired effects in the wiring view, shown with the wx
// backend for the smoke test under Xvfb:
//   velorawiringshow
// The effects are small stand-ins: a page-load starter and two timed effects.
#include <app/KxAppImplementation.h>
#include <app/KxDoc.h>
#include <app/KxWiringView.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxWire.h>
#include <managers/KxEffectMgr.h>
#include <platformui/App.h>
#include <platformui/Backend.h>
#include <platformuiwx/WxBackend.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvDB.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// This factory gives back null, so a type made with it can be named and compared, but no element
// can be created through it.
KxElement* showNothing(KxMetaMgr*) { return nullptr; }

// The page-load starter's kind, so that its timeline shows its output.
KxElementType showLoadType() {
    // Worked out on the first call and kept, so later calls return the same type. A type already
    // known under the name is reused; one is created only when the lookup comes back bad.
    static const KxElementType type = [] {
        const KxElementType known = KxElementType::fromName(QbString("OnLoadInitiator"));
        return known.isBad() ? KxElementType::createType(KxEffect::getClassTypeId(),
                                                         "KxOnLoadInitiator", &showNothing)
                             : known;
    }();
    return type;
}

class ShowEffect : public KxEffect {
public:
    ShowEffect(KxMetaMgr* meta, const char* title, bool starter) : KxEffect(meta), starts(starter) {
        if (starter) {
            // The result is dropped: the call makes sure the type exists before the starter is
            // used.
            showLoadType();
            policy.addOutput("loadTime", 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
            setIsInitiator(1);
        } else {
            // The order counts: start comes first and stop second, matching indices 0 and 1 in
            // getInputTapTypeFromIndex. The outputs below pair with getOutputTapTypeFromIndex in
            // the same way.
            for (const char* in : {"start", "stop"})
                policy.addInput(in, 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
            for (const char* out : {"startTime", "stopTime"})
                policy.addOutput(out, 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
        }
        setName(QbString(title));
    }
    void genVrml() override {}
    // The override is const but must hand out a mutable pointer, hence the cast. The policy is a
    // member, so the pointer is good only as long as this effect lives.
    KxEffectPolicy* getPolicy() const override { return const_cast<KxEffectPolicy*>(&policy); }
    int setUpClass() override { return 1; }
    int isBuiltOK() override { return 1; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("show"); }
    unsigned int getTitleId() const override { return 0; }
    void setUpPropertyTable() override {}
    KxElementType getTypeId() const override {
        return starts ? showLoadType() : KxEffect::getTypeId();
    }
    float getDuration() const override { return starts ? 0.0f : 2.0f; }
    TapType getInputTapTypeFromIndex(long index) override {
        return index == 0 ? TAP_START : index == 1 ? TAP_STOP : TAP_NONE;
    }
    TapType getOutputTapTypeFromIndex(long index) override {
        // The starter's one output, loadTime, sits at index 0 too, so without this check it would
        // be reported as TAP_START_TIME.
        if (starts) return TAP_NONE;
        return index == 0 ? TAP_START_TIME : index == 1 ? TAP_STOP_TIME : TAP_NONE;
    }

private:
    KxEffectPolicy policy;
    bool starts;
};

class ShowWindow : public plat::ui::Window {
public:
    void open() { setLive(true); }

protected:
    void onClose() override { plat::ui::Backend::current().quit(0); }
    void onSize(plat::ui::Size size) override {
        // runShow sets the window's rectangle before it adds the view, so a size event may find no
        // child yet.
        if (!children().empty())
            children().front()->setRect(plat::ui::Rect::xywh(0, 0, size.width, size.height));
    }
};

void showWire(KxEffectMgr* effects, KxMetaMgr* meta, KxEffect* from, const char* output,
              KxEffect* to, const char* input) {
    // Both names must be declared in the effects' policies, because the indices go into the wire
    // as unsigned values without a check.
    const long out = from->findOutputIndex(QbString(output));
    const long in = to->findInputIndex(QbString(input));
    effects->addWire(new KxWire(meta, from, uint32_t(out), to, uint32_t(in)), 0);
}

int runShow(const std::string& program) {
    ZvDB::init();
    KxAppImplementation app(program);
    KxDoc* doc = app.newDocument();
    if (doc == nullptr) {
        std::fputs("velorawiringshow: no document\n", stderr);
        return 1;
    }
    ShowWindow window;
    window.setText("Wiring");
    window.setRect(plat::ui::Rect::xywh(0, 0, 640, 360));
    window.addChild(KxWiringView::makeFor(*doc, 1));
    window.children().front()->setRect(plat::ui::Rect::xywh(0, 0, 640, 360));
    KxMetaMgr* meta = doc->getMetaMgr();
    KxEffectMgr* effects = doc->getEffectMgr();
    auto* load = new ShowEffect(meta, "Page load", true);
    auto* spin = new ShowEffect(meta, "Spin the box", false);
    auto* fade = new ShowEffect(meta, "Fade the box", false);
    for (KxEffect* e : std::vector<KxEffect*>{load, spin, fade}) effects->addEffect(e, 0);
    // The wires form a chain: the page load starts the spin, and the end of the spin starts the
    // fade.
    showWire(effects, meta, load, "loadTime", spin, "start");
    showWire(effects, meta, spin, "stopTime", fade, "start");
    auto* view = static_cast<KxWiringView*>(window.children().front());
    // The view was made before the effects and wires were added, so its layout is marked stale and
    // worked out again before the window opens.
    view->setLayoutDirty(true);
    view->setSizeDirty();
    view->updateLayout(true);
    window.open();
    plat::ui::App loop;
    const int code = loop.run();
    // The view was made on this document, so it has to go before the document is closed.
    window.destroyChildren();
    app.closeDocument(doc);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    const int code = runShow(argv[0]);
    // By now runShow has destroyed its window, whose onClose asks for the current backend. The
    // pointer is cleared before the local backend goes out of scope, so it never dangles.
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
