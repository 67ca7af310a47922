#pragma once
// Hands one primitive of a shape to the action that generated it: the pick
// action tests it against its ray, the render action draws it, the callback
// action gives it to the application. The toolkit's shapes and the VRML97
// geometry share it (SoShape names it a friend: its per-primitive pick and
// draw functions are private).

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoRayPickAction.h>

class SoPrimitiveVertex;

template <class Shape>
struct SoPrimitiveDispatch {
    static void triangle(Shape* shape, SoAction* action, const SoPrimitiveVertex* v1,
                         const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
        if (action->isOfType(SoRayPickAction::getClassTypeId()))
            shape->rayPickTriangle(static_cast<SoRayPickAction*>(action), v1, v2, v3);
        else if (action->isOfType(SoGLRenderAction::getClassTypeId()))
            shape->GLRenderTriangle(static_cast<SoGLRenderAction*>(action), v1, v2, v3);
        else if (action->isOfType(SoCallbackAction::getClassTypeId()))
            static_cast<SoCallbackAction*>(action)->invokeTriangleCallbacks(shape, v1, v2, v3);
    }

    static void lineSegment(Shape* shape, SoAction* action, const SoPrimitiveVertex* v1,
                            const SoPrimitiveVertex* v2) {
        if (action->isOfType(SoRayPickAction::getClassTypeId()))
            shape->rayPickLineSegment(static_cast<SoRayPickAction*>(action), v1, v2);
        else if (action->isOfType(SoGLRenderAction::getClassTypeId()))
            shape->GLRenderLineSegment(static_cast<SoGLRenderAction*>(action), v1, v2);
        else if (action->isOfType(SoCallbackAction::getClassTypeId()))
            static_cast<SoCallbackAction*>(action)->invokeLineSegmentCallbacks(shape, v1, v2);
    }

    static void point(Shape* shape, SoAction* action, const SoPrimitiveVertex* v) {
        if (action->isOfType(SoRayPickAction::getClassTypeId()))
            shape->rayPickPoint(static_cast<SoRayPickAction*>(action), v);
        else if (action->isOfType(SoGLRenderAction::getClassTypeId()))
            shape->GLRenderPoint(static_cast<SoGLRenderAction*>(action), v);
        else if (action->isOfType(SoCallbackAction::getClassTypeId()))
            static_cast<SoCallbackAction*>(action)->invokePointCallbacks(shape, v);
    }
};
