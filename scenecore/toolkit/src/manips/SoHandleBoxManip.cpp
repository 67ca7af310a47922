/*
 * Provides a transform manip whose constructor installs a handle box dragger and only then adjusts
 * its surround scale, since getDragger must find the dragger first.
 */
#include <scenecore/SoHandleBoxManip.h>

#include <scenecore/SoHandleBoxDragger.h>

#include "SoManipSupport.h"

SO_NODE_SOURCE(SoHandleBoxManip, SoTransformManip)

void SoHandleBoxManip::initClass() {
    SO_NODE_INIT_CLASS(SoHandleBoxManip, SoTransformManip, "HandleBoxManip");
}

SoHandleBoxManip::SoHandleBoxManip() {
    SO_NODE_CONSTRUCTOR(SoHandleBoxManip);
    SO_NODE_IS_BUILT_IN();
    setDragger(new SoHandleBoxDragger);
    manipsupport::sizeSurroundScaleToGroup(getDragger());
}

SoHandleBoxManip::~SoHandleBoxManip() = default;
