/*
 * Lights up the separator under the pointer by overriding its emissive, and if asked its diffuse,
 * colour. Mouse moves reach handleEvent, which compares the picked path with the one static
 * highlight path shared by all these nodes, and redrawHighlighted changes that path and redraws it
 * in the front buffer. During rendering, preRender checks the path again to decide on the colours,
 * and postRender undoes its changes. The shared path must therefore be updated before the redraw,
 * or the old look would be drawn again.
 */
#include <scenecore/SoLocateHighlight.h>

#include <scenecore/SoCacheElement.h>
#include <scenecore/SoColorPacker.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

SO_NODE_SOURCE(SoLocateHighlight, SoSeparator)

SoFullPath* SoLocateHighlight::currentHighlightPath = nullptr;
plat::GlContext* SoLocateHighlight::context = nullptr;
SoGLRenderAction* SoLocateHighlight::glRenderAction = nullptr;

namespace {
// The same nodes and child indices, as a full path.
SoFullPath* fullCopy(const SoPath* path) {
    // Index 0 belongs to the head, which is set on its own, so the appending starts at 1. The copy
    // comes back without a reference; the caller has to take one.
    auto* copy = new SoFullPath(path->getFullLength());
    copy->setHead(path->getHead());
    for (int i = 1; i < path->getFullLength(); ++i) copy->append(path->getIndex(i));
    return copy;
}

SoNode* fullTail(const SoPath* path) {
    return path->getFullLength() > 0 ? path->getNode(path->getFullLength() - 1) : nullptr;
}

SbBool isLocateHighlight(const SoNode* node) {
    return node != nullptr && node->isOfType(SoLocateHighlight::getClassTypeId());
}
}  // namespace

void SoLocateHighlight::initClass() {
    SO_NODE_INIT_CLASS(SoLocateHighlight, SoSeparator, "LocateHighlight");
}

SoLocateHighlight::SoLocateHighlight() : colorPacker(new SoColorPacker) {
    SO_NODE_CONSTRUCTOR(SoLocateHighlight);
    SO_NODE_ADD_FIELD(mode, (AUTO));
    SO_NODE_ADD_FIELD(style, (EMISSIVE));
    SO_NODE_ADD_FIELD(color, (SbColor(0.3f, 0.3f, 0.3f)));
    SO_NODE_DEFINE_ENUM_VALUE(Modes, AUTO);
    SO_NODE_DEFINE_ENUM_VALUE(Modes, ON);
    SO_NODE_DEFINE_ENUM_VALUE(Modes, OFF);
    SO_NODE_DEFINE_ENUM_VALUE(Styles, EMISSIVE);
    SO_NODE_DEFINE_ENUM_VALUE(Styles, EMISSIVE_DIFFUSE);
    SO_NODE_SET_SF_ENUM_TYPE(mode, Modes);
    SO_NODE_SET_SF_ENUM_TYPE(style, Styles);
    SO_NODE_IS_BUILT_IN();
}

SoLocateHighlight::~SoLocateHighlight() {
    // The highlight path holds this node while it ends here; a path left
    // ending elsewhere (the node was removed from its parent) is dropped.
    if (currentHighlightPath != nullptr && !isLocateHighlight(fullTail(currentHighlightPath)))
        forgetCurrentHighlight();
    delete colorPacker;
}

void SoLocateHighlight::forgetCurrentHighlight() {
    if (currentHighlightPath == nullptr) return;
    // The path may be deleted by this unref, so a caller that still needs it takes its own
    // reference first.
    currentHighlightPath->unref();
    currentHighlightPath = nullptr;
}

SbBool SoLocateHighlight::isHighlighted(SoAction* action) const {
    if (currentHighlightPath == nullptr) return FALSE;
    const SoPath* current = action->getCurPath();
    // Comparing the last nodes is a cheap first test. The whole paths must match as well, since
    // one node can appear in several places in the scene and only one of them is lit.
    return fullTail(currentHighlightPath) == fullTail(current) && *currentHighlightPath == *current;
}

