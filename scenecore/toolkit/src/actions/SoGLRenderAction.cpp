/*
 * Draws a scene with OpenGL in one or more passes, holding back transparent shapes and delayed
 * paths until the rest of a pass is drawn. beginTraversal() sends an outer apply through
 * renderAllPasses(), which brings blending and smoothing up to date and calls renderPass() for
 * each pass. During traversal, handleTransparency() and checkAbort() collect path copies in
 * transpObjPaths and delayedPaths; renderPass() then draws those lists by applying the action to
 * them again. The flags renderingTranspObjs and renderingDelayedPaths keep such nested applies
 * from starting passes of their own.
 */
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLRenderPassElement.h>
#include <scenecore/SoGLUpdateAreaElement.h>
#include <scenecore/SoGLViewportRegionElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureImageElement.h>

#include <platformgl/Gl.h>

#include <cmath>
#include <limits>

void SoGLRenderAction::initClass() {
    SO_ACTION_INIT_CLASS(SoGLRenderAction, SoAction);
    // What the action itself sets or reads on every render.
    enableElement(SoGLLazyElement::getClassTypeId(), SoGLLazyElement::getClassStackIndex());
    enableElement(SoGLRenderPassElement::getClassTypeId(),
                  SoGLRenderPassElement::getClassStackIndex());
    enableElement(SoGLViewportRegionElement::getClassTypeId(),
                  SoGLViewportRegionElement::getClassStackIndex());
    enableElement(SoGLUpdateAreaElement::getClassTypeId(),
                  SoGLUpdateAreaElement::getClassStackIndex());
    enableElement(SoGLCacheContextElement::getClassTypeId(),
                  SoGLCacheContextElement::getClassStackIndex());
    enableElement(SoShapeStyleElement::getClassTypeId(), SoShapeStyleElement::getClassStackIndex());
    enableElement(SoCacheElement::getClassTypeId(), SoCacheElement::getClassStackIndex());
}

SoGLRenderAction::SoGLRenderAction(const SbViewportRegion& region) : viewport(region) {
    SO_ACTION_CONSTRUCTOR(SoGLRenderAction);
}

SoGLRenderAction::~SoGLRenderAction() { delete ssBBoxAction; }

void SoGLRenderAction::setUpdateArea(const SbVec2f& origin, const SbVec2f& size) {
    updateOrigin = origin;
    updateSize = size;
}

void SoGLRenderAction::getUpdateArea(SbVec2f& origin, SbVec2f& size) const {
    origin = updateOrigin;
    size = updateSize;
}

void SoGLRenderAction::setAbortCallback(SoGLRenderAbortCB* func, void* userData) {
    abortCB = func;
    abortData = userData;
}

void SoGLRenderAction::setTransparencyType(TransparencyType type) {
    // An unchanged type is ignored; a new one is only noted in whatChanged, and the GL calls wait
    // for renderAllPasses().
    if (type == transpType) return;
    transpType = type;
    whatChanged |= TRANSPARENCY_CHANGED;
}

void SoGLRenderAction::setSmoothing(SbBool smooth) {
    if (smooth == doSmooth) return;
    doSmooth = smooth;
    whatChanged |= SMOOTHING_CHANGED;
}

void SoGLRenderAction::setPassCallback(SoGLRenderPassCB* func, void* userData) {
    passCB = func;
    passData = userData;
}

void SoGLRenderAction::setCacheContext(unsigned long context) {
    if (context == cacheContext) return;
    // What was sent to one context says nothing about another, so a switch makes the next render
    // send the blending and smoothing settings again.
    invalidateState();
    cacheContext = context;
}

void SoGLRenderAction::invalidateState() {
    SoAction::invalidateState();
    whatChanged = TRANSPARENCY_CHANGED | SMOOTHING_CHANGED;
}

SbBool SoGLRenderAction::abortNow() {
    // A terminated action answers TRUE without asking the callback again.
    if (hasTerminated()) return TRUE;
    return abortCB != nullptr && checkAbort();
}

SbBool SoGLRenderAction::checkAbort() {
    switch (abortCB(abortData)) {
        // RENDER_ABORT terminates the whole action, while RENDER_PRUNE answers TRUE for this call
        // alone and lets later calls ask again.
        case RENDER_ABORT: setTerminated(true); return TRUE;
        case RENDER_PRUNE: return TRUE;
        case RENDER_DELAY:
            // The delayed paths are being drawn: later is now.
            if (renderingDelayedPaths) return FALSE;
            // The current path changes as traversal moves on, so the list needs a copy of it.
            addDelayedPath(getCurPath()->copy());
            return TRUE;
        default: return FALSE;  // RENDER_CONTINUE, and codes it does not know
    }
}

