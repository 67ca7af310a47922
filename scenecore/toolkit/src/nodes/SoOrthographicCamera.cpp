/*
 * Defines a camera with parallel projection, whose view size is set by a height field and not by
 * its distance from the scene. getViewVolume builds the volume from the current fields, and
 * viewBoundingBox sets those fields to frame a box.
 */
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SoOrthographicCamera.h>

SO_NODE_SOURCE(SoOrthographicCamera, SoCamera)

void SoOrthographicCamera::initClass() {
    SO_NODE_INIT_CLASS(SoOrthographicCamera, SoCamera, "OrthographicCamera");
}

SoOrthographicCamera::SoOrthographicCamera() {
    SO_NODE_CONSTRUCTOR(SoOrthographicCamera);
    SO_NODE_ADD_FIELD(height, (2.0f));
    SO_NODE_IS_BUILT_IN();
}

SoOrthographicCamera::~SoOrthographicCamera() = default;

void SoOrthographicCamera::scaleHeight(float scaleFactor) {
    // A zero factor is ignored, since it would collapse the height and no later scaling could
    // restore it.
    if (scaleFactor == 0.0f) return;
    height.setValue(height.getValue() * scaleFactor);
}

SbViewVolume SoOrthographicCamera::getViewVolume(float useAspectRatio) const {
    // Zero means that the caller has no ratio of its own, so the camera's field is used.
    float aspect = useAspectRatio != 0.0f ? useAspectRatio : aspectRatio.getValue();
    float halfWidth = height.getValue() * aspect / 2.0f;
    float halfHeight = height.getValue() / 2.0f;
    SbViewVolume volume;
    volume.ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearDistance.getValue(),
                 farDistance.getValue());
    // Rotation comes before translation, so the volume turns about the camera's own origin and is
    // then moved into place.
    volume.rotateCamera(orientation.getValue());
    volume.translateCamera(position.getValue());
    return volume;
}

void SoOrthographicCamera::viewBoundingBox(const SbBox3f& box, float aspect, float slack) {
    SbSphere sphere = getBoundingSphere(box);
    float radius = sphere.getRadius();
    // Half the depth of the view. For radius 5 and slack 1.2, d is 6: the camera sits 6 from the
    // centre, the range is 0 to 12, and the sphere fills depths 1 to 11.
    float d = radius * slack;
    SbMatrix rotation;
    rotation.setRotate(orientation.getValue());
    SbVec3f offset;
    rotation.multVecMatrix(SbVec3f(0.0f, 0.0f, d), offset);
    position.setValue(sphere.getCenter() + offset);
    nearDistance.setValue(0.0f);
    farDistance.setValue(2.0f * d);
    focalDistance.setValue(d);
    // Width is height times aspect, so a narrow view needs more height: radius 5 at aspect 0.5
    // gives height 20 and width 10. A zero or negative aspect takes the plain diameter, which
    // avoids a division by zero.
    height.setValue(aspect >= 1.0f || aspect <= 0.0f ? 2.0f * radius : 2.0f * radius / aspect);
}
