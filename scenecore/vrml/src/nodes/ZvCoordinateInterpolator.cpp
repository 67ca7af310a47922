/*
 * Declares the keyValue and value_changed fields of an interpolator and hands them to setUp, which
 * ties value_changed to the engine that the base class owns.
 */
#include <scenecore/ZvCoordinateInterpolator.h>

SO_NODE_SOURCE(ZvCoordinateInterpolator, ZvInterpolator);

void ZvCoordinateInterpolator::initClass() {
    SO_NODE_INIT_CLASS(ZvCoordinateInterpolator, ZvInterpolator, "CoordinateInterpolator");
}

ZvCoordinateInterpolator::ZvCoordinateInterpolator() {
    SO_NODE_CONSTRUCTOR(ZvCoordinateInterpolator);
    SO_NODE_ADD_FIELD(keyValue, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(value_changed, (0.0f, 0.0f, 0.0f));
    emptyField(&keyValue);
    setUp(&keyValue, &value_changed);
}

ZvCoordinateInterpolator::~ZvCoordinateInterpolator() = default;
