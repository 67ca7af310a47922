// Temporary empty bodies, filled in by the drag code.
#include <scenecore/SoTransformerDragger.h>

void SoTransformerDragger::startCB(void*, SoDragger*) {}
void SoTransformerDragger::motionCB(void*, SoDragger*) {}
void SoTransformerDragger::finishCB(void*, SoDragger*) {}
void SoTransformerDragger::metaKeyChangeCB(void*, SoDragger*) {}
void SoTransformerDragger::dragStart() {}
void SoTransformerDragger::drag() {}
void SoTransformerDragger::dragFinish() {}
SoTransformerDragger::State SoTransformerDragger::getStateFromPick() { return INACTIVE; }
SbBool SoTransformerDragger::translateInit() { return FALSE; }
SbBool SoTransformerDragger::scaleInit() { return FALSE; }
SbBool SoTransformerDragger::rotateInit() { return FALSE; }
void SoTransformerDragger::initSphereProjector() {}
void SoTransformerDragger::initDiscProjector() {}
void SoTransformerDragger::initCylinderProjector() {}
SbBool SoTransformerDragger::translateDrag() { return FALSE; }
SbBool SoTransformerDragger::scaleDrag() { return FALSE; }
SbBool SoTransformerDragger::rotateDrag() { return FALSE; }
SbBool SoTransformerDragger::rotateConstrainedDrag() { return FALSE; }
SbBool SoTransformerDragger::rotateConstrainedDiscDrag() { return FALSE; }
SbBool SoTransformerDragger::rotateConstrainedCylindricalDrag() { return FALSE; }
SbBool SoTransformerDragger::getShouldRotateAsDisc() { return FALSE; }
int SoTransformerDragger::getConstrainedRotationAxis() { return -1; }
SbVec3f SoTransformerDragger::getBoxPointInWorldSpace(const SbVec3f& p) { return p; }
SbVec3f SoTransformerDragger::getBoxDirInWorldSpace(const SbVec3f& d) { return d; }
SbVec3f SoTransformerDragger::getWorldPointInBoxSpace(const SbVec3f& p) { return p; }
SbVec2f SoTransformerDragger::getWorldPointInPixelSpace(const SbVec3f& p) {
    return SbVec2f(p[0], p[1]);
}
int SoTransformerDragger::getMouseGestureDirection(SbBool, SbBool, SbBool) { return -1; }
int SoTransformerDragger::getIgnoreAxis(SbVec2f[3][2], SbBool, SbBool, SbBool) { return -1; }
void SoTransformerDragger::makeMinorAxisPerpendicularIfColinear(SbVec2f, SbVec2f[3][2], int,
                                                                int) {}
SbBool SoTransformerDragger::isColinear(SbVec2f[2], SbVec2f[2], int) { return FALSE; }