void SoGLRenderAction::addDelayedPath(SoPath* path) {
    if (path != nullptr) delayedPaths.append(path);
}

void SoGLRenderAction::enableBlending(SbBool enable) {
    SoLazyElement::setBlending(getState(), enable);
}

SbBool SoGLRenderAction::handleTransparency(SbBool isTransparent) {
    // TRUE tells the caller to leave the shape out for now, FALSE to draw it at once. Stippled
    // shapes are never held back.
    if (transpType == STIPPLED) return FALSE;
    SoState* state = getState();
    if (!isTransparent) {
        // A shape its caller calls opaque may still be transparent through the lazy element or its
        // texture image. The enabled test comes first, so that the texture element is not read
        // when the state lacks it.
        const SoLazyElement* lazy = SoLazyElement::getInstance(state);
        isTransparent = lazy->isTransparent() ||
                        (state->isElementEnabled(SoTextureImageElement::getClassStackIndex()) &&
                         SoTextureImageElement::containsTransparency(state));
    }
    if (!isTransparent) {
        enableBlending(FALSE);
        return FALSE;
    }
    // delayObjs is FALSE for types that blend in place and also while the held-back shapes are
    // being drawn, which is how those get past this point at last.
    if (!delayObjs) {
        enableBlending(TRUE);
        return FALSE;
    }
    const SoPath* path = getCurPath();
    // The search keeps a shape that asks twice during one traversal from being drawn twice.
    if (transpObjPaths.findPath(*path) < 0) transpObjPaths.append(path->copy());
    // A cache must not record a scene with this shape left out.
    if (state->isCacheOpen()) SoCacheElement::invalidate(state);
    return TRUE;
}

// ---- traversal --------------------------------------------------------------------

void SoGLRenderAction::beginTraversal(SoNode* node) {
    // A nested apply of this action's own delayed paths draws in the pass under way.
    if (renderingTranspObjs || renderingDelayedPaths)
        traverse(node);
    else
        renderAllPasses(node);
}

