#pragma once
// A move of a texture centre over an asset's surface; the receiving effect
// reads the texture and surface positions, and the local matrix is whatever
// its creator stored.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>

class KxSetUVCenterGesture : public JwMotionGesture {
public:
    explicit KxSetUVCenterGesture(const SbMatrix& workingToWorld);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    SbMatrix getLocalGestureMatrix() const override { return localGestureMatrix; }
    virtual void setLocalGestureMatrix(const SbMatrix& matrix) { localGestureMatrix = matrix; }

    void setUVCenter(SbVec2f uv) { uvCenter = uv; }
    SbVec2f getUVCenter() const { return uvCenter; }
    void setStartUVCenter(SbVec2f uv) { startUVCenter = uv; }
    SbVec2f getStartUVCenter() const { return startUVCenter; }
    void setLocation(SbVec3f point) { location = point; }
    SbVec3f getLocation() const { return location; }
    void setStartLocation(SbVec3f point) { startLocation = point; }
    SbVec3f getStartLocation() const { return startLocation; }

private:
    static inline SoType classTypeId = SoType::badType();
    SbVec2f uvCenter{0.5f, 0.5f};
    SbVec2f startUVCenter{0.5f, 0.5f};
    SbVec3f location{0.0f, 0.0f, 0.0f};
    SbVec3f startLocation{0.0f, 0.0f, 0.0f};
    SbMatrix localGestureMatrix = SbMatrix::identity();
};
