/*
 * Makes a transform manip with a trackball dragger, installed first because the surround scale
 * step works on what getDragger returns; SoTransformManip does the rest.
 */
#include <scenecore/SoTrackballManip.h>

#include <scenecore/SoTrackballDragger.h>

#include "SoManipSupport.h"

SO_NODE_SOURCE(SoTrackballManip, SoTransformManip)

void SoTrackballManip::initClass() {
    SO_NODE_INIT_CLASS(SoTrackballManip, SoTransformManip, "TrackballManip");
}

SoTrackballManip::SoTrackballManip() {
    SO_NODE_CONSTRUCTOR(SoTrackballManip);
    SO_NODE_IS_BUILT_IN();
    setDragger(new SoTrackballDragger);
    manipsupport::sizeSurroundScaleToGroup(getDragger());
}

SoTrackballManip::~SoTrackballManip() = default;