void SoGLRenderAction::setUpBlendingAndSmoothing() {
    // Stippling itself needs no blending; it is turned on here only for smoothed points and lines.
    if (transpType == STIPPLED) {
        if (doSmooth) gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        enableBlending(doSmooth);
    } else if (transpType <= SORTED_ADDITIVE) {
        // Additive: the source times its alpha is added to what is there, so the order of drawing
        // does not change the sum. The comparison needs the enum to list the additive types up to
        // SORTED_ADDITIVE and the blended ones after it.
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        // Blended: an alpha of 0.25 takes a quarter of the source and three quarters of what is
        // already there, so the result depends on the order of drawing.
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    sortObjs = transpType == SORTED_ADDITIVE || transpType == SORTED_BLENDED;
    // Sorting implies delaying, since only shapes that have been collected can be put in order.
    delayObjs = sortObjs || transpType == DELAYED_ADDITIVE || transpType == DELAYED_BLENDED;
    for (GLenum cap : {GLenum(GL_POINT_SMOOTH), GLenum(GL_LINE_SMOOTH)}) {
        if (doSmooth)
            gl::Enable(cap);
        else
            gl::Disable(cap);
    }
}

void SoGLRenderAction::renderAllPasses(SoNode* node) {
    SoState* state = getState();
    // This has to run before the elements are set below, because it works out the delayObjs value
    // that the cache context element receives.
    if (whatChanged != 0) {
        setUpBlendingAndSmoothing();
        whatChanged = 0;
    }
    SoGLCacheContextElement::set(state, static_cast<int>(cacheContext), delayObjs,
                                 renderingIsRemote);
    SoShapeStyleElement::setTransparencyType(state, transpType);
    SoLazyElement::setTransparencyType(state, transpType);

    // A single pass goes straight to the color buffer and leaves the accumulation buffer alone.
    if (numPasses <= 1) {
        renderPass(node, 0);
        return;
    }
    const double n = numPasses;
    for (int pass = 0; pass < numPasses; ++pass) {
        if (pass > 0) {
            // After some passes the buffer holds only their share of the image, so it is scaled up
            // to be shown: with 4 passes, 2 of them have stored 2/4, and 4/2 brings that back to
            // full brightness.
            if (passUpdate) gl::Accum(GL_RETURN, static_cast<float>(n / pass));
            // The callback takes the place of the clear, so it must prepare the buffers itself.
            // Neither happens before pass 0, which draws over whatever the caller left there.
            if (passCB != nullptr)
                passCB(passData);
            else
                gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        renderPass(node, pass);
        // An abort leaves the buffer as the last whole pass left it.
        if (hasTerminated()) return;
        // Each pass adds 1/n of its colors, so n passes sum to their average. GL_LOAD on the first
        // one replaces what an earlier render left in the accumulation buffer.
        gl::Accum(pass == 0 ? GL_LOAD : GL_ACCUM, static_cast<float>(1.0 / n));
    }
    gl::Accum(GL_RETURN, 1.0f);
}

void SoGLRenderAction::renderPass(SoNode* node, int pass) {
    SoState* state = getState();
    curPass = pass;
    SoGLRenderPassElement::set(state, pass);
    SoViewportRegionElement::set(state, viewport);
    SoGLUpdateAreaElement::set(state, updateOrigin, updateSize);
    SbVec2f origin, size;
    // When get() answers FALSE, the update area is taken as partial, and the scissor test stays on
    // through the held-back and delayed drawing too.
    const bool partial = !SoGLUpdateAreaElement::get(state, origin, size);
    if (partial) gl::Enable(GL_SCISSOR_TEST);

    traverse(node);

    // The held-back shapes come after the main traversal, so that they blend over the opaque ones
    // already drawn.
    if (delayObjs && transpObjPaths.getLength() > 0 && !hasTerminated()) {
        if (transpType != STIPPLED) enableBlending(TRUE);
        renderTransparentObjs();
        if (transpType != STIPPLED) enableBlending(FALSE);
    }
    if (delayedPaths.getLength() > 0 && !hasTerminated()) renderDelayedPaths();
    if (partial) gl::Disable(GL_SCISSOR_TEST);
}

void SoGLRenderAction::renderDelayedPaths() {
    // The list is handed over first: nodes drawn now may not extend it.
    SoPathList paths(delayedPaths);
    delayedPaths.truncate(0);
    // Set before apply(), or beginTraversal() would take the nested apply for a new render and
    // start all passes again.
    renderingDelayedPaths = TRUE;
    apply(paths, TRUE);
    renderingDelayedPaths = FALSE;
    // Drops paths that were added while the handed-over ones were being drawn.
    delayedPaths.truncate(0);
}

void SoGLRenderAction::renderTransparentObjs() {
    renderingTranspObjs = TRUE;
    delayObjs = FALSE;  // nothing is delayed again
    // Transparent shapes are still tested against the depth of opaque ones but do not write their
    // own, so one of them cannot hide another drawn later.
    gl::DepthMask(GL_FALSE);
    if (sortObjs)
        renderSortedTransparentObjs();
    else
        apply(transpObjPaths, TRUE);  // gathered in traversal order under one head
    gl::DepthMask(GL_TRUE);
    // TRUE needs no saved value, because renderPass() comes here only while delayObjs is TRUE.
    delayObjs = TRUE;
    transpObjPaths.truncate(0);
    renderingTranspObjs = FALSE;
}

void SoGLRenderAction::renderSortedTransparentObjs() {
    // Made on first use and kept for later frames; after that only its viewport has to follow this
    // action's.
    if (ssBBoxAction == nullptr) {
        ssBBoxAction = new SoGetBoundingBoxAction(viewport);
        ssBBoxAction->setInCameraSpace(TRUE);
    } else {
        ssBBoxAction->setViewportRegion(viewport);
    }
    const int numPaths = transpObjPaths.getLength();
    // The two arrays grow together and never shrink, so entries from numPaths on may be left from
    // an earlier frame and must not be read.
    if (bboxes.size() < static_cast<size_t>(numPaths)) {
        bboxes.resize(static_cast<size_t>(numPaths));
        drawn.resize(static_cast<size_t>(numPaths));
    }
    for (int i = 0; i < numPaths; ++i) {
        // Boxes are measured for all paths before any is drawn, and in camera space, so that their
        // z values can be compared as depths.
        ssBBoxAction->apply(transpObjPaths[i]);
        bboxes[static_cast<size_t>(i)] = ssBBoxAction->getBoundingBox();
        drawn[static_cast<size_t>(i)] = 0;
    }
    // The camera looks along -z: the smallest maximum z is the farthest. A
    // box without a finite one counts as farthest; ties keep the order met.
    auto depthOf = [this](int i) {
        float z = bboxes[static_cast<size_t>(i)].getMax()[2];
        return std::isfinite(z) ? z : -std::numeric_limits<float>::infinity();
    };
    // Each round picks the farthest path not yet drawn: maximum z values of -10, -3 and -7 are
    // drawn in the order 0, 2, 1. As many rounds as paths means one is always left to pick, so
    // farthest cannot stay -1. The cost grows with the square of the number of paths.
    for (int round = 0; round < numPaths; ++round) {
        int farthest = -1;
        for (int i = 0; i < numPaths; ++i) {
            if (drawn[static_cast<size_t>(i)]) continue;
            if (farthest < 0 || depthOf(i) < depthOf(farthest)) farthest = i;
        }
        drawn[static_cast<size_t>(farthest)] = 1;
        apply(transpObjPaths[farthest]);
    }
}
