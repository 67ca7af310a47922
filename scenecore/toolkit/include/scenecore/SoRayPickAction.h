#pragma once
// Action that picks along a ray through a point of the viewport. Registered
// with its method and element lists so that node classes can add to them;
// the ray and the picked points arrive with the picking layer.

#include <scenecore/SoPickAction.h>

class SoRayPickAction : public SoPickAction {
    SO_ACTION_HEADER(SoRayPickAction)
    static void initClass();

    explicit SoRayPickAction(const SbViewportRegion& region);
};
