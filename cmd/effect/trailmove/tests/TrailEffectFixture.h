#pragma once
// A command-test document for the trail effects: path assets from (0 0 0)
// to (4 0 0), leaves that may be moved (and turned), and route look-ups.
// Shared by the trail-move and trail-drive tests.

#include <framework/KxJwAssetObject.h>
#include <managers/KxMotionMgr.h>
#include <motionkit/KxRecordingTriSkewer.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <scenecore/ZvRoute.h>

#include "InitiatorFixture.h"

// A leaf whose position may be set, as the trail policy asks.
class TrailMovableLeaf : public KxTestLeaf {
public:
    explicit TrailMovableLeaf(KxMetaMgr* meta) : KxTestLeaf(meta) {}
    // After genVrml, which sets the capabilities afresh.
    void allow(KxAsset::Attributes attribute) { setAttributeSettable(attribute, true); }
};

class TrailEffectFixture : public KxEffectPluginDoc {
protected:
    static void SetUpTestSuite() {
        KxEffectPluginDoc::SetUpTestSuite();
        KxPathFeedback::initClass();
    }
    void SetUp() override {
        KxEffectPluginDoc::SetUp();
        KxJwAssetObject::initClass();
        for (const char* module : {"trailmove", "traildrive", "effectkit"})
            KxResourceMgr::Register(QbString(module));
    }
    void TearDown() override {
        KxEffectPluginDoc::TearDown();
        KxPathAsset::releaseProtoDef();
    }
    KxPathAsset* path() {
        auto* made = new KxPathAsset(&meta);
        made->genVrml();
        for (float x : {0.0F, 4.0F}) made->appendPoint(SbVec3f(x, 0, 0));
        made->updatePath();
        made->reparamPath();
        EXPECT_EQ(assets.addAsset(made, 0, 0), 1);
        return made;
    }
    // A leaf that may be moved and, with `turnable`, turned.
    KxAsset* movable(bool turnable = false) {
        auto* made = new TrailMovableLeaf(&meta);
        made->genVrml();
        made->allow(KxAsset::ATTR_POSITION);
        if (turnable) made->allow(KxAsset::ATTR_ORIENTATION);
        EXPECT_EQ(assets.addAsset(made, 0, 0), 1);
        return made;
    }
    template <class Effect>
    Effect* trail(KxAsset* moved = nullptr, KxAsset* along = nullptr) {
        auto* made = new Effect(&meta);
        effects.addEffect(made, 0);
        if (moved != nullptr) made->setAsset(moved, 0);
        if (along != nullptr) made->setAsset(along, 1);
        return made;
    }
    static bool routed(const KxEffect* e, uint32_t from, const char* out, uint32_t to,
                       const char* in) {
        const KxSubEffect* a = e->getSubEffect(from);
        const KxSubEffect* b = e->getSubEffect(to);
        SoField* source = a != nullptr ? a->findFieldByName(QbString(out)) : nullptr;
        SoField* target = b != nullptr ? b->findFieldByName(QbString(in)) : nullptr;
        return source != nullptr && target != nullptr && ZvRoute::routeExists(source, target) != 0;
    }
    static int intProperty(const KxEffect* e, const char* name) {
        int value = -1;
        e->getPropertyTable().getValue(QbString(name), value);
        return value;
    }
};

// The trail fixture with the document's tri-skewer, for the editing tests.
class TrailEditingFixture : public TrailEffectFixture {
protected:
    void SetUp() override {
        TrailEffectFixture::SetUp();
        motion.setTriSkewerDragger(skewer);
    }

    KxMotionMgr motion{&meta};
    KxRecordingTriSkewer* skewer = new KxRecordingTriSkewer;
};
