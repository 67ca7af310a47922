/*
 * Draws text as bitmap characters that keep their pixel size whatever the camera does. Each action
 * sets up the font cache, projects the object's origin to the screen, lays the lines out in pixels
 * from there and maps the results back to object space. Rendering, bounding box and picking share
 * the same offsets, so they agree on where a line lies. Layout depends on the current matrices and
 * viewport and is worked out anew for each action.
 */
#include <platformgl/Gl.h>

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontSizeElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoText2.h>
#include <scenecore/SoTextDetail.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include "SoBitmapFontCache.h"
#include "SoTextSupport.h"

SO_NODE_SOURCE(SoText2, SoShape)

void SoText2::initClass() {
    SO_NODE_INIT_CLASS(SoText2, SoShape, "Text2");
    // Lines are laid out on the screen for every action that measures or picks them.
    sotext::enableElements(
        {{SoFontNameElement::getClassTypeId(), SoFontNameElement::getClassStackIndex()},
         {SoFontSizeElement::getClassTypeId(), SoFontSizeElement::getClassStackIndex()},
         {SoViewingMatrixElement::getClassTypeId(), SoViewingMatrixElement::getClassStackIndex()},
         {SoProjectionMatrixElement::getClassTypeId(),
          SoProjectionMatrixElement::getClassStackIndex()}});
}

SoText2::SoText2() {
    SO_NODE_CONSTRUCTOR(SoText2);
    SO_NODE_ADD_FIELD(string, (""));
    SO_NODE_ADD_FIELD(spacing, (1.0f));
    SO_NODE_ADD_FIELD(justification, (LEFT));
    SO_NODE_DEFINE_ENUM_VALUE(Justification, LEFT);
    SO_NODE_DEFINE_ENUM_VALUE(Justification, RIGHT);
    SO_NODE_DEFINE_ENUM_VALUE(Justification, CENTER);
    SO_NODE_SET_SF_ENUM_TYPE(justification, Justification);
    SO_NODE_IS_BUILT_IN();
}

SoText2::~SoText2() {
    if (myFont != nullptr) myFont->unref();
}

// Must succeed before lineScreenBox or characterAt runs, as they use myFont unchecked. The actions
// call it between push and pop and give up on FALSE.
SbBool SoText2::setupFontCache(SoState* state, SbBool forRender) {
    if (myFont != nullptr && !myFont->isValidFor(state, forRender)) {
        myFont->unref(state);
        myFont = nullptr;
    }
    if (myFont == nullptr) myFont = SoBitmapFontCache::getFont(state, forRender);
    if (myFont == nullptr) return FALSE;
    // Render caches above hold what this font drew.
    SoCacheElement::addCacheDependency(state, myFont);
    return TRUE;
}

// ---- layout -------------------------------------------------------------------------

SbVec3f SoText2::getPixelStringOffset(int line) {
    SbVec3f offset(0.0f, 0.0f, 0.0f);
    if (myFont == nullptr || line < 0 || line >= string.getNum()) return offset;
    sotext::Line l = sotext::line(string, line);
    if (justification.getValue() == RIGHT)
        offset[0] = -myFont->getWidth(l.chars, l.length);
    else if (justification.getValue() == CENTER)
        offset[0] = -myFont->getWidth(l.chars, l.length) * 0.5f;
    // Lines are two heights of 'M' apart at spacing 1.
    offset[1] = myFont->getHeight() * sotext::spacing(spacing.getValue()) *
                static_cast<float>(-line) * 2.0f;
    return offset;
}

SoText2::ScreenMapping SoText2::screenMapping(SoState* state) {
    // multRight applies each matrix after the ones before it, so points go from object to view to
    // clip space. The viewport's pixel size is kept apart and applied in toScreen and fromScreen.
    ScreenMapping m;
    m.objToScreen = SoModelMatrixElement::get(state);
    m.objToScreen.multRight(SoViewingMatrixElement::get(state));
    m.objToScreen.multRight(SoProjectionMatrixElement::get(state));
    m.screenToObj = m.objToScreen.inverse();
    m.viewportSize = SoViewportRegionElement::get(state).getViewportSizePixels();
    // An empty viewport maps as one pixel rather than dividing by zero.
    for (int k = 0; k < 2; ++k)
        if (m.viewportSize[k] <= 0) m.viewportSize[k] = 1;
    return m;
}

