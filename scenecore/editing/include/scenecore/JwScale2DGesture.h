#pragma once
// A scaling across one axis line: its position is the centre, and the two
// directions perpendicular to its direction are stretched.

#include <scenecore/JwScaleGesture.h>

class JwScale2DGesture : public JwScaleGesture {
public:
    JwScale2DGesture(const SbMatrix& workingToWorld, const SbLine& axis);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override;

    SbVec3f getCenter() const override { return axis.getPosition(); }
    // Moves the axis to pass through the centre; its direction stays.
    void setCenter(SbVec3f center) override;
    const SbLine& getAxis() const { return axis; }
    void setAxis(const SbLine& newAxis) { axis = newAxis; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbLine axis;
};
