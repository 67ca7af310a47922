#pragma once
// Abstract base of the actions that pick: the viewport the pick happens in
// and whether separators may skip subgraphs whose boxes the pick misses.

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSubAction.h>

class SoPickAction : public SoAction {
    SO_ACTION_HEADER(SoPickAction)
    static void initClass();

    void setViewportRegion(const SbViewportRegion& region) { viewport = region; }
    const SbViewportRegion& getViewportRegion() const { return viewport; }
    void enableCulling(SbBool flag) { culling = flag; }
    SbBool isCullingEnabled() const { return culling; }

protected:
    explicit SoPickAction(const SbViewportRegion& region);
    // Sets the viewport element, then traverses.
    void beginTraversal(SoNode* node) override;

private:
    SbViewportRegion viewport;
    SbBool culling = TRUE;
};
