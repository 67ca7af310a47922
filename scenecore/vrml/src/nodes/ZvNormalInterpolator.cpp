/*
 * Sets up the NormalInterpolator node: both vector fields are created with zero defaults, then
 * keyValue goes through emptyField before setUp receives the pair.
 */
#include <scenecore/ZvNormalInterpolator.h>

SO_NODE_SOURCE(ZvNormalInterpolator, ZvInterpolator);

void ZvNormalInterpolator::initClass() {
    SO_NODE_INIT_CLASS(ZvNormalInterpolator, ZvInterpolator, "NormalInterpolator");
}

ZvNormalInterpolator::ZvNormalInterpolator() {
    SO_NODE_CONSTRUCTOR(ZvNormalInterpolator);
    SO_NODE_ADD_FIELD(keyValue, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(value_changed, (0.0f, 0.0f, 0.0f));
    emptyField(&keyValue);
    setUp(&keyValue, &value_changed);
}

ZvNormalInterpolator::~ZvNormalInterpolator() = default;
