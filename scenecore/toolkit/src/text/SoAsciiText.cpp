/*
 * Draws, bounds and generates triangles for lines of flat text whose glyph faces lie in the plane
 * z = 0. GLRender, computeBBox and generatePrimitives each call setupFontCache before any layout
 * and leave without output when it fails. The layout helpers use myFont unchecked, so they may run
 * only after that call has succeeded. All three take line starts from getStringOffset and given
 * widths from givenWidth, which keeps the drawn, bounded and picked text in agreement.
 */
#include <cmath>

#include <platformgl/Gl.h>

#include <scenecore/SoAsciiText.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontSizeElement.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewingMatrixElement.h>

#include "SoOutlineFontCache.h"
#include "SoOutlineText.h"
#include "SoTextPrimitives.h"
#include "SoTextSupport.h"

SO_NODE_SOURCE(SoAsciiText, SoShape)

void SoAsciiText::initClass() {
    SO_NODE_INIT_CLASS(SoAsciiText, SoShape, "AsciiText");
    sotext::enableElements(
        {{SoFontNameElement::getClassTypeId(), SoFontNameElement::getClassStackIndex()},
         {SoFontSizeElement::getClassTypeId(), SoFontSizeElement::getClassStackIndex()},
         {SoComplexityElement::getClassTypeId(), SoComplexityElement::getClassStackIndex()},
         {SoComplexityTypeElement::getClassTypeId(), SoComplexityTypeElement::getClassStackIndex()},
         {SoViewingMatrixElement::getClassTypeId(), SoViewingMatrixElement::getClassStackIndex()},
         {SoProjectionMatrixElement::getClassTypeId(),
          SoProjectionMatrixElement::getClassStackIndex()}});
}

SoAsciiText::SoAsciiText() {
    SO_NODE_CONSTRUCTOR(SoAsciiText);
    SO_NODE_ADD_FIELD(string, (""));
    SO_NODE_ADD_FIELD(spacing, (1.0f));
    SO_NODE_ADD_FIELD(justification, (LEFT));
    SO_NODE_ADD_FIELD(width, (0.0f));
    // The values are defined before SO_NODE_SET_SF_ENUM_TYPE, which hands the field the names and
    // values collected so far.
    SO_NODE_DEFINE_ENUM_VALUE(Justification, LEFT);
    SO_NODE_DEFINE_ENUM_VALUE(Justification, RIGHT);
    SO_NODE_DEFINE_ENUM_VALUE(Justification, CENTER);
    SO_NODE_SET_SF_ENUM_TYPE(justification, Justification);
    SO_NODE_IS_BUILT_IN();
}

SoAsciiText::~SoAsciiText() {
    // The node holds one reference to its cache; the pointer is null if no font was ever set up.
    if (myFont != nullptr) myFont->unref();
}

SbBool SoAsciiText::setupFontCache(SoState* state, SbBool forRender) {
    return sotext::setupOutlineCache(myFont, SoOutlineFontCache::FLAT, state, forRender);
}

// ---- layout -------------------------------------------------------------------------

float SoAsciiText::givenWidth(int line) const {
    // The width field may have fewer entries than there are lines; 0 means that no width is asked
    // for.
    if (line >= width.getNum()) return 0.0f;
    float w = width[line];
    // Not a number, or endless: the line keeps its own width.
    return std::isfinite(w) && w > 0.0f ? w : 0.0f;
}

float SoAsciiText::extraSpace(int line) {
    float w = givenWidth(line);
    sotext::Line l = sotext::line(string, line);
    // One character has no gap to spread the space over.
    if (w <= 0.0f || l.length < 2) return 0.0f;
    // Four characters that measure 7 in a width of 10 gain (10 - 7) / 3 = 1 per gap; a width of 4
    // gives -1 and pulls them together. The length test above keeps the divisor at 1 or more.
    return (w - myFont->getWidth(l.chars, l.length)) / static_cast<float>(l.length - 1);
}

// The offset counts from the node's origin, not from the line before, so callers apply it afresh
// for each line.
SbVec2f SoAsciiText::getStringOffset(int line) {
    return sotext::lineOffset(*myFont, string, line, justification.getValue(),
                              sotext::spacing(spacing.getValue()), givenWidth(line));
}

