#include "SoLightDraggerParts.h"

#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoRotateSphericalDragger.h>

#include <string>

namespace lightdragger {

void copyOverallMaterial(SoInteractionKit* kit, const char* materialName) {
    SoNode* shared = SoNode::getByName(materialName);
    if (shared == nullptr) return;
    // Each dragger recolours its own copy.
    SoNode* own = shared->copy(FALSE);
    own->ref();
    kit->setPartAsDefault("material", own, TRUE);
    own->unref();
}

void setTranslatorLook(SoDragger* translator, const char* prefix) {
    const std::string line = std::string(prefix) + "TranslatorLineTranslator";
    const std::string lineActive = line + "Active";
    const std::string plane = std::string(prefix) + "TranslatorPlaneTranslator";
    const std::string planeActive = plane + "Active";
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

}  // namespace lightdragger
