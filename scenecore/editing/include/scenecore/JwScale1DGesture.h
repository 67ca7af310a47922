#pragma once
// A scaling along one axis line: its position is the centre, its direction
// the one direction stretched.

#include <scenecore/JwScaleGesture.h>

class JwScale1DGesture : public JwScaleGesture {
public:
    JwScale1DGesture(const SbMatrix& workingToWorld, const SbLine& axis);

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
