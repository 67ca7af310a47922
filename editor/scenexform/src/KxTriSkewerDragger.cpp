#include <stageframer/KxTriSkewerDragger.h>

#include <framework/KxAsset.h>
#include <framework/KxTranslateCenterGesture.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/SoSeparator.h>

SO_KIT_SOURCE(KxTriSkewerDragger, KxDragger)

void KxTriSkewerDragger::initClass() {
    if (!classTypeId.isBad()) return;
    KxDragger::initClass();
    SO_KIT_INIT_CLASS(KxTriSkewerDragger, KxDragger, "KxTriSkewerDragger");
}

KxTriSkewerDragger::KxTriSkewerDragger() {
    SO_KIT_CONSTRUCTOR(KxTriSkewerDragger);
    SO_KIT_ADD_CATALOG_ENTRY(triAxisSeparator, SoSeparator, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, JwSurroundScale, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(surroundBox, SoSeparator, TRUE, topSeparator, , TRUE);
    SO_KIT_INIT_INSTANCE();
    setUpConnections(TRUE, TRUE);
}

KxTriSkewerDragger::~KxTriSkewerDragger() { delete centerGesture; }

void KxTriSkewerDragger::setDefaultOnNonWritingFields() {
    triAxisSeparator.setDefault(TRUE);
    surroundScale.setDefault(TRUE);
    surroundBox.setDefault(TRUE);
    KxDragger::setDefaultOnNonWritingFields();
}

SbBool KxTriSkewerDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsOn == onOff) return onOff;
    connectionsOn = onOff;
    return !onOff;
}

void KxTriSkewerDragger::updateHandleGeom(bool) {}
SbVec3f KxTriSkewerDragger::getCenter() const { return center; }
void KxTriSkewerDragger::setCenter(const SbVec3f& c) { center = c; }
SbVec3f KxTriSkewerDragger::getOffsetCenter() const { return center; }
SbVec3f KxTriSkewerDragger::getOffsetToBBoxCenter() const { return offsetToBBoxCenter; }
SbVec3f KxTriSkewerDragger::getDimension() const { return dimension; }
void KxTriSkewerDragger::setup(KxAsset*) {}
void KxTriSkewerDragger::setup(KxSelectableElement*) {}
void KxTriSkewerDragger::updateContextDependentGeometry(int, int, int) {}
void KxTriSkewerDragger::setSurroundScaleBehavior(int) {}
bool KxTriSkewerDragger::axisIsActive(int) const { return false; }
bool KxTriSkewerDragger::axisIsActive(const SoSeparator*) const { return false; }
SbVec3f KxTriSkewerDragger::getActiveAxisDirection() const { return SbVec3f(1, 0, 0); }
void KxTriSkewerDragger::setActiveAxis(int, bool) {}
void KxTriSkewerDragger::clearActiveAxes() {}
int KxTriSkewerDragger::numActiveAxes() const { return 0; }
void KxTriSkewerDragger::setAxisGeometryType(int type) { axisGeometryType = type; }
void KxTriSkewerDragger::setEnableAxisPicking(bool on) { axisPicking = on; }
void KxTriSkewerDragger::setMoveCenterEnabled(bool on) { moveCenterEnabled = on; }
void KxTriSkewerDragger::setPlanar(int p) { planar = p; }
void KxTriSkewerDragger::setSingleAxisMode(bool on) { singleAxisMode = on; }
void KxTriSkewerDragger::setOneAxisHighlighting() {}
void KxTriSkewerDragger::enableLimitMarkers(bool on) { limitMarkers = on; }
void KxTriSkewerDragger::setRelativeLimitMode(bool on) { relativeLimitMode = on; }
void KxTriSkewerDragger::setLimitDistance(int, float) {}
float KxTriSkewerDragger::getLimitDistance(int) const { return 0.0f; }
float KxTriSkewerDragger::getRelativeLimitDistance(int) const { return 0.0f; }
void KxTriSkewerDragger::setRelativeLimitDistance(int, float) {}
void KxTriSkewerDragger::getMarkerLimits(SbVec3f& positive, SbVec3f& negative) const {
    positive = positiveLimits;
    negative = negativeLimits;
}
void KxTriSkewerDragger::updateLimits() {}
void KxTriSkewerDragger::updateLimitGeometry() {}
void KxTriSkewerDragger::setColor(const SbColor&, const SbColor&) {}
void KxTriSkewerDragger::getColor(SbColor&, SbColor&) const {}
void KxTriSkewerDragger::setBackColor(const SbColor&, const SbColor&) {}
void KxTriSkewerDragger::getBackColor(SbColor&, SbColor&) const {}
void KxTriSkewerDragger::setLinePattern(const unsigned short&) {}
unsigned short KxTriSkewerDragger::getLinePattern() const { return 0xFFFF; }
int KxTriSkewerDragger::preProcessEvent(SoHandleEventAction*) { return 0; }
void KxTriSkewerDragger::handleEvent(SoHandleEventAction* action) { KxDragger::handleEvent(action); }
void KxTriSkewerDragger::highlight(bool) {}
void KxTriSkewerDragger::addSyncDataCallback(SyncDataCB* function, void* data) {
    syncListeners.push_back({function, data});
}
void KxTriSkewerDragger::removeSyncDataCallback(SyncDataCB*, void*) {}
void KxTriSkewerDragger::invokeSyncDataCallbacks() {}
SoSeparator* KxTriSkewerDragger::getTriSkewerGroup() const { return nullptr; }
SoSeparator* KxTriSkewerDragger::getAxis(int) const { return nullptr; }
SoSwitch* KxTriSkewerDragger::getActiveSwitch(int) const { return nullptr; }
SoSwitch* KxTriSkewerDragger::getPlaneSwitch(int) const { return nullptr; }
SoSwitch* KxTriSkewerDragger::getLimitSwitch(int) const { return nullptr; }
SoTransform* KxTriSkewerDragger::getLimitTransform(int) const { return nullptr; }
SoLocateHighlight* KxTriSkewerDragger::getInactiveGeom(int) const { return nullptr; }
int KxTriSkewerDragger::findPickedPart(const SoPickedPoint*) const { return 0; }
void KxTriSkewerDragger::setHitAction(int part) { hitPart = part; }
void KxTriSkewerDragger::dragStart() {}
void KxTriSkewerDragger::drag() {}
void KxTriSkewerDragger::dragFinish() {}
bool KxTriSkewerDragger::getSnapPoint(SbVec3f&) const { return false; }
void KxTriSkewerDragger::updateCenterFromDrag() {}
SbVec3f KxTriSkewerDragger::snapCenterToBoundingBox(const SbVec3f& p) const { return p; }
bool KxTriSkewerDragger::pointsSnap(const SbVec3f&, const SbVec3f&) const { return false; }
bool KxTriSkewerDragger::snapToLimitLine(float&, float&) const { return false; }
