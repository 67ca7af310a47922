/*
 * Implements the shared sub-effects: one macro expansion per class supplies its type, constructor
 * and class-wide definition slot. Each constructor passes that slot to requireProtoDef, which
 * loads the definition or reports it missing. Two classes add behaviour of their own: the
 * start-motion one writes its element id into the property table, and the look-at one filters the
 * asset slots it offers.
 */
#include <basics/QbString.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoDef.h>

#include <framework/KxEffectPolicy.h>
#include <framework/KxPropertyTable.h>

#include "KxEffectCoreMember.h"

#include <cstring>

namespace {
// String of the "fieldsheet" module naming a PROTO that cannot be loaded.
constexpr unsigned long kEffectCoreMissingProtoMessage = 61495;
}  // namespace

// The slot is a reference to the class's static pointer, so one successful load serves all later
// instances. After a failure it stays null, and the next construction tries again.
void KxEffectCore::requireProtoDef(ZvProtoDef*& slot, const QbString& implFile,
                                   const QbString& protoName) {
    if (slot == nullptr) KxAssetFrame::loadProtoDef(slot, implFile, protoName);
    if (slot != nullptr) return;
    const QbCharString name(protoName);
    KxErrorMgr::postErrorMessage(QbString("fieldsheet"), kEffectCoreMissingProtoMessage,
                                 static_cast<const char*>(name), 0);
}

void RegisterKxEffectCoreDll() { KxResourceMgr::Register(QbString("effectcore")); }
// Built during static initialization; it files the task under this name but does not register the
// module itself.
static KxAssetLibraryRegistrar kxEffectCoreLibraryRegistrar("FuncRegisterKxEffectCoreDll",
                                                            &RegisterKxEffectCoreDll);

// The last argument must match a PROTO declared in the file, otherwise the class counts as having
// no definition.
KX_EFFECTCORE_MEMBER_SOURCE(KxStartMotionSubEffect, "startMotionProto.wrl", "StartMotion");
KX_EFFECTCORE_MEMBER_SOURCE(KxPathEvaluator, "pathEvaluatorProto.wrl", "PathEvaluator");
KX_EFFECTCORE_MEMBER_SOURCE(KxTargetEvaluator, "targetEvaluatorProto.wrl", "TargetEvaluator");
KX_EFFECTCORE_MEMBER_SOURCE(KxLookAtEvaluator, "lookAtEvaluatorProto.wrl", "LookAtEvaluator");
KX_EFFECTCORE_MEMBER_SOURCE(KxSetAssetTranslation, "setAssetTranslationProto.wrl",
                            "SetAssetTranslation");
KX_EFFECTCORE_MEMBER_SOURCE(KxReparentSubEffect, "reparentProto.wrl", "Reparent");
KX_EFFECTCORE_MEMBER_SOURCE(KxGrowShrinkSubEffect, "growshrinkProto.wrl", "GrowShrink");

void KxStartMotionSubEffect::addPropertiesToTable(KxPropertyTable& properties) {
    // The inherited properties go in first, so that a value they hold under "id" cannot replace
    // the one set below.
    KxSubEffect::addPropertiesToTable(properties);
    // The running motion is told apart by the element that started it.
    properties.setValue(QbString("id"), static_cast<int>(getId()->getIdNum()));
}

void KxLookAtEvaluator::addInterfaceToPolicy(KxEffectPolicy& policy, int index) {
    if (useSecondAsset != 0) {
        KxSubEffect::addInterfaceToPolicy(policy, index);
        return;
    }
    // The inherited rule, into a scratch policy, then everything but the
    // second asset's slot (a sixth character "2", as in "asset2").
    KxEffectPolicy offered;
    // The flag affects the asset slots alone: taps are copied in their inherited order, with their
    // sub-effect index and type.
    KxSubEffect::addInterfaceToPolicy(offered, index);
    for (uint32_t i = 0; i < offered.getNumInputs(); ++i) {
        const KxEffectPolicy::ConnectionDesc* tap = offered.getInput(i);
        policy.addInput(static_cast<const char*>(QbCharString(tap->name)), tap->subEffectIndex,
                        tap->type, KxEffectPolicy::APPEND);
    }
    for (uint32_t i = 0; i < offered.getNumOutputs(); ++i) {
        const KxEffectPolicy::ConnectionDesc* tap = offered.getOutput(i);
        policy.addOutput(static_cast<const char*>(QbCharString(tap->name)), tap->subEffectIndex,
                         tap->type, KxEffectPolicy::APPEND);
    }
    for (uint32_t i = 0; i < offered.getNumAssets(); ++i) {
        const KxEffectPolicy::AssetDesc* slot = offered.getAsset(i);
        const QbCharString slotName(slot->name);
        const char* text = static_cast<const char*>(slotName);
        // The length test keeps the read of text[5] inside the string: "asset" has five characters
        // and stays, "asset2" has '2' at index 5 and is dropped. Any other name with '2' in that
        // place would be dropped too.
        if (std::strlen(text) >= 6 && text[5] == '2') continue;
        policy.addAsset(text, slot->subEffectIndex, slot->elementType);
    }
}
