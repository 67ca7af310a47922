/*
 * Blends colours between two neighbouring entries of keyValue. The constructor hands keyValue and
 * value_changed to setUp, which connects the output, and writeValue then supplies the blend that
 * the base class asks for.
 */
#include <scenecore/ZvColorInterpolator.h>

SO_NODE_SOURCE(ZvColorInterpolator, ZvInterpolator);

void ZvColorInterpolator::initClass() {
    SO_NODE_INIT_CLASS(ZvColorInterpolator, ZvInterpolator, "ColorInterpolator");
}

ZvColorInterpolator::ZvColorInterpolator() {
    SO_NODE_CONSTRUCTOR(ZvColorInterpolator);
    SO_NODE_ADD_FIELD(keyValue, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(value_changed, (0.0f, 0.0f, 0.0f));
    emptyField(&keyValue);
    setUp(&keyValue, &value_changed);
}

ZvColorInterpolator::~ZvColorInterpolator() = default;

// A negative dest writes the output, any other dest an entry of keyValue. A negative a means there
// is no entry to start from, so black is used; b is read only when u is not zero.
void ZvColorInterpolator::writeValue(int dest, int a, int b, float u) {
    const SbColor v = a < 0       ? SbColor(0.0f, 0.0f, 0.0f)
                      : u == 0.0f ? keyValue[a]
                                  : SbColor(keyValue[a] * (1.0f - u) + keyValue[b] * u);
    if (dest < 0) {
        value_changed.setValue(v);
    } else {
        keyValue.set1Value(dest, v);
    }
}
