#pragma once
// A scaling by the same factor in every direction about a centre; the
// corner handles of the box draggers make it.

#include <scenecore/JwScaleGesture.h>

class JwScaleUniformGesture : public JwScaleGesture {
public:
    JwScaleUniformGesture(const SbMatrix& workingToWorld, const SbVec3f& center);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override;

    SbVec3f getCenter() const override { return center; }
    void setCenter(SbVec3f newCenter) override { center = newCenter; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbVec3f center;
};
