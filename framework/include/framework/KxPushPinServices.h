#pragma once
// What other subsystems call on the texture-centre dragger of the
// authoring tools. The dragger implements this next to SoDragger.

#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>

class KxPushPinServices {
public:
    virtual ~KxPushPinServices() = default;
    virtual SbVec2f getCenter() const = 0;
    virtual void setCenter(const SbVec2f& center) = 0;
    // Counters the transform's scale so the pin keeps its size.
    virtual void setScale(const SbVec3f& scale) = 0;
};
