/*
 * Draws one geometry under one appearance and keeps its own render caches for doing so.
 * GLRenderChildren drops out for a shape without geometry, an invisible one or a transparent one
 * put off until later; otherwise it replays a cache, or builds one if no cache is open around it,
 * and traverses the children in one pass or two. notify discards the caches on a change. Calls to
 * clearSent run through this, because ZvGLLazyMaterialElement must forget what it sent whenever
 * OpenGL may hold something else.
 */
#include <scenecore/ZvShape.h>

#include <scenecore/SoCacheElement.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLCacheList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureImageElement.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvRenderAction.h>
#include <scenecore/ZvTextureTransform.h>

#include <platformgl/Gl.h>

SO_NODE_SOURCE(ZvShape, ZvChildNode);

namespace {

// Null for an empty field and for a node of another type, so callers need one test for both.
ZvAppearance* realAppearance(const ZvSFNode& field) {
    SoNode* node = field.getRealValue();
    if (node == nullptr || !node->isOfType(ZvAppearance::getClassTypeId())) return nullptr;
    return static_cast<ZvAppearance*>(node);
}

}  // namespace

void ZvShape::initClass() {
    SO_NODE_INIT_CLASS(ZvShape, ZvChildNode, "Shape");
    SoGLRenderAction::enableElement(SoDrawStyleElement::getClassTypeId(),
                                    SoDrawStyleElement::getClassStackIndex());
}

ZvShape::ZvShape() : renderCaches_(new SoGLCacheList(ZvDB::getNumRenderCaches())) {
    SO_NODE_CONSTRUCTOR(ZvShape);
    SO_NODE_ADD_FIELD(appearance, (nullptr));
    SO_NODE_ADD_FIELD(geometry, (nullptr));
    appearance.setValidType(ZvAppearance::getClassTypeId());
    geometry.setValidType(ZvGeometry::getClassTypeId());
    // Keep this order: getMatrixChildren treats child index 1 as the geometry.
    registerSFNode(&appearance);
    registerSFNode(&geometry);
}

ZvShape::~ZvShape() { delete renderCaches_; }

ZvNode::FieldAccess ZvShape::getFieldAccess(const SoField* field) const {
    if (field == &appearance || field == &geometry) return EXPOSED_FIELD;
    return ZvChildNode::getFieldAccess(field);
}

ZvNode::FieldExposure ZvShape::getFieldExposure(const SoField* field) const {
    if (field == &geometry) return READ_ONLY_EXPOSURE;
    return ZvChildNode::getFieldExposure(field);
}

void ZvShape::notify(SoNotList* list) {
    renderCaches_->invalidateAll();
    ZvChildNode::notify(list);
}

SbBool ZvShape::isValid(SoNodeList& badNodes, SbStringList& messages) {
    // Each result is stored before they are combined, since && on the calls would stop at the
    // first failure and leave later errors out of badNodes and messages.
    const SbBool appearanceOk = appearance.isValid(badNodes, messages);
    const SbBool geometryOk = geometry.isValid(badNodes, messages);
    const SbBool nodeOk = ZvChildNode::isValid(badNodes, messages);
    return appearanceOk && geometryOk && nodeOk;
}

void ZvShape::getMatrixChildren(SoGetMatrixAction* action) {
    int numIndices;
    const int* indices;
    // On a path to the geometry the appearance is a sibling off the path, so its texture transform
    // has to be applied here by hand.
    if (action->getPathCode(numIndices, indices) == SoAction::PATH_IN &&
        indices[numIndices - 1] == 1) {
        if (ZvAppearance* app = realAppearance(appearance)) {
            SoNode* transform = app->textureTransform.getRealValue();
            if (transform != nullptr && transform->isOfType(ZvTextureTransform::getClassTypeId()))
                transform->getMatrix(action);
        }
    }
    ZvChildNode::getMatrixChildren(action);
}

