/*
 * Defines a camera with perspective projection, whose view size is set by a vertical angle in
 * radians. getViewVolume turns the fields into a volume, and viewBoundingBox frames a box by
 * moving the camera and resetting its distances, leaving the angle alone.
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SoPerspCamera.h>

#include <algorithm>
#include <cmath>

SO_NODE_SOURCE(SoPerspectiveCamera, SoCamera)

void SoPerspectiveCamera::initClass() {
    SO_NODE_INIT_CLASS(SoPerspectiveCamera, SoCamera, "PerspectiveCamera");
}

SoPerspectiveCamera::SoPerspectiveCamera() {
    SO_NODE_CONSTRUCTOR(SoPerspectiveCamera);
    // About 45 degrees, expressed in radians.
    SO_NODE_ADD_FIELD(heightAngle, (0.785398f));
    SO_NODE_IS_BUILT_IN();
}

SoPerspectiveCamera::~SoPerspectiveCamera() = default;

void SoPerspectiveCamera::scaleHeight(float scaleFactor) {
    if (scaleFactor == 0.0f) return;
    heightAngle.setValue(heightAngle.getValue() * scaleFactor);
}

SbViewVolume SoPerspectiveCamera::getViewVolume(float useAspectRatio) const {
    // Zero selects the camera's own aspect field.
    float aspect = useAspectRatio != 0.0f ? useAspectRatio : aspectRatio.getValue();
    SbViewVolume volume;
    volume.perspective(heightAngle.getValue(), aspect, nearDistance.getValue(),
                       farDistance.getValue());
    volume.rotateCamera(orientation.getValue());
    volume.translateCamera(position.getValue());
    return volume;
}

void SoPerspectiveCamera::viewBoundingBox(const SbBox3f& box, float aspect, float slack) {
    SbSphere sphere = getBoundingSphere(box);
    float radius = sphere.getRadius();
    // Half the view's height at unit distance. A view narrower than it is tall is limited by its
    // width, so the value shrinks by the aspect and the camera moves further back.
    float t = std::tan(heightAngle.getValue() / 2.0f);
    if (aspect < 1.0f) t *= aspect;
    // At this distance the half extent of the view equals the radius. With the default angle, t is
    // about 0.414, so a radius of 1 gives a distance of about 2.414.
    float dist = radius / t;
    SbMatrix rotation;
    rotation.setRotate(orientation.getValue());
    SbVec3f offset;
    rotation.multVecMatrix(SbVec3f(0.0f, 0.0f, dist), offset);
    position.setValue(sphere.getCenter() + offset);
    // The near distance must stay positive for a perspective view. At distance 2.414 and radius 1,
    // a slack of 1 gives 1.414, but a slack of 3 would give a negative value, so one hundredth of
    // the distance, about 0.024, is used.
    nearDistance.setValue(std::max(dist - slack * radius, 0.01f * dist));
    farDistance.setValue(dist + slack * radius);
    focalDistance.setValue(dist);
}
