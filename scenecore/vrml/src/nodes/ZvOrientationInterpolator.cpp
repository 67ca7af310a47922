/*
 * Defines the OrientationInterpolator node, whose keys and output are rotations blended by
 * spherical interpolation.
 */
#include <scenecore/ZvOrientationInterpolator.h>

SO_NODE_SOURCE(ZvOrientationInterpolator, ZvInterpolator);

void ZvOrientationInterpolator::initClass() {
    SO_NODE_INIT_CLASS(ZvOrientationInterpolator, ZvInterpolator, "OrientationInterpolator");
}

ZvOrientationInterpolator::ZvOrientationInterpolator() {
    SO_NODE_CONSTRUCTOR(ZvOrientationInterpolator);
    SO_NODE_ADD_FIELD(keyValue, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(value_changed, (SbRotation::identity()));
    emptyField(&keyValue);
    setUp(&keyValue, &value_changed);
}

ZvOrientationInterpolator::~ZvOrientationInterpolator() = default;

// A negative a means there is no key to read and gives the identity. With u at 0 key b is not
// read, so b need not be valid then. A negative dest selects the output field.
void ZvOrientationInterpolator::writeValue(int dest, int a, int b, float u) {
    const SbRotation v = a < 0       ? SbRotation::identity()
                         : u == 0.0f ? keyValue[a]
                                     : SbRotation(SbRotation::slerp(keyValue[a], keyValue[b], u));
    if (dest < 0) {
        value_changed.setValue(v);
    } else {
        keyValue.set1Value(dest, v);
    }
}
