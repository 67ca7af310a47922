/*
 * Defines the VRML97 sensor nodes as a class tree: ZvSensor holds the fields shared by all,
 * ZvBBoxSensor those of the box sensors, and ZvGeometricSensor is the common base of the cylinder,
 * plane, sphere and touch sensors. Constructors create the fields with their defaults, and
 * getFieldAccess tells which are settable and which are outputs. Each lookup tries its own class's
 * fields and then asks its base. What is here is field setup, access and one validity check, with
 * no event handling. A base class must be initialised before those derived from it.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvBBoxSensor.h>
#include <scenecore/ZvCylinderSensor.h>
#include <scenecore/ZvGeometricSensor.h>
#include <scenecore/ZvPlaneSensor.h>
#include <scenecore/ZvProximitySensor.h>
#include <scenecore/ZvSensor.h>
#include <scenecore/ZvSphereSensor.h>
#include <scenecore/ZvTimeSensor.h>
#include <scenecore/ZvTouchSensor.h>
#include <scenecore/ZvVisibilitySensor.h>

SO_NODE_ABSTRACT_SOURCE(ZvSensor, ZvChildNode);

void ZvSensor::initClass() { SO_NODE_INIT_ABSTRACT_CLASS(ZvSensor, ZvChildNode, "Sensor"); }

ZvSensor::ZvSensor() {
    // In this and the other constructors the constructor macro comes first, because it prepares
    // the field data that the add-field macros extend.
    SO_NODE_CONSTRUCTOR(ZvSensor);
    SO_NODE_ADD_FIELD(enabled, (TRUE));
    SO_NODE_ADD_FIELD(isActive, (FALSE));
}

ZvSensor::~ZvSensor() = default;

// Fields are matched by address, this class's own first, and an unknown one goes up to
// ZvChildNode. A field added to the constructor needs an entry here too, or its access is whatever
// the base answers.
ZvNode::FieldAccess ZvSensor::getFieldAccess(const SoField* field) const {
    if (field == &enabled) return EXPOSED_FIELD;
    if (field == &isActive) return EVENT_OUT;
    return ZvChildNode::getFieldAccess(field);
}

SO_NODE_ABSTRACT_SOURCE(ZvBBoxSensor, ZvSensor);

void ZvBBoxSensor::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvBBoxSensor, ZvSensor, "BBoxSensor");
}

ZvBBoxSensor::ZvBBoxSensor() {
    SO_NODE_CONSTRUCTOR(ZvBBoxSensor);
    // Centre and size both start at zero, so a new sensor has an empty box until a size is given.
    SO_NODE_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(size, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(enterTime, (SbTime::zero()));
    SO_NODE_ADD_FIELD(exitTime, (SbTime::zero()));
}

ZvBBoxSensor::~ZvBBoxSensor() = default;

// Asked about isActive, this matches none of its four fields and passes the question to ZvSensor,
// which answers EVENT_OUT.
ZvNode::FieldAccess ZvBBoxSensor::getFieldAccess(const SoField* field) const {
    if (field == &center || field == &size) return EXPOSED_FIELD;
    if (field == &enterTime || field == &exitTime) return EVENT_OUT;
    return ZvSensor::getFieldAccess(field);
}

SO_NODE_ABSTRACT_SOURCE(ZvGeometricSensor, ZvSensor);

void ZvGeometricSensor::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvGeometricSensor, ZvSensor, "GeometricSensor");
}

// Adds no fields, so access lookups that the derived sensors pass up end at ZvSensor's.
ZvGeometricSensor::ZvGeometricSensor() { SO_NODE_CONSTRUCTOR(ZvGeometricSensor); }

ZvGeometricSensor::~ZvGeometricSensor() = default;

SO_NODE_SOURCE(ZvCylinderSensor, ZvGeometricSensor);

void ZvCylinderSensor::initClass() {
    SO_NODE_INIT_CLASS(ZvCylinderSensor, ZvGeometricSensor, "CylinderSensor");
}

ZvCylinderSensor::ZvCylinderSensor() {
    SO_NODE_CONSTRUCTOR(ZvCylinderSensor);
    SO_NODE_ADD_FIELD(minAngle, (0.0f));
    // The default maximum lies below the minimum, which VRML97 takes as no limit on the rotation;
    // a value of at least minAngle turns clamping on.
    SO_NODE_ADD_FIELD(maxAngle, (-1.0f));
    SO_NODE_ADD_FIELD(diskAngle, (0.262f));
    SO_NODE_ADD_FIELD(offset, (0.0f));
    SO_NODE_ADD_FIELD(autoOffset, (TRUE));
    SO_NODE_ADD_FIELD(rotation_changed, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(trackPoint_changed, (0.0f, 0.0f, 0.0f));
}

ZvCylinderSensor::~ZvCylinderSensor() = default;

// The five settings are exposed and the two results are outputs. Addresses are compared, not
// names, so the offset of another sensor does not match here.
ZvNode::FieldAccess ZvCylinderSensor::getFieldAccess(const SoField* field) const {
    if (field == &minAngle || field == &maxAngle || field == &diskAngle || field == &offset ||
        field == &autoOffset)
        return EXPOSED_FIELD;
    if (field == &rotation_changed || field == &trackPoint_changed) return EVENT_OUT;
    return ZvGeometricSensor::getFieldAccess(field);
}

SO_NODE_SOURCE(ZvTimeSensor, ZvSensor);

void ZvTimeSensor::initClass() { SO_NODE_INIT_CLASS(ZvTimeSensor, ZvSensor, "TimeSensor"); }

ZvTimeSensor::ZvTimeSensor() {
    SO_NODE_CONSTRUCTOR(ZvTimeSensor);
    SO_NODE_ADD_FIELD(startTime, (SbTime::zero()));
    SO_NODE_ADD_FIELD(stopTime, (SbTime::zero()));
    // Has to stay above zero, or isValid rejects the sensor; the default of 1.0 passes.
    SO_NODE_ADD_FIELD(cycleInterval, (SbTime(1.0)));
    SO_NODE_ADD_FIELD(loop, (FALSE));
    SO_NODE_ADD_FIELD(time, (SbTime::zero()));
    SO_NODE_ADD_FIELD(cycleTime, (SbTime::zero()));
    SO_NODE_ADD_FIELD(fraction_changed, (0.0f));
}

ZvTimeSensor::~ZvTimeSensor() = default;

ZvNode::FieldAccess ZvTimeSensor::getFieldAccess(const SoField* field) const {
    if (field == &startTime || field == &stopTime || field == &cycleInterval || field == &loop)
        return EXPOSED_FIELD;
    // The sensor has a fourth output, isActive, which is left to ZvSensor below.
    if (field == &time || field == &cycleTime || field == &fraction_changed) return EVENT_OUT;
    return ZvSensor::getFieldAccess(field);
}

SO_NODE_SOURCE(ZvPlaneSensor, ZvGeometricSensor);

void ZvPlaneSensor::initClass() {
    SO_NODE_INIT_CLASS(ZvPlaneSensor, ZvGeometricSensor, "PlaneSensor");
}

ZvPlaneSensor::ZvPlaneSensor() {
    SO_NODE_CONSTRUCTOR(ZvPlaneSensor);
    SO_NODE_ADD_FIELD(minPosition, (0.0f, 0.0f));
    // VRML97 limits each axis on its own. With -1 below 0 both start unlimited; a maximum of (5,
    // -1) would limit x to 0 through 5 and leave y free.
    SO_NODE_ADD_FIELD(maxPosition, (-1.0f, -1.0f));
    SO_NODE_ADD_FIELD(offset, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(autoOffset, (TRUE));
    SO_NODE_ADD_FIELD(translation_changed, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(trackPoint_changed, (0.0f, 0.0f, 0.0f));
}

ZvPlaneSensor::~ZvPlaneSensor() = default;

// A setting wrongly listed as EVENT_OUT would lose its exposed access, so the split follows the
// constructor: four settings, then two results.
ZvNode::FieldAccess ZvPlaneSensor::getFieldAccess(const SoField* field) const {
    if (field == &minPosition || field == &maxPosition || field == &offset || field == &autoOffset)
        return EXPOSED_FIELD;
    if (field == &translation_changed || field == &trackPoint_changed) return EVENT_OUT;
    return ZvGeometricSensor::getFieldAccess(field);
}

SO_NODE_SOURCE(ZvSphereSensor, ZvGeometricSensor);

void ZvSphereSensor::initClass() {
    SO_NODE_INIT_CLASS(ZvSphereSensor, ZvGeometricSensor, "SphereSensor");
}

ZvSphereSensor::ZvSphereSensor() {
    SO_NODE_CONSTRUCTOR(ZvSphereSensor);
    // The offset is a rotation here, a float in the cylinder sensor and a vector in the plane
    // sensor, so these fields share a name but not a type and cannot simply move to the common
    // base.
    SO_NODE_ADD_FIELD(offset, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(autoOffset, (TRUE));
    SO_NODE_ADD_FIELD(rotation_changed, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(trackPoint_changed, (0.0f, 0.0f, 0.0f));
}

ZvSphereSensor::~ZvSphereSensor() = default;

ZvNode::FieldAccess ZvSphereSensor::getFieldAccess(const SoField* field) const {
    if (field == &offset || field == &autoOffset) return EXPOSED_FIELD;
    if (field == &rotation_changed || field == &trackPoint_changed) return EVENT_OUT;
    return ZvGeometricSensor::getFieldAccess(field);
}

SO_NODE_SOURCE(ZvTouchSensor, ZvGeometricSensor);

void ZvTouchSensor::initClass() {
    SO_NODE_INIT_CLASS(ZvTouchSensor, ZvGeometricSensor, "TouchSensor");
}

ZvTouchSensor::ZvTouchSensor() {
    SO_NODE_CONSTRUCTOR(ZvTouchSensor);
    SO_NODE_ADD_FIELD(isOver, (FALSE));
    SO_NODE_ADD_FIELD(hitPoint_changed, (0.0f, 0.0f, 0.0f));
    // Defaults to the unit z vector rather than zero, so reading it before any touch still gives a
    // vector of length one.
    SO_NODE_ADD_FIELD(hitNormal_changed, (0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(hitTexCoord_changed, (0.0f, 0.0f));
    SO_NODE_ADD_FIELD(touchTime, (SbTime::zero()));
}

ZvTouchSensor::~ZvTouchSensor() = default;

// This class's own five fields are all outputs; its one exposed field, enabled, is found in
// ZvSensor.
ZvNode::FieldAccess ZvTouchSensor::getFieldAccess(const SoField* field) const {
    if (field == &isOver || field == &hitPoint_changed || field == &hitNormal_changed ||
        field == &hitTexCoord_changed || field == &touchTime)
        return EVENT_OUT;
    return ZvGeometricSensor::getFieldAccess(field);
}

SO_NODE_SOURCE(ZvProximitySensor, ZvBBoxSensor);

void ZvProximitySensor::initClass() {
    SO_NODE_INIT_CLASS(ZvProximitySensor, ZvBBoxSensor, "ProximitySensor");
}

ZvProximitySensor::ZvProximitySensor() {
    SO_NODE_CONSTRUCTOR(ZvProximitySensor);
    SO_NODE_ADD_FIELD(position_changed, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(orientation_changed, (SbRotation::identity()));
}

ZvProximitySensor::~ZvProximitySensor() = default;

// Lookups climb two levels from here: enterTime is answered by ZvBBoxSensor, enabled by ZvSensor.
ZvNode::FieldAccess ZvProximitySensor::getFieldAccess(const SoField* field) const {
    if (field == &position_changed || field == &orientation_changed) return EVENT_OUT;
    return ZvBBoxSensor::getFieldAccess(field);
}

SO_NODE_SOURCE(ZvVisibilitySensor, ZvBBoxSensor);

void ZvVisibilitySensor::initClass() {
    SO_NODE_INIT_CLASS(ZvVisibilitySensor, ZvBBoxSensor, "VisibilitySensor");
}

// Adds nothing to the box sensor's fields, and so needs no access lookup of its own.
ZvVisibilitySensor::ZvVisibilitySensor() { SO_NODE_CONSTRUCTOR(ZvVisibilitySensor); }

ZvVisibilitySensor::~ZvVisibilitySensor() = default;

SbBool ZvTimeSensor::isValid(SoNodeList& badNodes, SbStringList& messages) {
    // The sensor's own check only: its fields hold no nodes.
    if (cycleInterval.getValue() > SbTime::zero()) return TRUE;
    badNodes.append(this);
    messages.append(new SbString("cycleInterval is not positive"));
    return FALSE;
}
