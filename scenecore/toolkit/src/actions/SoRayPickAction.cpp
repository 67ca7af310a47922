#include <scenecore/SoPickRayElement.h>
#include <scenecore/SoRayPickAction.h>

void SoRayPickAction::initClass() {
    SO_ACTION_INIT_CLASS(SoRayPickAction, SoPickAction);
    enableElement(SoPickRayElement::getClassTypeId(), SoPickRayElement::getClassStackIndex());
}

SoRayPickAction::SoRayPickAction(const SbViewportRegion& region) : SoPickAction(region) {
    SO_ACTION_CONSTRUCTOR(SoRayPickAction);
}
