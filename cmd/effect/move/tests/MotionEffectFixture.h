#pragma once
// A command-test document with a motion manager holding a recording
// tri-skewer, the "Selection" tool current, the resource modules the motion
// effects post and show from, and a leaf asset with its centre at (1 2 3).
// Shared by the move, turn and spin effect tests.

#include <framework/KxAsset.h>
#include <framework/KxEffectPolicy.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxToolMgr.h>
#include <motionkit/KxRecordingTriSkewer.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

#include <functional>
#include <string>
#include <vector>

class MotionEffectFixture : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        KxErrorMgr::startup();
        for (const char* module : {"fieldsheet", "effectkit", "move", "turn", "spin"})
            KxResourceMgr::Register(QbString(module));
        motion.setTriSkewerDragger(skewer);
        KxToolMgrTestAccess::switchTo("Selection");
        asset = leaf();
        asset->getTransform()->center.setValue(SbVec3f(1, 2, 3));
    }
    void TearDown() override {
        harness.prompts().verify();
        KxCmdTestDoc::TearDown();
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
    }

    // Runs `step` while no PROTO file can be read (no program), after
    // `reload` dropped the class's definition; it is read again after.
    void withoutProtoFiles(const std::function<void()>& reload, const std::function<void()>& step) {
        app.reset();
        reload();
        step();
        app = std::make_unique<KxTestApp>("/nowhere/dev/build/bin/program");
        reload();
    }

    // The boolean field `name` of sub-effect `index`; -1 when missing.
    static int subEffectBool(const KxEffect& effect, uint32_t index, const char* name) {
        KxSubEffect* sub = effect.getSubEffect(index);
        SoField* field = sub != nullptr ? sub->findFieldByName(QbString(name)) : nullptr;
        if (field == nullptr || !field->isOfType(SoSFBool::getClassTypeId())) return -1;
        return static_cast<SoSFBool*>(field)->getValue() ? 1 : 0;
    }
    static bool hasInput(const KxEffectPolicy& policy, const char* name, uint32_t sub) {
        for (uint32_t i = 0; i < policy.getNumInputs(); ++i)
            if (policy.getInput(i)->name == QbString(name) &&
                policy.getInput(i)->subEffectIndex == sub)
                return true;
        return false;
    }
    static bool hasOutput(const KxEffectPolicy& policy, const char* name, uint32_t sub) {
        for (uint32_t i = 0; i < policy.getNumOutputs(); ++i)
            if (policy.getOutput(i)->name == QbString(name) &&
                policy.getOutput(i)->subEffectIndex == sub)
                return true;
        return false;
    }
    SbVec3f assetCenter() const { return asset->getTransform()->center.getValue(); }

    plat::ui::testing::Harness harness;
    KxMotionMgr motion{&meta};
    KxRecordingTriSkewer* skewer = new KxRecordingTriSkewer;
    KxAsset* asset = nullptr;
};

// The modify attributes (0..7) the policy sets.
inline std::vector<int> kxModifiedAttributes(const KxEffectPolicy& policy) {
    std::vector<int> on;
    for (int attribute = 0; attribute < 8; ++attribute)
        if (policy.doesModify(attribute) != 0) on.push_back(attribute);
    return on;
}

// The SFNode property `name` of the effect; null when unset or missing.
inline SoNode* kxNodeProperty(const KxEffect& effect, const char* name) {
    auto* field = dynamic_cast<SoSFNode*>(effect.getPropertyTable().getField(QbString(name)));
    return field != nullptr ? field->getValue() : nullptr;
}