SbBool ZvShape::isTransparent(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // Looks at what surrounds the shape, an overriding diffuse colour and the current texture
    // image, before the shape's own appearance.
    if (SoOverrideElement::getDiffuseColorOverride(state)) {
        const SoLazyElement* lazy = SoLazyElement::getInstance(state);
        if (lazy != nullptr && lazy->isTransparent()) return TRUE;
    }
    if (SoTextureImageElement::containsTransparency(state)) return TRUE;
    ZvAppearance* app = realAppearance(appearance);
    return app != nullptr && app->isTransparent();
}

SbBool ZvShape::delayForTransparency(SoGLRenderAction* action) {
    // The VRML97 action records a depth key for its far-to-near order.
    if (action->isOfType(ZvRenderAction::getClassTypeId()))
        return static_cast<ZvRenderAction*>(action)->handleTransparency();
    return action->handleTransparency(TRUE);
}

void ZvShape::GLRenderChildren(SoGLRenderAction* action) {
    SoState* state = action->getState();
    if (geometry.getRealValue() == nullptr) return;
    if (SoDrawStyleElement::get(state) == SoDrawStyleElement::INVISIBLE) return;
    // While delayed paths are being rendered the shape is drawn at once; delaying it again would
    // keep it from ever being drawn.
    if (!action->isRenderingDelayedPaths() && isTransparent(action) && delayForTransparency(action))
        return;

    // Read before open below, which changes the answer; the same value then decides whether close
    // has a cache to close.
    const SbBool enclosingCache = state->isCacheOpen();
    state->push();
    if (renderCaches_->call(action)) {
        state->pop();
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DO_AUTO_CACHE);
        // The replayed list left its own material in OpenGL.
        ZvGLLazyMaterialElement::clearSent(state);
        return;
    }
    if (!enclosingCache) {
        renderCaches_->open(action, TRUE);
        // A cache being built must record the whole material, not what
        // happens to be current; without one, shapes sharing a material
        // send it once.
        if (SoCacheElement::anyOpen(state)) ZvGLLazyMaterialElement::clearSent(state);
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DO_AUTO_CACHE);
    }
    ZvAppearance* app = realAppearance(appearance);
    if (use2PassTextures && app != nullptr && app->needsTwoPasses()) {
        GLRenderTwoPasses(action);
    } else {
        // Without a material node nothing below would replace the material set by an earlier
        // shape, so null is set explicitly.
        if (app == nullptr || app->material.getRealValue() == nullptr)
            ZvGLLazyMaterialElement::setMaterial(state, nullptr);
        ZvChildNode::GLRenderChildren(action);
    }
    state->pop();
    if (!enclosingCache) renderCaches_->close(action);
    SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);
}

void ZvShape::GLRenderTwoPasses(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // Highlights and glow first, untextured.
    state->push();
    // Inside push and pop, so the mode ends with this pass; ZvTexture sends nothing while it is
    // set.
    ZvGLLazyMaterialElement::setPassMode(state, ZvGLLazyMaterialElement::SPECULAR_AND_EMISSION);
    ZvChildNode::GLRenderChildren(action);
    state->pop();

    // Then the textured diffuse colour, added on top.
    gl::PushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    // The source is weighted by its alpha and added to the first pass: 0.2 there and 0.5 here with
    // alpha 1 give 0.7.
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
    gl::Enable(GL_BLEND);
    // The second pass lands on the depths the first one wrote, which GL_LESS would reject.
    gl::DepthFunc(GL_LEQUAL);
    ZvGLLazyMaterialElement::setPassMode(state, ZvGLLazyMaterialElement::AMBIENT_AND_DIFFUSE);
    ZvChildNode::GLRenderChildren(action);
    gl::PopAttrib();
    // The pop put back enables the element believes it set.
    ZvGLLazyMaterialElement::clearSent(
        state, ZvGLLazyMaterialElement::STIPPLE | ZvGLLazyMaterialElement::LIGHTING);
    // This mode was set without a push, so it is put back by hand.
    ZvGLLazyMaterialElement::setPassMode(state, ZvGLLazyMaterialElement::ALL_TERMS);
}
