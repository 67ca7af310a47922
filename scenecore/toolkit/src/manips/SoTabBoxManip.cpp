/*
 * Makes a transform manip with a tab box dragger; the dragger is installed before its surround
 * scale is sized, and SoTransformManip does the rest.
 */
#include <scenecore/SoTabBoxManip.h>

#include <scenecore/SoTabBoxDragger.h>

#include "SoManipSupport.h"

SO_NODE_SOURCE(SoTabBoxManip, SoTransformManip)

void SoTabBoxManip::initClass() {
    SO_NODE_INIT_CLASS(SoTabBoxManip, SoTransformManip, "TabBoxManip");
}

SoTabBoxManip::SoTabBoxManip() {
    SO_NODE_CONSTRUCTOR(SoTabBoxManip);
    SO_NODE_IS_BUILT_IN();
    setDragger(new SoTabBoxDragger);
    manipsupport::sizeSurroundScaleToGroup(getDragger());
}

SoTabBoxManip::~SoTabBoxManip() = default;
