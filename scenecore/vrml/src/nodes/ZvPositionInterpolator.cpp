/*
 * Defines the PositionInterpolator node, whose keys and output are vectors blended linearly,
 * component by component.
 */
#include <scenecore/ZvPositionInterpolator.h>

SO_NODE_SOURCE(ZvPositionInterpolator, ZvInterpolator);

void ZvPositionInterpolator::initClass() {
    SO_NODE_INIT_CLASS(ZvPositionInterpolator, ZvInterpolator, "PositionInterpolator");
}

ZvPositionInterpolator::ZvPositionInterpolator() {
    SO_NODE_CONSTRUCTOR(ZvPositionInterpolator);
    SO_NODE_ADD_FIELD(keyValue, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(value_changed, (0.0f, 0.0f, 0.0f));
    emptyField(&keyValue);
    setUp(&keyValue, &value_changed);
}

ZvPositionInterpolator::~ZvPositionInterpolator() = default;

// A negative a gives the zero vector, and a negative dest writes to the output instead of a key.
// Between (0, 0, 0) and (4, 0, 0), u = 0.25 gives (1, 0, 0).
void ZvPositionInterpolator::writeValue(int dest, int a, int b, float u) {
    const SbVec3f v = a < 0       ? SbVec3f(0.0f, 0.0f, 0.0f)
                      : u == 0.0f ? keyValue[a]
                                  : SbVec3f(keyValue[a] * (1.0f - u) + keyValue[b] * u);
    if (dest < 0) {
        value_changed.setValue(v);
    } else {
        keyValue.set1Value(dest, v);
    }
}
