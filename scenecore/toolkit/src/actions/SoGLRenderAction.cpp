#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoViewportRegionElement.h>

void SoGLRenderAction::initClass() {
    SO_ACTION_INIT_CLASS(SoGLRenderAction, SoAction);
    // The lazy and render-pass elements join when their OpenGL classes exist.
    enableElement(SoViewportRegionElement::getClassTypeId(),
                  SoViewportRegionElement::getClassStackIndex());
}

SoGLRenderAction::SoGLRenderAction(const SbViewportRegion& region) : viewport(region) {
    SO_ACTION_CONSTRUCTOR(SoGLRenderAction);
}
