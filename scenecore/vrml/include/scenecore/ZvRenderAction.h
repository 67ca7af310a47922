#pragma once
// The GL render action of every VRML97 view. It renders like the toolkit
// action but orders delayed transparent VRML97 shapes far to near by a depth
// key each shape records when it is delayed; the scene manager's callback
// node and the VRML97 shapes recognise it by type.

#include <vector>

#include <scenecore/SoGLRenderAction.h>

class ZvRenderAction : public SoGLRenderAction {
    SO_ACTION_HEADER(ZvRenderAction)
    static void initClass();

    explicit ZvRenderAction(const SbViewportRegion& region);
    ~ZvRenderAction() override;

    // For a shape already found transparent: TRUE when it was delayed and
    // must not be drawn now.
    SbBool handleTransparency();
    // TRUE while the delayed transparent paths are being drawn.
    SbBool isRenderingTranspObjs() const { return renderingTranspObjs; }

protected:
    // Sorted types: far to near by the keys, or by each path's camera-space
    // box when a toolkit shape delayed a path without a key.
    void renderTransparentObjs() override;

private:
    // Draws every delayed path once, smallest key first; non-finite keys
    // count as farthest, equal keys keep graph order.
    void renderByKeys();
    void computeKeysFromBoxes();

    // Eye-space z of each delayed path's box centre, in the order of the paths.
    std::vector<float> depthKeys_;
};
