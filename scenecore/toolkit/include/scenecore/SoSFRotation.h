/*
 * Stores one rotation that callers may give as a quaternion or as axis and angle; each form
 * becomes an SbRotation first.
 */
#pragma once
// Field holding one rotation, written as axis and angle.

#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoSubField.h>

class SoSFRotation : public SoSField {
    SO_SFIELD_HEADER(SoSFRotation, SbRotation, const SbRotation&)

public:
    // Quaternion components.
    void setValue(float q0, float q1, float q2, float q3) { setValue(SbRotation(q0, q1, q2, q3)); }
    void setValue(const float q[4]) { setValue(SbRotation(q)); }
    void setValue(const SbVec3f& axis, float angle) { setValue(SbRotation(axis, angle)); }
    // Both arguments are outputs, overwritten from the stored rotation.
    void getValue(SbVec3f& axis, float& angle) const { getValue().getValue(axis, angle); }
};
