/*
 * Adds a clipping plane to the traversal state for the rendering, callback and pick actions. All
 * three go through doAction; rendering enables the GL version of the element, so that the same
 * call also reaches GL.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoClipPlane.h>
#include <scenecore/SoClipPlaneElement.h>
#include <scenecore/SoGLClipPlaneElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoPickAction.h>

#include "SoEnableElements.h"

SO_NODE_SOURCE(SoClipPlane, SoNode)

void SoClipPlane::initClass() {
    SO_NODE_INIT_CLASS(SoClipPlane, SoNode, "ClipPlane");
    enableElements<SoCallbackAction, SoClipPlaneElement>();
    enableElements<SoPickAction, SoClipPlaneElement>();
    enableElements<SoGLRenderAction, SoGLClipPlaneElement>();
}

SoClipPlane::SoClipPlane() {
    SO_NODE_CONSTRUCTOR(SoClipPlane);
    SO_NODE_ADD_FIELD(plane, (SbPlane(SbVec3f(1.0f, 0.0f, 0.0f), 0.0f)));
    SO_NODE_ADD_FIELD(on, (TRUE));
    SO_NODE_IS_BUILT_IN();
}

SoClipPlane::~SoClipPlane() = default;

void SoClipPlane::doAction(SoAction* action) {
    // An ignored switch counts as on, while an ignored plane adds nothing.
    if (!on.isIgnored() && !on.getValue()) return;
    if (plane.isIgnored()) return;
    // Adds to the planes already in force instead of replacing them, so several of these nodes
    // clip together.
    SoClipPlaneElement::add(action->getState(), this, plane.getValue());
}

void SoClipPlane::GLRender(SoGLRenderAction* action) { SoClipPlane::doAction(action); }

void SoClipPlane::callback(SoCallbackAction* action) { SoClipPlane::doAction(action); }

void SoClipPlane::pick(SoPickAction* action) { SoClipPlane::doAction(action); }
