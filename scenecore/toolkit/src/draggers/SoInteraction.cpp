/*
 * Registers the interaction classes (antisquish, surround scale, draggers, manipulators,
 * selection, highlight actions) with the runtime type system. The database and nodekit layers come
 * up first because the registrations build on them. A flag tested on entry and set at the end
 * turns later calls into no-ops.
 */
#include <scenecore/SoInteraction.h>

#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoBoxHighlightRenderAction.h>
#include <scenecore/SoCenterballManip.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoDirectionalLightManip.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoHandleBoxManip.h>
#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoJackManip.h>
#include <scenecore/SoLineHighlightRenderAction.h>
#include <scenecore/SoNodeKit.h>
#include <scenecore/SoPointLightManip.h>
#include <scenecore/SoSelection.h>
#include <scenecore/SoSpotLightManip.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoTabBoxManip.h>
#include <scenecore/SoTrackballManip.h>
#include <scenecore/SoTransformBoxManip.h>
#include <scenecore/SoTransformManip.h>
#include <scenecore/SoTransformerManip.h>

void SoInteraction::init() {
    if (initialized) return;
    SoDB::init();
    SoNodeKit::init();
    // One row per class, in this order: the order fixes the action-method indices.
    SoAntiSquish::initClass();
    SoSurroundScale::initClass();
    SoInteractionKit::initClass();
    SoDragger::initClasses();
    // Parent types register before the types derived from them: the interaction kit before the
    // draggers, this class before the transform manipulators that follow.
    SoTransformManip::initClass();
    SoCenterballManip::initClass();
    SoHandleBoxManip::initClass();
    SoJackManip::initClass();
    SoTabBoxManip::initClass();
    SoTrackballManip::initClass();
    SoTransformBoxManip::initClass();
    SoTransformerManip::initClass();
    SoPointLightManip::initClass();
    SoDirectionalLightManip::initClass();
    SoSpotLightManip::initClass();
    SoSelection::initClass();
    SoBoxHighlightRenderAction::initClass();
    SoLineHighlightRenderAction::initClass();
    // Set last, so the flag never stands for a half-finished registration.
    initialized = true;
}
