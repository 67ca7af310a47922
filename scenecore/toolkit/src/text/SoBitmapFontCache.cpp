/*
 * Supplies glyph bitmaps, their metrics and their drawing for one font and size. getFont reuses a
 * valid cache of the family or builds a new one, whose constructor records each state element it
 * reads as a dependency. Metrics and drawing share the bitmaps from getBitmap, so measured and
 * drawn text agree. setupToRender must run before drawString, because it sets the list base and
 * notes whether lists may be compiled; characters without a list are drawn straight from their
 * bitmaps.
 */
#include <platformgl/Gl.h>

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontSizeElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewportRegionElement.h>

#include "SoBitmapFontCache.h"

namespace {
SoTextFontCache::Family& bitmapFamily() {
    // Never freed: nodes may let their caches go during shutdown.
    static auto* family = new SoTextFontCache::Family(5, 24.0f);
    return *family;
}
}  // namespace

SoBitmapFontCache* SoBitmapFontCache::getFont(SoState* state, SbBool forRender) {
    Family& family = bitmapFamily();
    if (!makeContextCurrent(family)) return nullptr;
    if (SoTextFontCache* found = findValid(family, state, forRender))
        return static_cast<SoBitmapFontCache*>(found);
    auto* cache = new SoBitmapFontCache(state);
    // A cache without a font is released here and never reaches join.
    if (!cache->hasFont()) {
        cache->unref(state);
        return nullptr;
    }
    cache->join();
    return cache;
}

SoBitmapFontCache::SoBitmapFontCache(SoState* state) : SoTextFontCache(state, bitmapFamily()) {
    SbName name = currentFontName(state);
    depend(state, SoFontNameElement::getClassStackIndex());
    const SbViewportRegion& region = SoViewportRegionElement::get(state);
    depend(state, SoViewportRegionElement::getClassStackIndex());
    float size = SoFontSizeElement::get(state);
    depend(state, SoFontSizeElement::getClassStackIndex());
    // Font sizes are in points, 72 to the inch: size 24 at 96 pixels per inch gives 96 * 24 / 72 =
    // 32 pixels.
    float pixels = region.getPixelsPerInch() * size / 72.0f;
    const float scale[4] = {pixels, 0.0f, 0.0f, pixels};
    openFont(name, scale);
    // Without a font numChars stays 0, and getBitmap then returns null for every character.
    if (hasFont()) numChars = 256;
}

SoBitmapFontCache::~SoBitmapFontCache() = default;

void SoBitmapFontCache::destroy(SoState* state) {
    // The font is made current before its bitmaps are freed, and the base class's destroy runs
    // last, after everything made from the font has gone.
    makeFontCurrent();
    for (WinFLBitmap*& bitmap : bitmaps) {
        if (bitmap != nullptr) flFreeBitmap(bitmap);
        bitmap = nullptr;
    }
    if (list != nullptr) list->unref(state);
    list = nullptr;
    SoTextFontCache::destroy(state);
}

SbBool SoBitmapFontCache::listsBelongTo(int context) const {
    // Bitmaps are client memory and tied to no context, so a cache that has no lists yet fits any
    // of them.
    return list == nullptr || list->getContext() == context;
}

const WinFLBitmap* SoBitmapFontCache::getBitmap(unsigned char c) {
    if (numChars == 0) return nullptr;
    // A separate flag is needed because null is also a valid result: a character without a bitmap
    // is asked for only once. The cache keeps ownership of the bitmap until destroy.
    if (!bitmapFetched[c]) {
        makeFontCurrent();
        bitmaps[c] = flGetBitmap(font, c);
        bitmapFetched[c] = true;
    }
    return bitmaps[c];
}

SbBox3f SoBitmapFontCache::getCharacterBounds(unsigned char c) {
    SbBox3f box;
    // The origin is the reference point's place inside the bitmap. A width of 10 with xOrigin 2
    // spans x from -2 to 8.
    if (const WinFLBitmap* b = getBitmap(c))
        box.setBounds(-b->xOrigin, -b->yOrigin, 0.0f, static_cast<float>(b->width) - b->xOrigin,
                      static_cast<float>(b->height) - b->yOrigin, 0.0f);
    return box;
}

SbVec3f SoBitmapFontCache::getAdvance(unsigned char c) {
    const WinFLBitmap* b = getBitmap(c);
    // A missing character takes no room, which matches drawBitmap leaving the raster position
    // alone for it.
    return b != nullptr ? SbVec3f(b->xMove, b->yMove, 0.0f) : SbVec3f(0.0f, 0.0f, 0.0f);
}

float SoBitmapFontCache::getWidth(const unsigned char* chars, int count) {
    float width = 0.0f;
    // The last character's full advance counts too, so this is the distance the raster position
    // moves, not the extent of the inked pixels.
    for (int i = 0; i < count; ++i) width += getAdvance(chars[i])[0];
    return width;
}

float SoBitmapFontCache::getHeight() {
    const WinFLBitmap* b = getBitmap('M');
    return b != nullptr ? static_cast<float>(b->height) - b->yOrigin : 0.0f;
}

void SoBitmapFontCache::setupToRender(SoState* state) {
    // Kept for compileLists, which must not start a list while a render cache is being recorded.
    renderCacheOpen = SoCacheElement::anyOpen(state);
    // Lists cannot be compiled while another list is recorded.
    if (!renderCacheOpen && list == nullptr) {
        list = new SoGLDisplayList(state, SoGLDisplayList::DISPLAY_LIST, 256);
        list->ref();
    }
    if (list != nullptr && list->isValid()) {
        // glCallLists adds this base to each byte, so character c selects the list at first index
        // + c.
        gl::ListBase(static_cast<GLuint>(list->getFirstIndex()));
        list->addDependency(state);
    }
    // Bitmap rows are packed to whole bytes; a fresh context expects four.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void SoBitmapFontCache::drawBitmap(unsigned char c) {
    if (const WinFLBitmap* b = getBitmap(c))
        gl::Bitmap(b->width, b->height, b->xOrigin, b->yOrigin, b->xMove, b->yMove, b->bits);
}

// Characters whose lists exist are passed over before the open-cache test, so a string that is
// fully compiled still draws through its lists inside a render cache. A character without a bitmap
// gets an empty list and counts as built.
bool SoBitmapFontCache::compileLists(const unsigned char* chars, int count) {
    if (list == nullptr || !list->isValid()) return false;
    for (int i = 0; i < count; ++i) {
        unsigned char c = chars[i];
        if (listBuilt[c]) continue;
        if (renderCacheOpen) return false;
        gl::NewList(static_cast<GLuint>(list->getFirstIndex()) + c, GL_COMPILE);
        drawBitmap(c);
        gl::EndList();
        listBuilt[c] = true;
    }
    return true;
}

void SoBitmapFontCache::drawString(const unsigned char* chars, int count) {
    if (compileLists(chars, count)) {
        gl::CallLists(count, GL_UNSIGNED_BYTE, chars);
        return;
    }
    for (int i = 0; i < count; ++i) {
        unsigned char c = chars[i];
        // glCallList ignores the list base, so the full index is given: with a first index of
        // 1000, 'A' (65) is list 1065. Lists and direct bitmaps can be mixed, because both move
        // the raster position on by the character's advance.
        if (list != nullptr && list->isValid() && listBuilt[c])
            gl::CallList(static_cast<GLuint>(list->getFirstIndex()) + c);
        else
            drawBitmap(c);
    }
}
