/*
 * Makes a transform manip with a transform box dragger, which must be in place before its surround
 * scale is sized; syncing, swapping and traversal come from SoTransformManip.
 */
#include <scenecore/SoTransformBoxManip.h>

#include <scenecore/SoTransformBoxDragger.h>

#include "SoManipSupport.h"

SO_NODE_SOURCE(SoTransformBoxManip, SoTransformManip)

void SoTransformBoxManip::initClass() {
    SO_NODE_INIT_CLASS(SoTransformBoxManip, SoTransformManip, "TransformBoxManip");
}

SoTransformBoxManip::SoTransformBoxManip() {
    SO_NODE_CONSTRUCTOR(SoTransformBoxManip);
    SO_NODE_IS_BUILT_IN();
    setDragger(new SoTransformBoxDragger);
    manipsupport::sizeSurroundScaleToGroup(getDragger());
}

SoTransformBoxManip::~SoTransformBoxManip() = default;
