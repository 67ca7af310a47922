#pragma once
// What other subsystems call on the texture-centre dragger of the
// authoring tools. The dragger implements this next to SoDragger.

#include <framework/KxElementId.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>

class KxPushPinServices {
public:
    virtual ~KxPushPinServices() = default;
    virtual SbVec2f getCenter() const = 0;
    virtual void setCenter(const SbVec2f& center) = 0;
    // Counters the transform's scale so the pin keeps its size.
    virtual void setScale(const SbVec3f& scale) = 0;
    // Shows the pin on the asset of that id, hides it, and places it at a
    // point of the asset; the texture effects call these.
    virtual void enable(const KxElementId&) {}
    virtual void disable() {}
    virtual void setLocation(SbVec3f) {}
};
