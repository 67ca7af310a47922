#pragma once
// The font that Text nodes share: one per font name list, size, language
// and renderer (render context). It opens its faces through the font
// library, keeps the ascent and descent, and caches per character code the
// glyph's outline (in world units) and the flat face set drawn for it,
// made only through the factory of its own renderer.

#include <playercore/YpRenderAction.h>

#include <playerbase/YpString.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class YpAppearanceState;
struct YpFontContext;
class YpFontHandle;
class YpFontStyle;
class YpGeometryRenderObject;

// A glyph in world units (font-library units times the size): advance and
// closed contours of (x, y) pairs. The empty outline has no advance.
struct YpGlyphOutline {
    float advance[2] = {0, 0};
    std::vector<std::vector<float>> contours;
};

// A glyph's face set for one renderer, with the buffers its arrays point at.
struct YpTextGlyph {
    YpTextGlyph();
    ~YpTextGlyph();
    YpTextGlyph(const YpTextGlyph&) = delete;
    YpTextGlyph& operator=(const YpTextGlyph&) = delete;

    // Null for a glyph without contours.
    std::unique_ptr<YpGeometryRenderObject> record;
    float advance[2] = {0, 0};
    bool textured = false;
    std::vector<float> points, normal, texCoords;
    std::vector<int32_t> coordIndex, normalIndex;
};

// An outline box in the text plane; empty when min > max.
struct YpBox2f {
    float min[2] = {1e10f, 1e10f};
    float max[2] = {-1e10f, -1e10f};
    bool isEmpty() const { return max[0] < min[0]; }
    void extendBy(float x, float y);
    void extendBy(const YpBox2f& box);
};

class YpTextFont {
public:
    // The font of the FontStyle's name, size and language (the default
    // font, size 1 and no language without one) for the renderer, with one
    // reference for the caller: a shared one when it exists, else a new one.
    static YpTextFont* getTextFont(const YpFontStyle* style, YpRenderContext context);
    // Fonts in the shared list now.
    static int getSharedCount();

    void ref();
    // The last reference destroys the font; only it leaves the shared list.
    void unref();

    const YpString& getName() const { return name_; }
    float getSize() const { return size_; }
    const YpString& getLanguage() const { return language_; }
    YpRenderContext getRenderContext() const { return context_; }
    float getAscent() const { return ascent_; }
    float getDescent() const { return descent_; }
    // At least one face is open.
    bool hasFonts() const { return !handles_.empty(); }

    // Never null: the empty outline for a code no face can give.
    const YpGlyphOutline& getOutline(uint16_t code);
    void getAdvance(uint16_t code, float advance[2]);
    YpBox2f getOutlineBox(uint16_t code);
    // The glyph's face set, made on first request through the action's
    // factory (with texture coordinates when the state has a texture; the
    // first request decides). Null without faces, or for an action of
    // another renderer.
    YpTextGlyph* getGlyph(uint16_t code, YpRenderAction* action, const YpAppearanceState* state);
    // The sum of the characters' x advances.
    float lineWidth(const uint16_t* codes, int count);
    // The library's current context is this font's after making it so.
    bool makeContextCurrent();

private:
    YpTextFont(const YpString& name, float size, const YpString& language, YpRenderContext context);
    ~YpTextFont();
    YpTextFont(const YpTextFont&) = delete;
    YpTextFont& operator=(const YpTextFont&) = delete;

    void openFonts();
    void takeMetrics();
    const YpGlyphOutline& outlineLocked(uint16_t code);
    std::unique_ptr<YpTextGlyph> buildGlyph(const YpGlyphOutline& outline, YpRenderAction* action,
                                            bool textured);

    YpString name_;
    float size_;
    YpString language_;
    YpRenderContext context_;
    float ascent_ = 0;
    float descent_ = 0;
    std::vector<YpFontHandle*> handles_;
    YpFontContext* fontContext_ = nullptr;
    // Guards the caches: fonts of a renderer-less context may be shared by
    // scenes on different threads.
    std::mutex cacheMutex_;
    std::unordered_map<uint16_t, YpGlyphOutline> outlines_;
    std::unordered_map<uint16_t, std::unique_ptr<YpTextGlyph>> glyphs_;
    int refs_ = 1;  // under the shared list's lock
};
