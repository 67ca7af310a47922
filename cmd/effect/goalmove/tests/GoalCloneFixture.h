#pragma once
// A motion-effect document whose page is in the scene (so that world
// matrices can be searched), target assets placed by hand, and goal
// effects on an asset and a target. Shared by the goal libraries' tests.

#include <framework/KxGroupAsset.h>
#include <goalmove/KxGoalEffect.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/ZvGroup.h>
#include <target/KxTargetAsset.h>

#include "MotionEffectFixture.h"

void FuncRegisterKxTargetAssetDll();

class GoalCloneFixture : public MotionEffectFixture {
protected:
    void SetUp() override {
        MotionEffectFixture::SetUp();
        for (const char* module : {"goalmove", "goaldrive", "goalturn"})
            KxResourceMgr::Register(QbString(module));
        FuncRegisterKxTargetAssetDll();
        doc.publish->addChild(top->getProto());
    }

    KxTargetAsset* aim(const SbVec3f& at, const SbRotation& turned = SbRotation::identity(),
                       const char* name = "Aim") {
        auto* t = new KxTargetAsset(&meta);
        t->genVrml();
        t->setName(QbString(name));
        assets.addAsset(t, 0, 0);
        t->getTransform()->translation.setValue(at);
        t->getTransform()->rotation.setValue(turned);
        return t;
    }
    template <class E>
    E* goalOn(KxAsset* moved, KxAsset* goal) {
        auto* e = new E(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, moved, 0, 0);
        if (goal != nullptr) effects.setAsset(e, goal, 1, 0);
        return e;
    }
    static void selectGoal(KxGoalEffectBase* e) {
        e->onSelectEffect();
        e->setupDraggers();
        e->setupDraggersPostAttach();
    }
    static void deselectGoal(KxGoalEffectBase* e) {
        e->onDeselectEffect();
        e->unSetupDraggers();
    }
    static SbVec3f vec(const KxEffect& e, const char* name) {
        SbVec3f v(-99, -99, -99);
        e.getPropertyTable().getValue(QbString(name), v);
        return v;
    }
    static SbVec3f applied(const SbMatrix& m, const SbVec3f& v) {
        SbVec3f out;
        m.multVecMatrix(v, out);
        return out;
    }
    // Where the point of the clone (or of the asset) given in its own
    // space is in the world.
    static SbVec3f cloneWorldPoint(KxGoalEffectBase* e, const SbVec3f& local) {
        return applied(e->getMatrixToWorld(e->getCloneNode(), nullptr), local);
    }
    SbVec3f assetWorldPoint(KxGoalEffectBase* e, const SbVec3f& local) const {
        return applied(e->getMatrixToWorld(asset->getTransform(), nullptr), local);
    }
    // Whether the clone of an asset at the top of the page is shown.
    bool cloneShown(KxGoalEffectBase* e) const {
        return e->getCloneNode() != nullptr && doc.content->findChild(e->getCloneNode()) >= 0;
    }
};

// Two vectors within a tolerance, with the values in the message.
inline ::testing::AssertionResult kxNear(const SbVec3f& a, const SbVec3f& b, float tol = 1e-4f) {
    if ((a - b).length() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a[0] << " " << a[1] << " " << a[2] << ") vs ("
                                         << b[0] << " " << b[1] << " " << b[2] << ")";
}