SbBox2f SoAsciiText::getFrontBBox() {
    SbBox2f box;
    // Each line's box is taken at that line's own offset. With no lines the box stays empty, which
    // computeBBox tests for.
    for (int i = 0; i < string.getNum(); ++i)
        sotext::extendBy(box,
                         sotext::lineBox(*myFont, string, i, getStringOffset(i), givenWidth(i)));
    return box;
}

void SoAsciiText::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    // Set ahead of the early returns, so the caller gets a defined center even without a font or
    // any text.
    center.setValue(0.0f, 0.0f, 0.0f);
    if (!setupFontCache(action->getState(), FALSE)) return;
    SbBox2f face = getFrontBBox();
    // The corners of an empty box are not real points and would spoil the shape's box if they were
    // added.
    if (face.isEmpty()) return;
    box.extendBy(SbVec3f(face.getMin()[0], face.getMin()[1], 0.0f));
    box.extendBy(SbVec3f(face.getMax()[0], face.getMax()[1], 0.0f));
}

// ---- OpenGL -------------------------------------------------------------------------

void SoAsciiText::GLRender(SoGLRenderAction* action) {
    if (!shouldGLRender(action)) return;
    SoState* state = action->getState();
    if (!setupFontCache(state, TRUE)) return;
    SoMaterialBundle bundle(action);
    bundle.sendFirst();
    bool texCoords = SoGLTextureEnabledElement::get(state);
    // One normal serves all the glyphs, since the faces are flat and look along +z.
    gl::Normal3f(0.0f, 0.0f, 1.0f);
    myFont->setupToRender(state, SoOutlineFontCache::FACES, texCoords);
    sotext::FaceTexGen texGen(*myFont, texCoords, false);
    for (int i = 0; i < string.getNum(); ++i) {
        sotext::Line l = sotext::line(string, i);
        float extra = extraSpace(i);
        sotext::drawLineAt(getStringOffset(i),
                           [&] { sotext::drawFaces(*myFont, l.chars, l.length, extra); });
    }
    texGen.end();
}

// ---- primitives ---------------------------------------------------------------------

void SoAsciiText::emitTriangle(SoShape* shape, SoAction* action, const SoPrimitiveVertex* v1,
                               const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    // The cast holds because generatePrimitives passes this node itself as the shape.
    static_cast<SoAsciiText*>(shape)->invokeTriangleCallbacks(action, v1, v2, v3);
}

void SoAsciiText::generatePrimitives(SoAction* action) {
    if (!setupFontCache(action->getState(), FALSE)) return;
    SoTextPrimitives gen(this, action, emitTriangle, myFont);
    // Set once, as the part stays the same for the whole text; the string and character indices
    // change in the loops below.
    gen.detail.setPart(1);
    for (int i = 0; i < string.getNum(); ++i) {
        gen.detail.setStringIndex(i);
        SbVec2f offset = getStringOffset(i);
        // Starting afresh here also discards the extra space that the inner loop adds after the
        // last character of a line.
        gen.translate.setValue(offset[0], offset[1], 0.0f);
        float extra = extraSpace(i);
        sotext::Line l = sotext::line(string, i);
        for (int j = 0; j < l.length; ++j) {
            gen.detail.setCharacterIndex(j);
            gen.generateFace(l.chars[j], false);
            SbVec2f advance = myFont->getAdvance(l.chars[j]);
            // With advances of 2 and an extra of 1, characters start at 0, 3 and 6 from the line's
            // offset. Only x is stretched; y follows the font's advance alone.
            gen.translate[0] += advance[0] + extra;
            gen.translate[1] += advance[1];
        }
    }
}

SoDetail* SoAsciiText::createTriangleDetail(SoRayPickAction*, const SoPrimitiveVertex* v1,
                                            const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                                            SoPickedPoint*) {
    // One vertex is enough: a triangle comes from a single generateFace call, and the indices do
    // not change during it.
    return sotext::copyTextDetail(v1);
}
