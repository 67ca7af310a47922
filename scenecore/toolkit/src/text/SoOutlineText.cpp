/*
 * Holds the steps shared by text drawn from glyph outlines. A caller first gets a fitting cache
 * from setupOutlineCache, then places each line with lineOffset, and measures it with lineBox or
 * draws it inside drawLineAt. The caller keeps the cache pointer between calls and passes it in to
 * be reused or replaced.
 */
#include <platformgl/Gl.h>

#include <scenecore/SoCacheElement.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextDetail.h>

#include "SoOutlineText.h"
#include "SoTextPrimitives.h"
#include "SoTextSupport.h"

namespace sotext {

// On FALSE the pointer is null and no dependency has been added. The dependency is added after
// pop(), at the caller's own level of the state.
SbBool setupOutlineCache(SoOutlineFontCache*& cache, SoOutlineFontCache::Kind kind, SoState* state,
                         SbBool forRender) {
    state->push();
    if (cache != nullptr && !cache->isValidFor(state, forRender)) {
        cache->unref(state);
        cache = nullptr;
    }
    if (cache == nullptr) cache = SoOutlineFontCache::getFont(kind, state, forRender);
    state->pop();
    if (cache == nullptr) return FALSE;
    SoCacheElement::addCacheDependency(state, cache);
    return TRUE;
}

SbVec2f lineOffset(SoOutlineFontCache& cache, const SoMFString& strings, int line,
                   int justification, float spacing, float width) {
    SbVec2f offset(0.0f, -static_cast<float>(line) * spacing * cache.getFontSize());
    // LEFT 1, RIGHT 2, CENTER 3.
    if (justification != 2 && justification != 3) return offset;
    if (!(width > 0.0f)) {
        Line l = sotext::line(strings, line);
        width = cache.getWidth(l.chars, l.length);
    }
    offset[0] = justification == 2 ? -width : -width * 0.5f;
    return offset;
}

SbBox2f lineBox(SoOutlineFontCache& cache, const SoMFString& strings, int line,
                const SbVec2f& start, float width) {
    SbBox2f box;
    Line l = sotext::line(strings, line);
    SbVec2f pen = start;
    for (int j = 0; j < l.length; ++j) {
        const SbBox2f& character = cache.getCharacterBounds(l.chars[j]);
        if (!character.isEmpty()) {
            box.extendBy(character.getMin() + pen);
            box.extendBy(character.getMax() + pen);
        }
        pen += cache.getAdvance(l.chars[j]);
    }
    // Only the x range gives way to the wanted width; a line with nothing visible stays empty.
    if (width > 0.0f && !box.isEmpty()) {
        box.getMin()[0] = start[0];
        box.getMax()[0] = start[0] + width;
    }
    return box;
}

// Drawing a line moves the matrix by its advances, and the pop keeps that from shifting the next
// line.
void drawLineAt(const SbVec2f& offset, const std::function<void()>& draw) {
    gl::PushMatrix();
    if (offset[0] != 0.0f || offset[1] != 0.0f) gl::Translatef(offset[0], offset[1], 0.0f);
    draw();
    gl::PopMatrix();
}

void drawFaces(SoOutlineFontCache& cache, const unsigned char* chars, int count, float extra) {
    cache.drawLine(SoOutlineFontCache::FACES, chars, count, extra, [&cache](unsigned char c) {
        cache.tessellateFace(c, SoTextPrimitives::drawingTessellator(),
                             SoTextPrimitives::errorFlag());
    });
}

// At size 10 a point at x = 5 gets s = 0.5 on the front and -0.5 on the back. The attributes are
// pushed before the first change, and end() has to be called to restore them, as there is no
// destructor to do it.
FaceTexGen::FaceTexGen(const SoOutlineFontCache& cache, bool on, bool back) : pushed(on) {
    if (!on) return;
    float inverse = cache.getInverseSize();
    const GLfloat sPlane[4] = {back ? -inverse : inverse, 0.0f, 0.0f, 0.0f};
    const GLfloat tPlane[4] = {0.0f, inverse, 0.0f, 0.0f};
    gl::PushAttrib(GL_TEXTURE_BIT);
    gl::TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    gl::TexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
    gl::TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    gl::TexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
    gl::Enable(GL_TEXTURE_GEN_S);
    gl::Enable(GL_TEXTURE_GEN_T);
}

void FaceTexGen::end() {
    if (pushed) gl::PopAttrib();
    pushed = false;
}

// A vertex without a text detail still gives a new detail, with its indices and part left at their
// defaults.
SoDetail* copyTextDetail(const SoPrimitiveVertex* v) {
    auto* detail = new SoTextDetail;
    const SoDetail* from = v->getDetail();
    if (from != nullptr && from->isOfType(SoTextDetail::getClassTypeId())) {
        const auto* text = static_cast<const SoTextDetail*>(from);
        detail->setStringIndex(text->getStringIndex());
        detail->setCharacterIndex(text->getCharacterIndex());
        detail->setPart(text->getPart());
    }
    return detail;
}

}  // namespace sotext