// ---- events -------------------------------------------------------------------

SbBool SoLocateHighlight::isPointerInside(SoHandleEventAction* action) const {
    const SoPickedPoint* pick = action->getPickedPoint();
    if (pick == nullptr) return FALSE;
    const SoPath* picked = pick->getPath();
    // The pick must lie below this very occurrence of the node, not just below the same node
    // reached by another path.
    if (!picked->containsPath(action->getCurPath())) return FALSE;
    // Nested nodes: only the deepest on the picked path lights up.
    for (int i = picked->getFullLength() - 1; i >= 0; --i)
        if (isLocateHighlight(picked->getNode(i))) return picked->getNode(i) == this;
    return FALSE;
}

void SoLocateHighlight::handleEvent(SoHandleEventAction* action) {
    // Only pointer moves change the highlight, and not while some node has grabbed the events, so
    // a drag leaves it as it is.
    if (mode.getValue() != OFF && action->getGrabber() == nullptr &&
        action->getEvent()->isOfType(SoLocation2Event::getClassTypeId())) {
        const SbBool inside = isPointerInside(action);
        if (isHighlighted(action)) {
            if (inside)
                action->setHandled();
            else
                redrawHighlighted(action, FALSE);
        } else if (inside) {
            redrawHighlighted(action, TRUE);
        }
    }
    // The grabber is asked for again here, after the highlight work. The children get the event
    // unless this node itself is the grabber.
    if (action->getGrabber() != this) SoSeparator::handleEvent(action);
}

void SoLocateHighlight::redrawHighlighted(SoAction* action, SbBool isNowHighlighting) {
    // The old highlight goes off first, so at most one is on.
    if (isNowHighlighting && currentHighlightPath != nullptr &&
        *currentHighlightPath != *action->getCurPath()) {
        // The old path's own node does the switching off, since its mode and colours apply. If the
        // path no longer ends in a highlight node, nothing can redraw it and it is just dropped.
        SoNode* tail = fullTail(currentHighlightPath);
        if (isLocateHighlight(tail))
            static_cast<SoLocateHighlight*>(tail)->redrawHighlighted(action, FALSE);
        else
            forgetCurrentHighlight();
    }

    // The extra reference keeps the path alive through the redraw, even when the shared pointer
    // has been cleared or changes on the way.
    SoPath* held = nullptr;
    if (isNowHighlighting) {
        forgetCurrentHighlight();
        currentHighlightPath = fullCopy(action->getCurPath());
        currentHighlightPath->ref();
        held = currentHighlightPath;
        held->ref();
    } else {
        if (currentHighlightPath == nullptr) return;
        held = currentHighlightPath;
        held->ref();
        // Forgetting comes before the redraw, so that isHighlighted answers no and the normal
        // colours are drawn.
        forgetCurrentHighlight();
    }

    // With mode ON the look does not depend on the pointer, so the path is tracked without a
    // redraw.
    if (mode.getValue() == AUTO && context != nullptr && glRenderAction != nullptr)
        redrawInFrontBuffer(held);
    held->unref();
}

void SoLocateHighlight::redrawInFrontBuffer(SoPath* path) {
    plat::GlContext* previous = plat::GlContext::current();
    // If the window's context cannot be made current, the caller's is put back and the redraw is
    // dropped; the highlight path has changed all the same.
    if (!context->makeCurrent()) {
        if (previous != nullptr) previous->makeCurrent();
        return;
    }
    // The draw buffer is remembered so that later frames go where they went before, usually to the
    // back buffer.
    GLint drawBuffer = GL_FRONT;
    gl::GetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    const bool switchBuffer = drawBuffer != GL_FRONT;
    if (switchBuffer) gl::DrawBuffer(GL_FRONT);

    // The flag tells preRender to relax the depth test even when the highlight is being removed
    // and no override is set.
    highlightingPass = TRUE;
    glRenderAction->apply(path);
    highlightingPass = FALSE;

    if (switchBuffer) gl::DrawBuffer(static_cast<GLenum>(drawBuffer));
    gl::Flush();
    // The caller's context stays the current one.
    if (previous != context) {
        if (previous != nullptr)
            previous->makeCurrent();
        else
            context->releaseCurrent();
    }
}

