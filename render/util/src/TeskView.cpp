/*
 * Holds a view's camera, background, fog and material and works out, shape by shape, which
 * material bits still have to be applied. A new fog waits in pendingFog until adoptPendingFog
 * makes it current. applyAppearance picks the material, masks its bits, drops conflicting ones and
 * passes the material only what appliedState does not already cover.
 */
#include <renderutil/TeskView.h>

#include <algorithm>
#include <cmath>

TeskView::TeskView() : TeskObject(TESK_VIEW), camera(std::make_unique<TeskCamera>()) {}

// currentMaterial is not released because setMaterial stores it without a reference; a caller's
// material must stay alive while it is current.
TeskView::~TeskView() {
    if (background) background->release();
    if (pendingFog && pendingFog != currentFog) pendingFog->release();
    if (currentFog) currentFog->release();
    if (defaultMaterial) defaultMaterial->release();
}

int32_t TeskView::setWindowSize(uint32_t width, uint32_t height, int32_t, int32_t) {
    windowWidth = width;
    windowHeight = height;
    float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    // Keep the narrower of the two angles as the new vertical one.
    float angle = 2 * std::min(camera->halfAngleX, camera->halfAngleY);
    camera->setFieldOfView(angle, aspect);
    return 0;
}

void TeskView::setBackground(TeskBackground* b) { teskAssign(background, b); }

void TeskView::setNearDistance(float d) { camera->setNear(d); }

void TeskView::setFarDistance(float d) { camera->setFar(d); }

float TeskView::getNearDistance() const { return camera->nearDistance; }

float TeskView::getFarDistance() const { return camera->farDistance; }

// The height is measured at distance 1, so half of it is the tangent of the half angle: 2 gives 2
// * atan(1), about 1.571 radians.
void TeskView::setFieldOfViewByHeight(float height) {
    setFieldOfView(2 * std::atan(height * 0.5f));
}

void TeskView::setFieldOfView(float angle) { camera->setFieldOfView(angle, camera->aspect); }

TeskMaterial* TeskView::setMaterial(TeskMaterial* material) {
    if (material) {
        currentMaterial = material;
        return material;
    }
    if (!defaultMaterial) {
        defaultMaterial = createDefaultMaterial();
        if (!defaultMaterial) return nullptr;  // keep drawing with the previous material
    }
    currentMaterial = defaultMaterial;
    return defaultMaterial;
}

void TeskView::setFog(TeskFog* fog) {
    // The view holds one reference per fog, whether pending, current or both:
    // a fog already held (pending, or current again after another was set)
    // takes no second one, which nothing would ever release.
    if (fog == pendingFog) return;
    if (fog && fog != currentFog) fog->ref();
    // With A current and B pending, setFog(A) releases B here and takes nothing for A, whose one
    // reference currentFog still carries.
    if (pendingFog && pendingFog != currentFog) pendingFog->release();
    pendingFog = fog;
}

// The reference moves with the pointer, so no ref() is needed; a null pending fog leaves the view
// without one.
void TeskView::adoptPendingFog() {
    if (pendingFog == currentFog) return;
    if (currentFog) currentFog->release();
    currentFog = pendingFog;
}

void TeskView::resetRenderState() {
    appliedRenderState = 0xFFFFFFE7u;
    uint32_t appearance = 0;
    applyRenderState(TESK_RS_CULL | TESK_RS_CCW, &appearance);
}

int32_t TeskView::applyAppearance(uint32_t renderStateMask, uint32_t appearanceMask) {
    TeskMaterial* material = currentMaterial ? currentMaterial : setMaterial(nullptr);
    if (!material) return 0;
    uint32_t appearance = material->getAppearanceBits() & appearanceMask;
    uint32_t renderState = material->getRenderStateBits() & renderStateMask;

    // Bit 0x10 yields to the bits of 0x2E: 0x7F becomes 0x6F, and 0x2F once texturesOff removes
    // 0x40 as well.
    if ((appearance & 0x10) && (appearance & 0x2E)) appearance &= ~0x10u;
    if (texturesOff) {
        appearance &= ~0x40u;
        renderState &= ~0x2C1u;
    } else if (renderState & TESK_RS_TEXTURE_COLOR) {
        renderState &= ~0x204u;
    }

    bool changed;
    if (material->changed) {
        material->changed = false;
        changed = true;
    } else {
        changed = material->getToken() != loadedMaterialToken;
    }
    // Another or edited material invalidates the six low bits only; 0x40 follows the texture
    // comparison below.
    if (changed) appliedState &= ~0x3Fu;

    if (material->getTexture() == boundTexture)
        appliedState |= 0x40u;
    else
        appliedState &= ~0x40u;

    if (renderState & TESK_RS_TEXTURE) flushTextureTransform();
    // appearance goes in by address, so applyRenderState can alter it before the final mask is
    // taken.
    applyRenderState(renderState, &appearance);
    if (viewState & TESK_VIEW_STIPPLE_ON) setStippleTransparency(material);
    return material->apply(this, appearance & ~appliedState);
}
