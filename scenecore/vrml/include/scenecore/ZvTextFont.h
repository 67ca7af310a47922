#pragma once
// The process-wide cache of outline fonts behind the VRML97 Text: one font
// per face name and language, found from a FontStyle's face names in order,
// each holding a glyph per 16-bit character code, built on first request,
// and a block of 65536 display lists, one per code. Fonts live until the
// process ends; text is built and drawn from one thread.

#include <scenecore/SbString.h>

#include <cstdint>
#include <memory>
#include <vector>

class SoGLDisplayList;
class SoGLRenderAction;
class SoState;
class ZvFontStyle;
class ZvTextGlyph;
struct WinFLContext;
struct WinFLFont;

class ZvTextFont {
public:
    // The font for the style: the first of its face names that can be made
    // (or is already known); null when none can.
    static ZvTextFont* find(const ZvFontStyle* style);

    // The glyph of `code`, built on first request; null for a character
    // without an outline.
    ZvTextGlyph* getGlyph(uint32_t code);

    // Whether this draw compiles display lists (not inside an open render
    // cache), and the list block made current.
    void setUpLists(SoGLRenderAction* action);
    void renderGlyph(ZvTextGlyph* glyph);

    const SbString& getName() const { return name_; }
    const SbString& getLanguage() const { return language_; }

    // UTF-8 to 16-bit codes (two bytes, high byte first, per character).
    static std::vector<uint16_t> convertToUCS(const char* text);

    ZvTextFont(const ZvTextFont&) = delete;
    ZvTextFont& operator=(const ZvTextFont&) = delete;
    ~ZvTextFont();

private:
    ZvTextFont(const SbString& name, const SbString& language, WinFLContext* context,
               WinFLFont* font);

    static WinFLContext* createFontContext();
    static void destroyFontContext(WinFLContext* context);
    static WinFLFont* createFont(WinFLContext* context, const SbString& name,
                                 const SbString& language);
    // Drops a list block made in another GL context, and the glyphs' lists in it.
    void dropListsOfOtherContext(SoState* state);

    static constexpr int kNumGlyphSlots = 65536;

    SbString name_;
    SbString language_;
    WinFLContext* context_;
    WinFLFont* font_;
    std::vector<std::unique_ptr<ZvTextGlyph>> slots_;
    // Codes already asked for that have no outline.
    std::vector<bool> noOutline_;
    SoGLDisplayList* lists_ = nullptr;
    bool useLists_ = false;
};
