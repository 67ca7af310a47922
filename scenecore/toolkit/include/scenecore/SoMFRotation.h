/*
 * Rotations can be given as four quaternion components or as an axis with an angle; each inline
 * form builds an SbRotation and hands it to the setter for that type.
 */
#pragma once
// List field of rotations, written as axis and angle.

#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoSubField.h>

class SoMFRotation : public SoMField {
    SO_MFIELD_HEADER(SoMFRotation, SbRotation, const SbRotation&)

public:
    // Quaternion components.
    void setValues(int start, int numValues, const float q[][4]);
    void set1Value(int index, float q0, float q1, float q2, float q3) {
        set1Value(index, SbRotation(q0, q1, q2, q3));
    }
    // The array size is not checked, so q must point to at least four floats.
    void set1Value(int index, const float q[4]) { set1Value(index, SbRotation(q)); }
    void set1Value(int index, const SbVec3f& axis, float angle) {
        set1Value(index, SbRotation(axis, angle));
    }
    void setValue(float q0, float q1, float q2, float q3) { setValue(SbRotation(q0, q1, q2, q3)); }
    void setValue(const float q[4]) { setValue(SbRotation(q)); }
    void setValue(const SbVec3f& axis, float angle) { setValue(SbRotation(axis, angle)); }
};
