#pragma once
// A command-test document with the face effects' modules, a motion manager
// holding a recording tri-skewer whose centre can be moved, and assets the
// effects accept (or refuse).
#include <basics/QbTaskRegistrar.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <cmdtestsupport/KxFakeTriSkewer.h>
#include <facething/KxFaceEffect.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxResourceMgr.h>

class KxFaceTestSkewer : public KxFakeTriSkewer {
public:
    SbVec3f getCenter() const override { return center; }
    void setCenter(const SbVec3f& c) override { center = c; }
    void addSyncDataCallback(SyncDataCB* cb, void* data) override {
        syncCB = cb;
        syncData = data;
    }
    void removeSyncDataCallback(SyncDataCB*, void*) override { syncCB = nullptr; }
    void invokeSyncDataCallbacks() override {
        if (syncCB != nullptr) syncCB(syncData, this);
    }
    SbVec3f center{0, 0, 0};
    SyncDataCB* syncCB = nullptr;
    void* syncData = nullptr;
};

class KxFaceLeaf : public KxTestLeaf {
public:
    KxFaceLeaf(KxMetaMgr* meta, bool accepts) : KxTestLeaf(meta), accepting(accepts) {
        updateCapabilities();
    }
    void updateCapabilities() override {
        if (accepting) setCapabilityBits(~7u);
    }
    bool accepting;
};

class KxFaceEffectDoc : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        KxErrorMgr::startup();
        for (const char* module : {"facething", "faceviewer", "fieldsheet"})
            KxResourceMgr::Register(QbString(module));
        skewer->ref();
        motion.setTriSkewerDragger(skewer);
    }
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
        skewer->unref();
    }

    KxAsset* named(const char* name, bool accepting = true) {
        auto* asset = new KxFaceLeaf(&meta, accepting);
        asset->genVrml();
        asset->setName(QbString(name));
        assets.addAsset(asset, 0, 0);
        return asset;
    }
    // Adds the effect to the document on `asset`.
    template <class Effect>
    Effect* effectOn(KxAsset* asset) {
        auto* made = new Effect(&meta);
        if (asset != nullptr) made->setTempAssetList({asset});
        effects.addEffect(made, 0);
        return made;
    }
    static SbVec3f vec(const KxEffect* e, const char* name) {
        SbVec3f v(0, 0, 0);
        e->getPropertyTable().getValue(QbString(name), v);
        return v;
    }
    static void setVec(KxEffect* e, const char* name, const SbVec3f& v) {
        e->getPropertyTable().setValue(QbString(name), v);
    }

    KxMotionMgr motion{&meta};
    KxFaceTestSkewer* skewer = new KxFaceTestSkewer;
};
