#pragma once
// Render action that draws a scene and then a wire box around each object
// selected in the scene's first selection node; applications use it in
// place of the plain render action.

#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoHighlightStyle.h>

class SoCube;
class SoGetBoundingBoxAction;
class SoMatrixTransform;
class SoSearchAction;
class SoTranslation;

class SoBoxHighlightRenderAction : public SoGLRenderAction, public SoHighlightStyle {
    SO_ACTION_HEADER(SoBoxHighlightRenderAction)
    static void initClass();

    // The viewport of a 1 x 1 window.
    SoBoxHighlightRenderAction();
    explicit SoBoxHighlightRenderAction(const SbViewportRegion& region);
    ~SoBoxHighlightRenderAction() override;

    // Draws the scene, then the boxes.
    void apply(SoNode* node) override;
    // Draw without highlight.
    void apply(SoPath* path) override;
    void apply(const SoPathList& pathList, SbBool obeysRules = FALSE) override;

protected:
    // Fits the box to what the path leads to, in that object's own space.
    void updateBbox(SoPath* path);

private:
    void constructorCommon();
    // The kept path to the scene's selection node, found again when stale.
    SoPath* selectionPathFor(SoNode* root);
    // One box around one selected path; the highlight path ends at the selection.
    void drawBoxFor(const SoPath* selected);

    static inline SoSearchAction* selectionSearch = nullptr;
    static inline SoSearchAction* cameraSearch = nullptr;
    static inline SoGetBoundingBoxAction* bboxAction = nullptr;

    SoPath* hlPath = nullptr;
    SoMatrixTransform* xform;
    SoTranslation* xlate;
    SoCube* cube;
};
