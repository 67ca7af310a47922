#pragma once
// Pieces the three light draggers share: their own copy of the overall
// material, and the look they give their drag-point and rotator children.

class SbRotation;
class SoDragger;
class SoInteractionKit;
class SoNode;

namespace lightdragger {

// Installs a copy of the node named `materialName` as the kit's default
// "material" part. Without such a node the part stays as it is.
void copyOverallMaterial(SoInteractionKit* kit, const char* materialName);

// Connecting on: gives the kit's "translator" and, where it has one,
// "rotator" child the light's look and registers them; off: unregisters them.
void connectChildren(SoDragger* self, const char* prefix, bool on);

// Sets the translatorRotInv part (an SoRotation) to the inverse of
// `rotation`, where it differs, so that the translator's axes stay those of
// the parent space.
void setInverseRotation(SoNode* translatorRotInv, const SbRotation& rotation);

// Gives a drag-point child the line and plane translator nodes
// "<prefix>TranslatorLineTranslator", "...Active", "<prefix>TranslatorPlaneTranslator"
// and "...Active", where its parts are still at their defaults.
void setTranslatorLook(SoDragger* translator, const char* prefix);

// Gives a spherical rotator child a new sphere-section projector and the
// nodes "<prefix>RotatorRotator", "...Active", "<prefix>RotatorFeedback"
// and "...Active", where its parts are still at their defaults.
void setRotatorLook(SoDragger* rotator, const char* prefix);

}  // namespace lightdragger
