/*
 * Provides a transform manip with a jack dragger, installed before the surround scale is adjusted
 * because that step asks getDragger for it.
 */
#include <scenecore/SoJackManip.h>

#include <scenecore/SoJackDragger.h>

#include "SoManipSupport.h"

SO_NODE_SOURCE(SoJackManip, SoTransformManip)

void SoJackManip::initClass() { SO_NODE_INIT_CLASS(SoJackManip, SoTransformManip, "JackManip"); }

SoJackManip::SoJackManip() {
    SO_NODE_CONSTRUCTOR(SoJackManip);
    SO_NODE_IS_BUILT_IN();
    setDragger(new SoJackDragger);
    manipsupport::sizeSurroundScaleToGroup(getDragger());
}

SoJackManip::~SoJackManip() = default;
