#pragma once
// Action that draws a scene graph with OpenGL into the current context:
// viewport and update area, transparency (screen door, blended or added,
// in place, delayed to the end of the pass or sorted far to near), point
// and line smoothing, several passes averaged in the accumulation buffer,
// an abort callback that may stop, prune or postpone parts of the graph,
// and the cache context that tells display-list caches which OpenGL
// context they belong to. Shapes ask it whether to draw now
// (handleTransparency); separators ask it about culling and caching.

#include <vector>

#include <scenecore/SbBox3f.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSubAction.h>

class SoGetBoundingBoxAction;

class SoGLRenderAction : public SoAction {
    SO_ACTION_HEADER(SoGLRenderAction)
    enum TransparencyType {
        STIPPLED = 0,          // screen door, drawn in place
        ADDITIVE = 1,          // added, in place
        DELAYED_ADDITIVE = 2,  // added, after the opaque shapes
        SORTED_ADDITIVE = 3,   // added, after them, far to near
        BLENDED = 4,           // blended, in place
        DELAYED_BLENDED = 5,   // blended, after the opaque shapes
        SORTED_BLENDED = 6,    // blended, after them, far to near
    };
    enum AbortCode {
        RENDER_CONTINUE = 0,  // draw the node
        RENDER_ABORT = 1,     // stop the whole traversal
        RENDER_PRUNE = 2,     // skip the node and what lies below it
        RENDER_DELAY = 3,     // draw it after the rest of the pass
    };
    using SoGLRenderAbortCB = AbortCode(void* userData);
    using SoGLRenderPassCB = void(void* userData);

    static void initClass();

    explicit SoGLRenderAction(const SbViewportRegion& region);
    ~SoGLRenderAction() override;

    void setViewportRegion(const SbViewportRegion& region) { viewport = region; }
    const SbViewportRegion& getViewportRegion() const { return viewport; }
    // The part of the viewport to redraw, as fractions of it.
    void setUpdateArea(const SbVec2f& origin, const SbVec2f& size);
    void getUpdateArea(SbVec2f& origin, SbVec2f& size) const;
    void setAbortCallback(SoGLRenderAbortCB* func, void* userData);

    void setTransparencyType(TransparencyType type);
    TransparencyType getTransparencyType() const { return transpType; }
    void setSmoothing(SbBool smooth);
    SbBool isSmoothing() const { return doSmooth; }
    // Passes averaged in the accumulation buffer; fewer than 1 count as 1.
    void setNumPasses(int num) { numPasses = num > 1 ? num : 1; }
    int getNumPasses() const { return numPasses; }
    // Shows the average after each pass.
    void setPassUpdate(SbBool flag) { passUpdate = flag; }
    SbBool isPassUpdate() const { return passUpdate; }
    // Called between passes instead of clearing colour and depth.
    void setPassCallback(SoGLRenderPassCB* func, void* userData);
    int getCurPass() const { return curPass; }

    // A new context drops the state: its elements and caches belong to the old one.
    void setCacheContext(unsigned long context);
    unsigned long getCacheContext() const { return cacheContext; }
    void setRenderingIsRemote(SbBool remote) { renderingIsRemote = remote; }
    SbBool getRenderingIsRemote() const { return renderingIsRemote; }

    // Also redoes the OpenGL set-up of transparency and smoothing.
    void invalidateState() override;

    // Whether nodes are to stop now: terminated, or the abort callback says so.
    SbBool abortNow();
    SbBool isDelaying() const { return delayObjs || sortObjs; }
    SbBool isRenderingDelayedPaths() const { return renderingDelayedPaths; }
    // TRUE: the shape must not be drawn now (it was delayed).
    SbBool handleTransparency(SbBool isTransparent = FALSE);
    // Draws the path (a copy of a node's current path) at the end of the pass.
    void addDelayedPath(SoPath* path);

    // Culling results kept for separators.
    void setCullTestResults(int results) { cullTestResults = results; }
    int getCullTestResults() const { return cullTestResults; }

protected:
    void beginTraversal(SoNode* node) override;
    void renderAllPasses(SoNode* node);
    void renderPass(SoNode* node, int pass);
    // Virtual: a derived action may order the delayed transparent paths its own way.
    virtual void renderTransparentObjs();
    void enableBlending(SbBool enable);
    SbBool checkAbort();

    enum Changes { TRANSPARENCY_CHANGED = 1, SMOOTHING_CHANGED = 2 };

    // The OpenGL set-up of the transparency type and smoothing.
    void setUpBlendingAndSmoothing();
    // The delayed paths, far to near by the camera-space boxes.
    void renderSortedTransparentObjs();
    void renderDelayedPaths();

    // Protected: derived render actions keep their own pass loop over them.

    SbViewportRegion viewport;
    SbVec2f updateOrigin{0.0f, 0.0f};
    SbVec2f updateSize{1.0f, 1.0f};
    SoGLRenderAbortCB* abortCB = nullptr;
    void* abortData = nullptr;
    TransparencyType transpType = STIPPLED;
    SbBool doSmooth = FALSE;
    int numPasses = 1;
    int curPass = 0;
    SbBool passUpdate = FALSE;
    SoGLRenderPassCB* passCB = nullptr;
    void* passData = nullptr;
    SbBool renderingTranspObjs = FALSE;
    SbBool delayObjs = FALSE;
    SbBool sortObjs = FALSE;
    SoPathList transpObjPaths;
    SoGetBoundingBoxAction* ssBBoxAction = nullptr;
    std::vector<SbBox3f> bboxes;
    std::vector<char> drawn;
    unsigned long cacheContext = 0;
    SbBool renderingIsRemote = FALSE;
    SoPathList delayedPaths;
    SbBool renderingDelayedPaths = FALSE;
    int whatChanged = TRANSPARENCY_CHANGED | SMOOTHING_CHANGED;
    int cullTestResults = 7;
};
