/*
 * Measures, draws and breaks into triangles lines of extruded text, made of front faces, back
 * faces and sides that the bits of `parts` switch on. Rendering, bounds and primitive generation
 * go on only after setupFontCache succeeds, because the layout helpers dereference myFont without
 * a test. Rendering draws whole lines through the outline cache, while generatePrimitives walks
 * character by character with a SoTextPrimitives pen and gets its triangles back through
 * emitTriangle. Both take sides, then back, then front, and pair them with materials 1, 2 and 0.
 */
#include <algorithm>
#include <cmath>

#include <platformgl/Gl.h>

#include <scenecore/SoCacheElement.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoCreaseAngleElement.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontSizeElement.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoProfileCoordinateElement.h>
#include <scenecore/SoProfileElement.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoText3.h>
#include <scenecore/SoTextDetail.h>
#include <scenecore/SoViewingMatrixElement.h>

#include "SoOutlineFontCache.h"
#include "SoOutlineText.h"
#include "SoPrimitiveSupport.h"
#include "SoTextPrimitives.h"
#include "SoTextSupport.h"

SO_NODE_SOURCE(SoText3, SoShape)

void SoText3::initClass() {
    SO_NODE_INIT_CLASS(SoText3, SoShape, "Text3");
    // Each pair must name the same element class twice, once for its type and once for its stack
    // index.
    sotext::enableElements(
        {{SoFontNameElement::getClassTypeId(), SoFontNameElement::getClassStackIndex()},
         {SoFontSizeElement::getClassTypeId(), SoFontSizeElement::getClassStackIndex()},
         {SoComplexityElement::getClassTypeId(), SoComplexityElement::getClassStackIndex()},
         {SoComplexityTypeElement::getClassTypeId(), SoComplexityTypeElement::getClassStackIndex()},
         {SoProfileElement::getClassTypeId(), SoProfileElement::getClassStackIndex()},
         {SoProfileCoordinateElement::getClassTypeId(),
          SoProfileCoordinateElement::getClassStackIndex()},
         {SoCreaseAngleElement::getClassTypeId(), SoCreaseAngleElement::getClassStackIndex()},
         {SoViewingMatrixElement::getClassTypeId(), SoViewingMatrixElement::getClassStackIndex()},
         {SoProjectionMatrixElement::getClassTypeId(),
          SoProjectionMatrixElement::getClassStackIndex()}});
}

SoText3::SoText3() {
    SO_NODE_CONSTRUCTOR(SoText3);
    SO_NODE_ADD_FIELD(string, (""));
    SO_NODE_ADD_FIELD(spacing, (1.0f));
    SO_NODE_ADD_FIELD(justification, (LEFT));
    // Parts are bits that the code tests with `&`, so a new node shows its front faces and nothing
    // else.
    SO_NODE_ADD_FIELD(parts, (FRONT));
    SO_NODE_DEFINE_ENUM_VALUE(Justification, LEFT);
    SO_NODE_DEFINE_ENUM_VALUE(Justification, RIGHT);
    SO_NODE_DEFINE_ENUM_VALUE(Justification, CENTER);
    SO_NODE_DEFINE_ENUM_VALUE(Part, SIDES);
    SO_NODE_DEFINE_ENUM_VALUE(Part, FRONT);
    SO_NODE_DEFINE_ENUM_VALUE(Part, BACK);
    SO_NODE_DEFINE_ENUM_VALUE(Part, ALL);
    // The enum values have to be defined before this, since the field takes its names and values
    // from the table built above.
    SO_NODE_SET_SF_ENUM_TYPE(justification, Justification);
    SO_NODE_SET_SF_ENUM_TYPE(parts, Part);
    SO_NODE_IS_BUILT_IN();
}

// Gives back the node's own reference. The pointer is still null if no cache was ever set up.
SoText3::~SoText3() {
    if (myFont != nullptr) myFont->unref();
}

// On FALSE there is no usable font, and callers must return before touching myFont. Only GLRender
// passes TRUE, which also asks for display lists usable in the current OpenGL context.
SbBool SoText3::setupFontCache(SoState* state, SbBool forRender) {
    return sotext::setupOutlineCache(myFont, SoOutlineFontCache::EXTRUDED, state, forRender);
}

// ---- layout -------------------------------------------------------------------------

SbVec2f SoText3::getStringOffset(int line) {
    return sotext::lineOffset(*myFont, string, line, justification.getValue(),
                              sotext::spacing(spacing.getValue()), -1.0f);
}

// Starts at the line's offset and adds the advances of the characters before n. With advances 3, 4
// and 5, n = 2 gives the line offset plus 7; an n past the end stops at the end of the line.
SbVec2f SoText3::getCharacterOffset(int line, int n) {
    SbVec2f offset = getStringOffset(line);
    sotext::Line l = sotext::line(string, line);
    for (int j = 0; j < n && j < l.length; ++j) offset += myFont->getAdvance(l.chars[j]);
    return offset;
}

