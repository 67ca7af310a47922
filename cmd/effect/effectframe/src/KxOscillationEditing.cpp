/*
 * Carries three per-axis integer fields of an effect to the arms of a tri-skewer dragger and back,
 * and takes the effect's centre from its asset. Arms are numbered from 1 in pairs, so axis 0 has
 * arms 1 and 2 and axis 2 has arms 5 and 6. Settings go to the dragger directly, while those read
 * from it pass through KxFieldChanges, which keeps only the ones that differ.
 */
#include <effectframe/KxOscillationEditing.h>
#include <effectframe/KxPlugInFrame.h>

#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>
#include <scenecore/ZvTransform.h>

namespace {
constexpr const char* kOscillationChecks[3] = {"xcheck", "ycheck", "zcheck"};
}

void KxOscillationEditing::activateCheckedArms(const KxEffect& effect,
                                               KxTriSkewerServices& skewer) {
    for (int axis = 0; axis < 3; ++axis) {
        int on = 0;
        effect.getPropertyTable().getValue(QbString(kOscillationChecks[axis]), on);
        // Arms are only switched on here; those of an unchecked axis keep their state.
        if (on == 0) continue;
        skewer.setActiveAxis(2 * axis + 1, true);
        skewer.setActiveAxis(2 * axis + 2, true);
    }
}

void KxOscillationEditing::grabChecks(const KxTriSkewerServices& skewer, KxFieldChanges& changes) {
    for (int axis = 0; axis < 3; ++axis)
        changes.setInt(kOscillationChecks[axis], skewer.axisIsActive(2 * axis + 1) ? 1 : 0);
}

void KxOscillationEditing::initFromDefaultCenter(KxTriSkewerEditing& editing, KxEffect& effect,
                                                 KxAsset* asset) {
    ZvTransform* transform = asset != nullptr ? asset->getTransform() : nullptr;
    if (transform == nullptr) return;
    // Tested before setDefaultCenter, which writes the very field this looks at.
    const bool unset = transform->center.isDefault();
    if (unset) asset->setDefaultCenter();
    const SbVec3f own = transform->center.getValue();
    editing.setSavedCenter(own);
    if (!unset) {
        // The effect works about the default centre; the asset keeps its own.
        asset->setDefaultCenter();
        const SbVec3f byDefault = transform->center.getValue();
        // setDefaultCenter has overwritten the asset's centre, so it is put back once the default
        // has been read.
        transform->recenter(own);
        effect.getPropertyTable().setValue(QbString("center"), byDefault);
    } else {
        effect.getPropertyTable().setValue(QbString("center"), own);
    }
    if (!editing.isEditing()) return;
    // During editing the asset works about the effect's centre instead. The dragger is set up
    // last, when the transform already has that pivot.
    SbVec3f pivot = own;
    effect.getPropertyTable().getValue(QbString("center"), pivot);
    transform->recenter(pivot);
    if (KxTriSkewerServices* skewer = editing.getTriSkewer()) skewer->setup(asset);
}

KxTriSkewerServices* KxOscillationEditing::activeSkewer(const KxTriSkewerEditing& editing) {
    if (!editing.triSkewerEnabled()) return nullptr;
    return editing.getTriSkewer();
}
