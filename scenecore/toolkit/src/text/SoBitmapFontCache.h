#pragma once
// One font at one pixel size for the 2D text: the glyph bitmaps of the 256
// byte values, fetched once, and a run of 256 display lists, one per
// character, so that a line draws with one glCallLists.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbVec3f.h>

#include "SoTextFontCache.h"

class SoGLDisplayList;

class SoBitmapFontCache : public SoTextFontCache {
public:
    // A referenced cache for the font, size and viewport in the state, or
    // null when no font can be had.
    static SoBitmapFontCache* getFont(SoState* state, SbBool forRender);

    // Before drawing: the display lists (made when no render cache is
    // being built) become the list base and a dependency of those caches.
    void setupToRender(SoState* state);
    // Draws the characters from the raster position on.
    void drawString(const unsigned char* chars, int count);

    // Pixels, from the character's reference point; empty without a bitmap.
    SbBox3f getCharacterBounds(unsigned char c);
    SbVec3f getAdvance(unsigned char c);
    float getWidth(const unsigned char* chars, int count);
    // The height of 'M' above its reference point.
    float getHeight();

protected:
    void destroy(SoState* state) override;
    ~SoBitmapFontCache() override;
    SbBool listsBelongTo(int context) const override;

private:
    explicit SoBitmapFontCache(SoState* state);

    const WinFLBitmap* getBitmap(unsigned char c);
    // Compiles every character's list; FALSE when one cannot be compiled now.
    bool compileLists(const unsigned char* chars, int count);
    void drawBitmap(unsigned char c);

    SoGLDisplayList* list = nullptr;
    int numChars = 0;
    bool listBuilt[256] = {};
    WinFLBitmap* bitmaps[256] = {};
    bool bitmapFetched[256] = {};
    SbBool renderCacheOpen = FALSE;
};