// In a viewport 800 wide, x = 0 after projection becomes pixel 400 and x = 1 becomes 800. The
// depth passes through unscaled, so that fromScreen can put a point back at the same depth.
SbVec3f SoText2::ScreenMapping::toScreen(const SbVec3f& object) const {
    SbVec3f p;
    objToScreen.multVecMatrix(object, p);
    return SbVec3f((p[0] + 1.0f) * 0.5f * static_cast<float>(viewportSize[0]),
                   (p[1] + 1.0f) * 0.5f * static_cast<float>(viewportSize[1]), p[2]);
}

// Reverses toScreen: pixel 400 of 800 gives 400 * 2 / 800 - 1 = 0.
SbVec3f SoText2::ScreenMapping::fromScreen(const SbVec3f& pixels) const {
    SbVec3f clip(pixels[0] * 2.0f / static_cast<float>(viewportSize[0]) - 1.0f,
                 pixels[1] * 2.0f / static_cast<float>(viewportSize[1]) - 1.0f, pixels[2]);
    SbVec3f object;
    screenToObj.multVecMatrix(clip, object);
    return object;
}

// Characters with empty bounds add nothing to the box but still move the pen, so a line made only
// of them has an empty box.
SbBox3f SoText2::lineScreenBox(int line, const SbVec3f& start) {
    SbBox3f box;
    sotext::Line l = sotext::line(string, line);
    SbVec3f pen = start;
    for (int j = 0; j < l.length; ++j) {
        SbBox3f character = myFont->getCharacterBounds(l.chars[j]);
        if (!character.isEmpty()) {
            box.extendBy(character.getMin() + pen);
            box.extendBy(character.getMax() + pen);
        }
        pen += myFont->getAdvance(l.chars[j]);
    }
    return box;
}

// Finds the first character whose advance ends at or past x. With a start of 100 and advances of
// 10, x = 115 passes 110 and stops at 120, giving index 1. Beyond the end it gives the line's
// length, one past the last index.
int SoText2::characterAt(int line, const SbVec3f& start, float x) {
    sotext::Line l = sotext::line(string, line);
    float pen = start[0];
    for (int j = 0; j < l.length; ++j) {
        pen += myFont->getAdvance(l.chars[j])[0];
        if (pen >= x) return j;
    }
    return l.length;
}

// ---- actions ------------------------------------------------------------------------

void SoText2::GLRender(SoGLRenderAction* action) {
    if (!shouldGLRender(action)) return;
    SoState* state = action->getState();
    state->push();
    if (!setupFontCache(state, TRUE)) {
        state->pop();
        return;
    }
    // The text shows its plain colour, without lighting or texture, and pop() undoes both
    // settings.
    SoLazyElement::setLightModel(state, SoLazyElement::BASE_COLOR);
    SoGLTextureEnabledElement::set(state, FALSE);
    myFont->setupToRender(state);
    {
        // The inner block ends the bundle before the state is popped. The material is sent before
        // any raster position, because GL takes the colour at the moment the raster position is
        // set.
        SoMaterialBundle bundle(action);
        bundle.sendFirst();
        int lines = string.getNum();
        // A single left-aligned line has no offset, so the origin serves as it is and no position
        // tied to the view gets recorded.
        if (lines == 1 && justification.getValue() == LEFT) {
            // The raster position follows the transformations by itself.
            gl::RasterPos3f(0.0f, 0.0f, 0.0f);
            sotext::Line l = sotext::line(string, 0);
            myFont->drawString(l.chars, l.length);
        } else {
            ScreenMapping m = screenMapping(state);
            SbVec3f origin = m.toScreen(SbVec3f(0.0f, 0.0f, 0.0f));
            for (int i = 0; i < lines; ++i) {
                // The offset is in pixels, so each position goes back to object space, from where
                // GL projects it to the wanted pixel.
                SbVec3f position = m.fromScreen(origin + getPixelStringOffset(i));
                gl::RasterPos3fv(position.getValue());
                sotext::Line l = sotext::line(string, i);
                myFont->drawString(l.chars, l.length);
            }
            // The projected positions hold only for this view.
            SoGLCacheContextElement::shouldAutoCache(state,
                                                     SoGLCacheContextElement::DONT_AUTO_CACHE);
        }
    }
    state->pop();
}

