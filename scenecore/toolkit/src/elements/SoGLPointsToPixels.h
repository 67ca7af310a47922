#pragma once
// Line widths and point sizes are in printer's points: pixels follow the
// viewport's resolution.

#include <scenecore/SoState.h>
#include <scenecore/SoViewportRegionElement.h>

inline float soGLPointsToPixels(SoState* state, float points) {
    if (state == nullptr || !state->isElementEnabled(SoViewportRegionElement::getClassStackIndex()))
        return points;
    return points * SoViewportRegionElement::get(state).getPixelsPerPoint();
}
