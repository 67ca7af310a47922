/*
 * Gives the tests a document in which drags can be imitated without an input device. A test names
 * assets, puts an effect on one of them, sets the arms and offset centre of the tri-skewer, and
 * then calls the effect's motion handlers or fires the held callbacks. The fixture holds its own
 * reference to the tri-skewer from SetUp to TearDown.
 */
#pragma once
// A command-test document with the face effects' modules, a motion manager
// holding a recording tri-skewer, and assets the effects accept (or refuse).
#include <basics/QbTaskRegistrar.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <facething/KxFaceEffect.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxResourceMgr.h>

#include <cmdtestsupport/KxFakeTriSkewer.h>
#include <initializer_list>
#include <utility>
#include <vector>

// Holds the sync-data callbacks so a test can fire them and reports a
// chosen offset centre.
class KxFaceTestSkewer : public KxFakeTriSkewer {
public:
    SbVec3f getOffsetCenter() const override { return offsetCenter; }
    void addSyncDataCallback(SyncDataCB* cb, void* data) override {
        syncCallbacks.emplace_back(cb, data);
    }
    // Removes each entry equal in both function and data, so a callback added twice is gone after
    // one call.
    void removeSyncDataCallback(SyncDataCB* cb, void* data) override {
        std::erase(syncCallbacks, std::make_pair(cb, data));
    }
    void invokeSyncDataCallbacks() override {
        // A copy, because a callback may add or remove entries while the loop runs.
        const auto held = syncCallbacks;
        for (const auto& [cb, data] : held) cb(data, this);
    }
    // Leaves exactly these arms active, as a drag would.
    void activateOnly(std::initializer_list<int> arms) {
        // All arms are cleared first, so an empty list leaves none active.
        for (bool& a : active) a = false;
        for (int arm : arms) setActiveAxis(arm, true);
    }
    SbVec3f offsetCenter{0, 0, 0};
    std::vector<std::pair<SyncDataCB*, void*>> syncCallbacks;
};

class KxFaceLeaf : public KxTestLeaf {
public:
    // The base constructor cannot reach the override below, so it is called here, after accepting
    // has its value.
    KxFaceLeaf(KxMetaMgr* meta, bool accepts) : KxTestLeaf(meta), accepting(accepts) {
        updateCapabilities();
    }
    void updateCapabilities() override {
        // Sets all bits but the lowest three. A refusing leaf sets none.
        if (accepting) setCapabilityBits(~7u);
    }
    bool accepting;
};

class KxFaceEffectDoc : public KxCmdTestDoc {
protected:
    void SetUp() override {
        // The base document comes first; the resource manager is reset before start-up so that no
        // modules remain from an earlier test.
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
        // The base is torn down while the managers and the tri-skewer still exist; the reference
        // taken in SetUp is given back last.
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
        // The asset is handed over before the effect joins the document. A null asset gives an
        // effect without one.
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
