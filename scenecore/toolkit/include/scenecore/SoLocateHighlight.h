#pragma once
// Separator that draws its children in a highlight colour while the pointer
// is over them, so the user sees what a click would hit. One path is
// highlighted in the whole program; the highlight can be redrawn at once
// into the front buffer of a GL context the application names.

#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSubNode.h>

namespace plat {
class GlContext;
}
class SoColorPacker;
class SoFullPath;

class SoLocateHighlight : public SoSeparator {
    SO_NODE_HEADER(SoLocateHighlight)

public:
    enum Modes { AUTO = 0, ON = 1, OFF = 2 };
    enum Styles { EMISSIVE = 0, EMISSIVE_DIFFUSE = 1 };

    SoSFEnum mode;
    SoSFEnum style;
    SoSFColor color;

    SoLocateHighlight();

    static void initClass();

    // Turns the current highlight off wherever it is; not while
    // glRenderAction is in the middle of a traversal.
    static void turnOffCurrentHighlight();

    // The path to the node highlighted now, referenced, or null.
    static SoFullPath* currentHighlightPath;
    // The context and render action an immediate redraw uses; with either
    // null, the highlight shows at the next regular drawing. The context must
    // draw what glRenderAction's viewport describes.
    static plat::GlContext* context;
    static SoGLRenderAction* glRenderAction;

    void handleEvent(SoHandleEventAction* action) override;
    void GLRenderBelowPath(SoGLRenderAction* action) override;
    void GLRenderInPath(SoGLRenderAction* action) override;

protected:
    ~SoLocateHighlight() override;

    // Records the new highlight state and, in AUTO mode, redraws the path at once.
    virtual void redrawHighlighted(SoAction* action, SbBool isNowHighlighting);

private:
    // Sets up the highlight before the children; answers whether it did.
    SbBool preRender(SoGLRenderAction* action, int& savedDepthFunc);
    // Undoes what preRender set.
    void postRender(SoGLRenderAction* action, SbBool highlighted, int savedDepthFunc);
    SbBool isHighlighted(SoAction* action) const;
    // Whether the pointer is over this node's children and no deeper locate highlight.
    SbBool isPointerInside(SoHandleEventAction* action) const;
    // Draws the held path into the context's front buffer.
    void redrawInFrontBuffer(SoPath* path);
    // Drops the current highlight path without redrawing.
    static void forgetCurrentHighlight();

    SbBool highlightingPass = FALSE;
    SoColorPacker* colorPacker;
};
