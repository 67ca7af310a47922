// The trail-move page on an effect whose asset follows a chosen path, in a
// document with one more path, shown with the wx backend for the smoke test
// under Xvfb:
//   trailsmoke <data folder>
#include <cmdtestsupport/KxPageSmoke.h>
#include <framework/KxDocServices.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <platformui/App.h>
#include <scenecore/ZvGroup.h>
#include <trailmove/KxTrailMoveEffect.h>

#include <cstdio>

namespace {

// The scene groups the managers put assets and effects into.
class TrailSmokeDoc : public KxDocServices {
public:
    // Only the content group is referenced by hand. The publish and waiting groups live as its
    // children, so the single unref in the destructor lets go of all three, and neither may be
    // used after it.
    TrailSmokeDoc() : content(new ZvGroup), publish(new ZvGroup), waiting(new ZvGroup) {
        content->ref();
        content->addChild(publish);
        content->addChild(waiting);
    }
    ~TrailSmokeDoc() override { content->unref(); }
    void SetModifiedFlag(bool) override {}
    ZvGroup* getPublishRoot() override { return publish; }
    ZvGroup* getNeedAssetGroup() override { return waiting; }
    ZvGroup* getContentGroup() override { return content; }

private:
    ZvGroup* content;
    ZvGroup* publish;
    ZvGroup* waiting;
};

// Makes a straight path 4 units long at height y and adds it to the asset manager. The points must
// be in before updatePath and reparamPath, which work on the finished point list.
KxPathAsset* smokePath(KxMetaMgr& meta, KxAssetMgr& assets, const char* name, float y) {
    auto* path = new KxPathAsset(&meta);
    path->genVrml();
    path->appendPoint(SbVec3f(0, y, 0));
    path->appendPoint(SbVec3f(4, y, 0));
    path->updatePath();
    path->reparamPath();
    path->setName(QbString(name));
    assets.addAsset(path, 0, 0);
    return path;
}

// Returns the process exit code. The document is declared before the meta manager that points to
// it, so it is destroyed after it.
int runSmoke() {
    TrailSmokeDoc doc;
    KxMetaMgr meta(&doc);
    auto* assets = new KxAssetMgr(&meta);
    auto* effects = new KxEffectMgr(&meta);
    new KxCmdMgr(&meta);
    KxTopGroupAsset* top = assets->createTopLevelGroup();
    // The temporary path asset has no meta manager and serves only to find out whether the path
    // PROTO can be loaded.
    if (top == nullptr || KxPathAsset(nullptr).getProtoDef() == nullptr) {
        std::fprintf(stderr, "trailsmoke: the document's PROTOs did not load\n");
        return 1;
    }
    // The moved asset is itself a path, so the document holds three paths, at heights 2, 0 and 1,
    // and the effect uses the first two.
    KxPathAsset* walker = smokePath(meta, *assets, "Walker", 2);
    KxPathAsset* along = smokePath(meta, *assets, "Riverside Path", 0);
    smokePath(meta, *assets, "Hill Path", 1);
    auto* effect = new KxTrailMoveEffect(&meta);
    effects->addEffect(effect, 1);
    // Slot 0 takes the asset that moves, slot 1 the path it follows.
    effect->setAsset(walker, 0);
    effect->setAsset(along, 1);
    effect->setCurrentParam(0.4F);
    // Stays 1 when the effect is not built or the page cannot be created; otherwise the result of
    // the application loop replaces it.
    int code = 1;
    if (effect->isBuiltOK() != 0) {
        KxTrailMovePropPage page(QbString("trailmove"));
        page.setMetaMgr(&meta);
        // The page gets its meta manager and effect before its window is created.
        page.setEffect(effect);
        if (page.Create(KxTrailMovePropPage::templateId, nullptr)) {
            plat::ui::App app;
            code = app.run();
        }
    } else {
        std::fprintf(stderr, "trailsmoke: the trail effect was not built\n");
    }
    // Effects go first, while the assets they refer to still exist; then the top group is
    // destroyed and deleted.
    effects->deleteAllEffects();
    top->destroy();
    delete top;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // An empty folder argument is refused just like a missing one.
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: trailsmoke <data folder>\n");
        return 1;
    }
    return kxpagesmoke::run(
        argc, argv, "trailsmoke", argv[1], "trailmove",
        [] {
            KxJwAssetObject::initClass();
            KxJwEffectObject::initClass();
            KxPathFeedback::initClass();
        },
        [&] { return runSmoke(); });
}
