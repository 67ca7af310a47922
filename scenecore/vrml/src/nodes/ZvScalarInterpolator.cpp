#include <scenecore/ZvScalarInterpolator.h>

SO_NODE_SOURCE(ZvScalarInterpolator, ZvInterpolator);

void ZvScalarInterpolator::initClass() {
    SO_NODE_INIT_CLASS(ZvScalarInterpolator, ZvInterpolator, "ScalarInterpolator");
}

ZvScalarInterpolator::ZvScalarInterpolator() {
    SO_NODE_CONSTRUCTOR(ZvScalarInterpolator);
    SO_NODE_ADD_FIELD(keyValue, (0.0f));
    SO_NODE_ADD_FIELD(value_changed, (0.0f));
    emptyField(&keyValue);
    setUp(&keyValue, &value_changed);
}

ZvScalarInterpolator::~ZvScalarInterpolator() = default;

void ZvScalarInterpolator::writeValue(int dest, int a, int b, float u) {
    const float v = a < 0       ? 0.0f
                    : u == 0.0f ? keyValue[a]
                                : float(keyValue[a] * (1.0f - u) + keyValue[b] * u);
    if (dest < 0) {
        value_changed.setValue(v);
    } else {
        keyValue.set1Value(dest, v);
    }
}

float ZvScalarInterpolator::keyWeightForValueAt(int c) const {
    // The new key sits in the proportion the new value sits between its
    // neighbours; out of order, equal neighbours or no right neighbour: the middle.
    if (c < 1 || c + 1 >= keyValue.getNum()) return 0.5f;
    const float p = keyValue[c - 1], v = keyValue[c], q = keyValue[c + 1];
    if (p <= v && v <= q && q > p) return (v - p) / (q - p);
    return 0.5f;
}
