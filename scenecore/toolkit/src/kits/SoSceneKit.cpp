/*
 * Defines a kit whose top separator holds a camera switch, a light list and a child list in that
 * order, so cameras and lights are traversed before the shapes they affect. The camera number is
 * the switch's whichChild value.
 */
#include <scenecore/SoSceneKit.h>

#include <scenecore/SoCameraKit.h>
#include <scenecore/SoLightKit.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShapeKit.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(SoSceneKit, SoBaseKit)

void SoSceneKit::initClass() { SO_KIT_INIT_CLASS(SoSceneKit, SoBaseKit, "SceneKit"); }

SoSceneKit::SoSceneKit() {
    SO_KIT_CONSTRUCTOR(SoSceneKit);
    SO_KIT_ADD_CATALOG_ENTRY(topSeparator, SoSeparator, TRUE, this, , FALSE);
    SO_KIT_ADD_CATALOG_LIST_ENTRY(cameraList, SoSwitch, TRUE, topSeparator, , SoCameraKit, TRUE);
    SO_KIT_ADD_CATALOG_LIST_ENTRY(lightList, SoGroup, TRUE, topSeparator, , SoLightKit, TRUE);
    SO_KIT_ADD_CATALOG_LIST_ENTRY(childList, SoGroup, TRUE, topSeparator, , SoShapeKit, TRUE);
    SO_KIT_ADD_LIST_ITEM_TYPE(childList, SoSeparatorKit);
    SO_KIT_INIT_INSTANCE();

    // The camera goes in before it is chosen: with no child in the switch, 0 < 0 fails in
    // setCameraNumber and nothing would be selected.
    setPart("cameraList[0]", new SoCameraKit);
    setCameraNumber(0);
}

// The camera list's container when it is the switch a scene kit makes.
static SoSwitch* cameraSwitch(SoGroup* container) {
    if (container == nullptr || !container->isOfType(SoSwitch::getClassTypeId())) return nullptr;
    return static_cast<SoSwitch*>(container);
}

// Asking makes the list's container if need be; -1 also stands for a container that is no switch.
int SoSceneKit::getCameraNumber() {
    SoSwitch* cameras = cameraSwitch(getContainerNode("cameraList", TRUE));
    return cameras == nullptr ? -1 : cameras->whichChild.getValue();
}

// With two cameras, 1 is taken and 2 leaves the choice as it was. Negative numbers pass straight
// through to the switch.
void SoSceneKit::setCameraNumber(int camNum) {
    SoSwitch* cameras = cameraSwitch(getContainerNode("cameraList", TRUE));
    if (cameras != nullptr && camNum < cameras->getNumChildren())
        cameras->whichChild.setValue(camNum);
}