void SoLocateHighlight::turnOffCurrentHighlight() {
    if (currentHighlightPath == nullptr) return;
    SoNode* tail = fullTail(currentHighlightPath);
    // Without a render action, or with another kind of node at the end, there is nothing to redraw
    // with, so only the path is released.
    if (glRenderAction == nullptr || !isLocateHighlight(tail)) {
        forgetCurrentHighlight();
        return;
    }
    // Not in the middle of the render action's own traversal.
    if (!glRenderAction->isBeingApplied())
        static_cast<SoLocateHighlight*>(tail)->redrawHighlighted(glRenderAction, FALSE);
}

// ---- rendering ------------------------------------------------------------------

SbBool SoLocateHighlight::preRender(SoGLRenderAction* action, int& savedDepthFunc) {
    if (mode.getValue() == OFF) return FALSE;
    SoState* state = action->getState();
    // The look changes with the pointer and not with a field, so a render cache holding this node
    // would go on showing an old state.
    SoCacheElement::invalidate(state);

    // Mode ON lights up every occurrence of the node; AUTO lights up only the one on the shared
    // path.
    const SbBool highlighted = mode.getValue() == ON || isHighlighted(action);
    if (highlighted) {
        state->push();
        // The override flag keeps materials below this node from replacing the highlight colour.
        SoOverrideElement::setEmissiveColorOverride(state, this, TRUE);
        SoLazyElement::setEmissive(state, color.getValue());
        if (style.getValue() == EMISSIVE_DIFFUSE) {
            SoOverrideElement::setDiffuseColorOverride(state, this, TRUE);
            SoLazyElement::setDiffuse(state, this, 1, &color.getValue(), colorPacker);
        }
    }
    // Redrawn over what the window shows, the highlight must pass equal depths.
    if (highlighted || highlightingPass) {
        // The depth function is changed directly in OpenGL, outside the state, so pop would not
        // bring it back and the old value goes to the caller. With GL_LESS, the same surface drawn
        // again at the same depth would be rejected.
        GLint depthFunc = GL_LEQUAL;
        gl::GetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        savedDepthFunc = depthFunc;
        if (depthFunc != GL_LEQUAL) gl::DepthFunc(GL_LEQUAL);
    }
    return highlighted;
}

void SoLocateHighlight::postRender(SoGLRenderAction* action, SbBool highlighted,
                                   int savedDepthFunc) {
    // The condition matches the one in preRender. If that did not save a value, savedDepthFunc
    // still holds the caller's GL_LEQUAL and nothing is sent.
    if ((highlighted || highlightingPass) && savedDepthFunc != GL_LEQUAL)
        gl::DepthFunc(static_cast<GLenum>(savedDepthFunc));
    // This pop pairs with the push in preRender, which was made only when highlighted is true.
    if (highlighted) action->getState()->pop();
}

void SoLocateHighlight::GLRenderBelowPath(SoGLRenderAction* action) {
    int savedDepthFunc = GL_LEQUAL;
    SbBool highlighted = preRender(action, savedDepthFunc);
    SoSeparator::GLRenderBelowPath(action);
    postRender(action, highlighted, savedDepthFunc);
}

void SoLocateHighlight::GLRenderInPath(SoGLRenderAction* action) {
    int savedDepthFunc = GL_LEQUAL;
    SbBool highlighted = preRender(action, savedDepthFunc);
    SoSeparator::GLRenderInPath(action);
    postRender(action, highlighted, savedDepthFunc);
}