// Joins the boxes of all lines in the plane of the text, without depth. With no strings the box
// stays empty, which computeBBox tests for.
SbBox2f SoText3::getFrontBBox() {
    SbBox2f box;
    for (int i = 0; i < string.getNum(); ++i)
        sotext::extendBy(box, sotext::lineBox(*myFont, string, i, getStringOffset(i), 0.0f));
    return box;
}

SbBox3f SoText3::getCharacterBounds(SoState* state, int stringIndex, int charIndex) {
    SbBox3f box;
    // Bad indices, a null state or a missing font all give an empty box, so callers can tell
    // failure by isEmpty.
    if (state == nullptr || stringIndex < 0 || stringIndex >= string.getNum()) return box;
    sotext::Line l = sotext::line(string, stringIndex);
    if (charIndex < 0 || charIndex >= l.length) return box;
    if (!setupFontCache(state, FALSE)) return box;
    SbVec2f p = getCharacterOffset(stringIndex, charIndex);
    // The box is as wide as the character's advance and one font size high from the pen position,
    // not the tight outline of the glyph.
    float w = myFont->getAdvance(l.chars[charIndex])[0];
    float h = myFont->getFontSize();
    int shown = parts.getValue();
    auto extendAt = [&](float z) {
        box.extendBy(SbVec3f(p[0], p[1], z));
        box.extendBy(SbVec3f(p[0] + w, p[1] + h, z));
    };
    // Sides reach from front to back, so showing them alone stretches the box over both depths.
    // FRONT or BACK alone gives a box with no thickness.
    if (shown & (FRONT | SIDES)) extendAt(myFont->getFrontZ());
    if (shown & (SIDES | BACK)) extendAt(myFont->getBackZ());
    return box;
}

void SoText3::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    // The center is the text's origin and is set before the early returns, so it is defined even
    // when nothing extends the box.
    center.setValue(0.0f, 0.0f, 0.0f);
    int shown = parts.getValue();
    if (shown == 0 || !setupFontCache(action->getState(), FALSE)) return;
    SbBox2f face = getFrontBBox();
    // An empty box has no meaningful corners, and using them below would spoil the result.
    if (face.isEmpty()) return;
    const SbVec2f& lo = face.getMin();
    const SbVec2f& hi = face.getMax();
    float front = myFont->getFrontZ();
    float back = myFont->getBackZ();
    if (shown & FRONT) {
        box.extendBy(SbVec3f(lo[0], lo[1], front));
        box.extendBy(SbVec3f(hi[0], hi[1], front));
    }
    if (shown & BACK) {
        box.extendBy(SbVec3f(lo[0], lo[1], back));
        box.extendBy(SbVec3f(hi[0], hi[1], back));
    }
    if ((shown & SIDES) && myFont->hasProfile()) {
        SbBox2f profile;
        // Profile points are (depth, outward offset) pairs, and depth runs towards -z. A profile
        // with x from 0 to 2 therefore covers z from 0 down to -2, which is why the signs and the
        // ends swap below.
        for (const SbVec2f& p : myFont->getProfilePoints()) profile.extendBy(p);
        const SbVec2f& pLo = profile.getMin();
        const SbVec2f& pHi = profile.getMax();
        box.extendBy(SbVec3f(lo[0], lo[1], -pHi[0]));
        box.extendBy(SbVec3f(hi[0], hi[1], -pLo[0]));
        // The profile pushes the sides out by at most its largest offset.
        float g = std::max(std::fabs(pLo[1]), std::fabs(pHi[1]));
        // With a face from (0, 0) to (10, 2) and profile offsets from -0.5 to 0.2, g is 0.5 and
        // the box grows to (-0.5, -0.5) and (10.5, 2.5).
        box.extendBy(SbVec3f(lo[0] - g, lo[1] - g, front));
        box.extendBy(SbVec3f(hi[0] + g, hi[1] + g, back));
    }
}

// ---- OpenGL -------------------------------------------------------------------------

void SoText3::GLRender(SoGLRenderAction* action) {
    if (!shouldGLRender(action)) return;
    SoState* state = action->getState();
    // TRUE because display lists may be used here; the other callers only need the outlines and
    // metrics.
    if (!setupFontCache(state, TRUE)) return;
    int shown = parts.getValue();
    bool perPart = soprim::materialsPerPart(state, false);
    SoMaterialBundle bundle(action);
    // With one material for the whole text it is sent once here; otherwise each part sends its own
    // before it draws. FALSE in those calls says that no glBegin is open.
    if (perPart)
        bundle.setUpMultiple();
    else
        bundle.sendFirst();
    bool texCoords = SoGLTextureEnabledElement::get(state);
    // Without a profile there is nothing to sweep along the outlines, so SIDES alone draws
    // nothing.
    if ((shown & SIDES) && myFont->hasProfile()) {
        if (perPart) bundle.send(soprim::partMaterial(state, 1), FALSE);
        renderSides(action, texCoords);
    }
    if (shown & BACK) {
        if (perPart) bundle.send(soprim::partMaterial(state, 2), FALSE);
        renderFaces(action, true, texCoords);
    }
    if (shown & FRONT) {
        if (perPart) bundle.send(soprim::partMaterial(state, 0), FALSE);
        renderFaces(action, false, texCoords);
    }
}