// Measures the lines in pixels and maps the result back, so the box changes with the camera and
// viewport. Without a font or visible characters, box and center are left as they were.
void SoText2::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    SoState* state = action->getState();
    state->push();
    if (!setupFontCache(state, FALSE)) {
        state->pop();
        return;
    }
    ScreenMapping m = screenMapping(state);
    SbVec3f origin = m.toScreen(SbVec3f(0.0f, 0.0f, 0.0f));
    SbBox3f screenBox;
    for (int i = 0; i < string.getNum(); ++i)
        sotext::extendBy(screenBox, lineScreenBox(i, origin + getPixelStringOffset(i)));
    if (!screenBox.isEmpty()) {
        const SbVec3f& lo = screenBox.getMin();
        const SbVec3f& hi = screenBox.getMax();
        // All four corners are needed: a rectangle upright on the screen can lie tilted in object
        // space, where two opposite corners need not span it.
        for (float x : {lo[0], hi[0]})
            for (float y : {lo[1], hi[1]}) box.extendBy(m.fromScreen(SbVec3f(x, y, origin[2])));
        center.setValue(0.0f, 0.0f, 0.0f);
    }
    state->pop();
}

void SoText2::rayPick(SoRayPickAction* action) {
    if (!shouldRayPick(action)) return;
    SoState* state = action->getState();
    state->push();
    if (!setupFontCache(state, FALSE)) {
        state->pop();
        return;
    }
    computeObjectSpaceRay(action);
    ScreenMapping m = screenMapping(state);
    SbVec3f origin = m.toScreen(SbVec3f(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < string.getNum(); ++i) {
        SbVec3f start = origin + getPixelStringOffset(i);
        SbBox3f box = lineScreenBox(i, start);
        if (box.isEmpty()) continue;
        const SbVec3f& lo = box.getMin();
        const SbVec3f& hi = box.getMax();
        // The line's pixel rectangle, set at the origin's depth, becomes two triangles sharing the
        // edge from p1 to p2, so gaps between letters are picked as well.
        SbVec3f p0 = m.fromScreen(SbVec3f(lo[0], lo[1], origin[2]));
        SbVec3f p1 = m.fromScreen(SbVec3f(hi[0], lo[1], origin[2]));
        SbVec3f p2 = m.fromScreen(SbVec3f(lo[0], hi[1], origin[2]));
        SbVec3f p3 = m.fromScreen(SbVec3f(hi[0], hi[1], origin[2]));
        SbVec3f point, weights;
        SbBool front;
        if (!action->intersect(p0, p1, p2, point, weights, front) &&
            !action->intersect(p2, p1, p3, point, weights, front))
            continue;
        SoPickedPoint* pp = action->addIntersection(point);
        if (pp == nullptr) continue;
        auto* detail = new SoTextDetail;
        detail->setStringIndex(i);
        // The hit point goes back to pixels because the advances are measured there.
        detail->setCharacterIndex(characterAt(i, start, m.toScreen(point)[0]));
        pp->setDetail(detail, this);
        // Rendering sends only the first material, so a hit on any line reports index 0.
        pp->setMaterialIndex(0);
        pp->setObjectNormal(SbVec3f(0.0f, 0.0f, 1.0f));
        pp->setObjectTextureCoords(SbVec4f(0.0f, 0.0f, 0.0f, 0.0f));
    }
    state->pop();
}
