#pragma once
// Render action that draws a scene and then draws each object selected in
// the scene's first selection node again, as lines in the highlight colour;
// applications use it in place of the plain render action.

#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoHighlightStyle.h>

class SoSearchAction;

class SoLineHighlightRenderAction : public SoGLRenderAction, public SoHighlightStyle {
    SO_ACTION_HEADER(SoLineHighlightRenderAction)
    static void initClass();

    // The viewport of a 1 x 1 window.
    SoLineHighlightRenderAction();
    explicit SoLineHighlightRenderAction(const SbViewportRegion& region);
    ~SoLineHighlightRenderAction() override;

    // Draws the scene, then the selected objects as lines.
    void apply(SoNode* node) override;
    // Draw without highlight.
    void apply(SoPath* path) override;
    void apply(const SoPathList& pathList, SbBool obeysRules = FALSE) override;

private:
    void constructorCommon();

    static inline SoSearchAction* selectionSearch = nullptr;
};