void SoText3::renderSides(SoGLRenderAction* action, bool texCoords) {
    myFont->setupToRender(action->getState(), SoOutlineFontCache::SIDES, texCoords);
    // Lists made with texture coordinates keep them whatever is drawn now.
    bool withTexCoords = texCoords || myFont->sideListsHaveTexCoords();
    SoOutlineFontCache* cache = myFont;
    for (int i = 0; i < string.getNum(); ++i) {
        sotext::Line l = sotext::line(string, i);
        // Each line is placed from the text's origin by its own offset, so lines do not depend on
        // where the one before ended.
        sotext::drawLineAt(getStringOffset(i), [&] {
            cache->drawLine(SoOutlineFontCache::SIDES, l.chars, l.length, 0.0f,
                            [&](unsigned char c) { cache->drawSides(c, withTexCoords); });
        });
    }
}

void SoText3::renderFaces(SoGLRenderAction* action, bool back, bool texCoords) {
    float z = back ? myFont->getBackZ() : myFont->getFrontZ();
    // The shift in depth is undone at the end by the opposite translation, not by a matrix push
    // and pop, so what is drawn between must leave the matrix as it found it.
    if (z != 0.0f) gl::Translatef(0.0f, 0.0f, z);
    // One normal serves all the glyphs, since faces are flat and parallel to the xy plane.
    gl::Normal3f(0.0f, 0.0f, back ? -1.0f : 1.0f);
    // The back is the front seen from behind.
    if (back) gl::FrontFace(GL_CW);
    myFont->setupToRender(action->getState(), SoOutlineFontCache::FACES, texCoords);
    sotext::FaceTexGen texGen(*myFont, texCoords, back);
    for (int i = 0; i < string.getNum(); ++i) {
        sotext::Line l = sotext::line(string, i);
        if (back && l.length == 0) continue;
        sotext::drawLineAt(getStringOffset(i),
                           [&] { sotext::drawFaces(*myFont, l.chars, l.length, 0.0f); });
    }
    texGen.end();
    // The fronts are drawn after the backs and need the counter-clockwise rule again.
    if (back) gl::FrontFace(GL_CCW);
    if (z != 0.0f) gl::Translatef(0.0f, 0.0f, -z);
}

// ---- primitives ---------------------------------------------------------------------

void SoText3::emitTriangle(SoShape* shape, SoAction* action, const SoPrimitiveVertex* v1,
                           const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    // The cast holds because generatePrimitives hands its own `this` to the generator as the
    // shape.
    static_cast<SoText3*>(shape)->invokeTriangleCallbacks(action, v1, v2, v3);
}

void SoText3::generatePrimitives(SoAction* action) {
    SoState* state = action->getState();
    if (!setupFontCache(state, FALSE)) return;
    int shown = parts.getValue();
    bool perPart = soprim::materialsPerPart(state, false);
    // Must come after the font cache is set up, since the generator keeps the myFont pointer it is
    // given.
    SoTextPrimitives gen(this, action, emitTriangle, myFont);
    // Sides first, then the back, then the front.
    struct {
        // Sides ignore the z given here: generateSides moves its quads by x and y only, and their
        // points bring their own depth.
        int part;
        int material;
        float z;
    } order[] = {{SIDES, 1, myFont->getBackZ()},
                 {BACK, 2, myFont->getBackZ()},
                 {FRONT, 0, myFont->getFrontZ()}};
    for (const auto& p : order) {
        if (!(shown & p.part)) continue;
        if (p.part == SIDES && !myFont->hasProfile()) continue;
        gen.detail.setPart(p.part);
        gen.setMaterialIndex(perPart ? p.material : 0);
        for (int i = 0; i < string.getNum(); ++i) {
            gen.detail.setStringIndex(i);
            SbVec2f offset = getStringOffset(i);
            // The pen goes back to the start of each line; the loop below then moves it by one
            // advance per character.
            gen.translate.setValue(offset[0], offset[1], p.z);
            sotext::Line l = sotext::line(string, i);
            for (int j = 0; j < l.length; ++j) {
                // All vertices point to this one detail, so the indices must be set before the
                // character's triangles go out.
                gen.detail.setCharacterIndex(j);
                if (p.part == SIDES)
                    gen.generateSides(l.chars[j]);
                else
                    gen.generateFace(l.chars[j], p.part == BACK);
                SbVec2f advance = myFont->getAdvance(l.chars[j]);
                gen.translate[0] += advance[0];
                gen.translate[1] += advance[1];
            }
        }
    }
}

// The three vertices share one detail, so the first is enough. It is copied because the generator
// goes on changing its own.
SoDetail* SoText3::createTriangleDetail(SoRayPickAction*, const SoPrimitiveVertex* v1,
                                        const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                                        SoPickedPoint*) {
    return sotext::copyTextDetail(v1);
}
