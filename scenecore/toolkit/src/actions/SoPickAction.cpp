/*
 * Serves as the base of picking actions: it places the viewport in the state before traversal, so
 * that nodes can read it from there.
 */
#include <scenecore/SoPickAction.h>
#include <scenecore/SoViewportRegionElement.h>

void SoPickAction::initClass() {
    SO_ACTION_INIT_CLASS(SoPickAction, SoAction);
    enableElement(SoViewportRegionElement::getClassTypeId(),
                  SoViewportRegionElement::getClassStackIndex());
}

SoPickAction::SoPickAction(const SbViewportRegion& region) : viewport(region) {
    SO_ACTION_CONSTRUCTOR(SoPickAction);
}

void SoPickAction::beginTraversal(SoNode* node) {
    SoViewportRegionElement::set(getState(), viewport);
    traverse(node);
}
