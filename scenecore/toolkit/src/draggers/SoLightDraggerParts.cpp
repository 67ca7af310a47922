/*
 * Gives light draggers their material and dresses and registers their children. connectChildren is
 * the central step: it finds the translator and rotator parts, picks setRotatorLook or
 * setTranslatorLook by the child's type, and registers the child with its parent. Node names are
 * built from a per-light prefix and looked up in the global name table, so the geometry that
 * defines them must be read first.
 */
#include "SoLightDraggerParts.h"

#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoNodekitCatalog.h>
#include <scenecore/SoRotateSphericalDragger.h>
#include <scenecore/SoRotation.h>

#include <string>

namespace lightdragger {

void copyOverallMaterial(SoInteractionKit* kit, const char* materialName) {
    SoNode* shared = SoNode::getByName(materialName);
    if (shared == nullptr) return;
    // Each dragger recolours its own copy. The copy drops the name, or the
    // next dragger would look it up and start with this one's colour.
    SoNode* own = shared->copy(FALSE);
    // A fresh copy has a reference count of zero. Holding one reference keeps it alive until the
    // kit has taken its own, and the closing unref gives ours back.
    own->ref();
    own->setName("");
    kit->setPartAsDefault("material", own, TRUE);
    own->unref();
}

void setTranslatorLook(SoDragger* translator, const char* prefix) {
    const std::string line = std::string(prefix) + "TranslatorLineTranslator";
    const std::string lineActive = line + "Active";
    const std::string plane = std::string(prefix) + "TranslatorPlaneTranslator";
    const std::string planeActive = plane + "Active";
    // `node` is a reference, so the four strings above must outlive the table. With prefix
    // "pointLight" the first of them is "pointLightTranslatorLineTranslator".
    struct Look {
        const std::string& node;
        const char* parts[3];
    };
    const Look looks[] = {
        {line, {"xTranslator.translator", "yTranslator.translator", "zTranslator.translator"}},
        {lineActive,
         {"xTranslator.translatorActive", "yTranslator.translatorActive",
          "zTranslator.translatorActive"}},
        {plane, {"yzTranslator.translator", "xzTranslator.translator", "xyTranslator.translator"}},
        {planeActive,
         {"yzTranslator.translatorActive", "xzTranslator.translatorActive",
          "xyTranslator.translatorActive"}},
    };
    for (const Look& look : looks) {
        SoNode* node = SoNode::getByName(look.node.c_str());
        for (const char* part : look.parts) translator->setPartAsDefault(part, node, TRUE);
    }
}

// The cast is valid only for a SoRotateSphericalDragger, which connectChildren checks before
// calling. A prefix "spotLight" gives "spotLightRotatorRotator" and "spotLightRotatorFeedback",
// each also with "Active" added.
void setRotatorLook(SoDragger* rotator, const char* prefix) {
    auto* projector = new SbSphereSectionProjector(0.9f, TRUE);
    projector->setRadialFactor(1.0f);
    static_cast<SoRotateSphericalDragger*>(rotator)->setProjector(projector);
    const std::string main = std::string(prefix) + "RotatorRotator";
    const std::string feedback = std::string(prefix) + "RotatorFeedback";
    rotator->setPartAsDefault("rotator", SbName(main.c_str()), TRUE);
    rotator->setPartAsDefault("rotatorActive", SbName((main + "Active").c_str()), TRUE);
    rotator->setPartAsDefault("feedback", SbName(feedback.c_str()), TRUE);
    rotator->setPartAsDefault("feedbackActive", SbName((feedback + "Active").c_str()), TRUE);
}

void connectChildren(SoDragger* self, const char* prefix, bool on) {
    const SoNodekitCatalog* catalog = self->getNodekitCatalog();
    for (const char* name : {"translator", "rotator"}) {
        // A negative number means the kit's catalog has no such part, as with the point light's
        // rotator. This is asked before getPart, which expects a name the catalog knows.
        if (catalog->getPartNumber(name) < 0) continue;
        auto* child = static_cast<SoDragger*>(self->getPart(name, FALSE));
        if (child == nullptr) continue;
        if (!on) {
            self->unregisterChildDragger(child);
            continue;
        }
        // The type decides, not the part name: whatever is not a spherical rotator is treated as a
        // drag-point dragger.
        if (child->isOfType(SoRotateSphericalDragger::getClassTypeId()))
            setRotatorLook(child, prefix);
        else
            setTranslatorLook(child, prefix);
        self->registerChildDragger(child);
    }
}

void setInverseRotation(SoNode* translatorRotInv, const SbRotation& rotation) {
    if (translatorRotInv == nullptr) return;
    auto* inverse = static_cast<SoRotation*>(translatorRotInv);
    // A rotation of 90 degrees about Y gives -90 degrees about Y, so the two cancel when applied
    // in turn.
    const SbRotation undo = rotation.inverse();
    if (inverse->rotation.getValue() != undo) inverse->rotation.setValue(undo);
}

}  // namespace lightdragger
