/*
 * Watches whether a box given by center and size is in view and reports it through isActive,
 * enterTime and exitTime. traverseFlagged tests the box against the view planes and, when it is
 * seen, clears unseen_ and registers the sensor with the scene. enter and exit send the events and
 * share isActive as their state: one acts only while it is false, the other only while it is true,
 * so a repeated call sends nothing. A sensor that stops being live while active has its exit
 * scheduled instead of sent on the spot.
 */
#include <playercore/YpVisibilitySensor.h>

#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>

#include <algorithm>

const YpNodeClass& YpVisibilitySensor::nodeClass() {
    static const YpNodeClass c("YpVisibilitySensor", ypNodeClassGuid(0x54), nullptr,
                               {
                                   {"center", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
                                   {"enabled", kYpSFBool, kYpKindExposedField, "TRUE"},
                                   {"size", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
                                   {"enterTime", kYpSFTime, kYpKindEventOut, "0"},
                                   {"exitTime", kYpSFTime, kYpKindEventOut, "0"},
                                   {"isActive", kYpSFBool, kYpKindEventOut, "FALSE"},
                               });
    return c;
}

YpNode* YpVisibilitySensor::create(YpNodeFields* block, YpNodeType* type,
                                   YpExecutionContext* scene) {
    return ypCreateNativeNode<YpVisibilitySensor>(block, type, scene);
}

YpNode* createYpVisibilitySensor(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpVisibilitySensor::create(block, type, scene);
}

YpVisibilitySensor::YpVisibilitySensor(YpNodeFields* block, YpNodeType* type,
                                       YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

const YpGuid& YpVisibilitySensor::getTypeGuid() const { return nodeClass().getGuid(); }

void YpVisibilitySensor::computeBox() {
    const float* c = floatsField(this, kCenter);
    const float* s = floatsField(this, kSize);
    for (int k = 0; k < 3; ++k) {
        // A negative size counts as zero, which keeps min from passing max. With center 1, a size
        // of 4 gives -1 to 3, and a size of -4 gives the single point 1.
        const float half = std::max(s[k] * 0.5f, 0.0f);
        box_.min[k] = c[k] - half;
        box_.max[k] = c[k] + half;
    }
}

void YpVisibilitySensor::initialize(YpExecutionContext*) { computeBox(); }

int YpVisibilitySensor::eventInChanged(int fieldIndex) {
    YpExecutionContext* scene = getScene();
    if (fieldIndex == classFieldIndex(kCenter) || fieldIndex == classFieldIndex(kSize)) {
        computeBox();
        if (scene) scene->requestRedraw(0);
    } else if (fieldIndex == classFieldIndex(kEnabled)) {
        // Only switching on asks for a redraw, because the sensor has to be traversed before it
        // can be found visible.
        if (boolField(this, kEnabled) && scene) scene->requestRedraw(0);
    } else {
        return 0;
    }
    // Both the bounding box and the content flags are derived from these fields, so the change is
    // passed on for switching off as well as on.
    childChanged(0, this);
    return 1;
}

// A disabled sensor adds nothing to its parent's box, just as getContentFlags then gives no flag
// for the traversal to look for.
void YpVisibilitySensor::computeBoundingBox(YpBox3f& box) {
    if (boolField(this, kEnabled)) box.extendBy(box_);
}

uint32_t YpVisibilitySensor::getContentFlags() {
    return boolField(this, kEnabled) ? kContentFlag : 0;
}

void YpVisibilitySensor::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (!(mask & kContentFlag) || !boolField(this, kEnabled)) return;
    const int planes = action->getPlaneMask();
    int remaining = planes;
    // A plane mask of 0 leaves no plane to test, so the sensor counts as seen without a cull. A
    // result other than 0 means the box is out of view.
    if (planes != 0 && action->cullBox(box_, planes, &remaining) != 0) return;
    unseen_ = false;
    if (YpExecutionContext* scene = getScene()) scene->addVisibleSensor(this);
}

void YpVisibilitySensor::enter(const YpTime& t) {
    // The isActive test makes entering twice harmless. isActive goes out before enterTime, and
    // each value is stored before its event is sent.
    if (!boolField(this, kEnabled) || boolField(this, kIsActive)) return;
    static_cast<YpSFBool*>(classField(kIsActive))->value = 1;
    YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kIsActive));
    static_cast<YpSFTime*>(classField(kEnterTime))->value = t;
    YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kEnterTime));
}

void YpVisibilitySensor::exit(const YpTime& t) {
    if (!boolField(this, kEnabled) || !boolField(this, kIsActive)) return;
    static_cast<YpSFBool*>(classField(kIsActive))->value = 0;
    YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kIsActive));
    static_cast<YpSFTime*>(classField(kExitTime))->value = t;
    YpNodeFields::sendEventOut(getFieldBlock(), classFieldIndex(kExitTime));
}

// Counts its users. After two setLive(1) calls, the first setLive(0) brings the count to 1 and
// returns; the second brings it to 0 and schedules the exit if the sensor is active. A surplus
// setLive(0) at count 0 is ignored, so the count cannot wrap below zero.
void YpVisibilitySensor::setLive(int flag) {
    if (flag) {
        ++liveCount_;
        return;
    }
    if (liveCount_ == 0 || --liveCount_ > 0 || !boolField(this, kIsActive)) return;
    YpExecutionContext* scene = getScene();
    const YpResult r = exitCall_.scheduleAt(scene ? scene->getTransactionManager() : nullptr, 7);
    if (ypFailed(r)) nodeError(kMsgScheduleFailed, "Failed to schedule post-cascade callback!");
}

YpResult YpVisibilitySensor::exitAfterCascade() {
    YpExecutionContext* scene = getScene();
    // Without a scene the exit is stamped with a default YpTime.
    exit(YpTime::fromSeconds((scene ? scene->getCurrentTime() : YpTime()).getSeconds()));
    return kYpSuccess;
}
