/*
 * Edits a transform through an SoTransformerDragger, which the constructor creates and installs as
 * the node's dragger. The knob and highlighting calls are forwarded to whatever dragger is current
 * at the time, by way of one helper that checks its type.
 */
#include <scenecore/SoTransformerManip.h>

#include <scenecore/SoTransformerDragger.h>

#include "SoManipSupport.h"

SO_NODE_SOURCE(SoTransformerManip, SoTransformManip)

void SoTransformerManip::initClass() {
    SO_NODE_INIT_CLASS(SoTransformerManip, SoTransformManip, "TransformerManip");
}

SoTransformerManip::SoTransformerManip() {
    SO_NODE_CONSTRUCTOR(SoTransformerManip);
    SO_NODE_IS_BUILT_IN();
    setDragger(new SoTransformerDragger);
    // Must follow setDragger, since it sizes what getDragger() returns.
    manipsupport::sizeSurroundScaleToGroup(getDragger());
}

SoTransformerManip::~SoTransformerManip() = default;

namespace {

// Null or another kind of dragger gives null; the callers then do nothing, or answer 0.
SoTransformerDragger* transformerOf(SoDragger* dragger) {
    if (dragger == nullptr || !dragger->isOfType(SoTransformerDragger::getClassTypeId()))
        return nullptr;
    return static_cast<SoTransformerDragger*>(dragger);
}

}  // namespace

void SoTransformerManip::unsquishKnobs() {
    if (SoTransformerDragger* dragger = transformerOf(getDragger())) dragger->unsquishKnobs();
}

int SoTransformerManip::isLocateHighlighting() {
    SoTransformerDragger* dragger = transformerOf(getDragger());
    return dragger != nullptr ? dragger->isLocateHighlighting() : 0;
}

void SoTransformerManip::setLocateHighlighting(int onOff) {
    if (SoTransformerDragger* dragger = transformerOf(getDragger()))
        dragger->setLocateHighlighting(onOff);
}
