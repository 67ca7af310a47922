#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoViewportRegionElement.h>

void SoHandleEventAction::initClass() {
    SO_ACTION_INIT_CLASS(SoHandleEventAction, SoAction);
    enableElement(SoViewportRegionElement::getClassTypeId(),
                  SoViewportRegionElement::getClassStackIndex());
}

SoHandleEventAction::SoHandleEventAction(const SbViewportRegion& region) : viewport(region) {
    SO_ACTION_CONSTRUCTOR(SoHandleEventAction);
}
