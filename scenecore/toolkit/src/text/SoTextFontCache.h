#pragma once
// What the font caches of the three text nodes share: each kind of text
// keeps its caches in one process-wide family with one font context of its
// own; a cache holds one font, is found again while the state still
// matches it, and gives its font back when the last node lets it go.

#include <vector>

#include <scenecore/SbName.h>
#include <scenecore/SoCache.h>
#include <scenecore/WinFL.h>

class SoTextFontCache : public SoCache {
public:
    // The caches of one kind of text, and the hint its context gets.
    struct Family {
        Family(int32_t h, float value) : hint(h), hintValue(value) {}
        int32_t hint;
        float hintValue;
        std::vector<SoTextFontCache*> caches;
        WinFLContext* context = nullptr;
        bool contextFailed = false;
    };

    // Makes the family's context current, creating it on first use. FALSE
    // when no context could be had, then and ever after.
    static SbBool makeContextCurrent(Family& family);
    // The first cache of the family valid for the state, with one more
    // reference and its font current; null when there is none.
    static SoTextFontCache* findValid(Family& family, SoState* state, SbBool forRender);
    // The name in the state, the default standing for "Times New Roman".
    static SbName currentFontName(SoState* state);

    // The state still matches the cache (and, for rendering, its display
    // lists belong to the state's OpenGL context). Makes the font current.
    virtual SbBool isValidFor(SoState* state, SbBool forRender) const;
    SbBool hasFont() const { return font != nullptr; }
    WinFLFont* getFont() const { return font; }
    // Before glyphs are fetched: other text may have switched contexts.
    void makeFontCurrent() const;

protected:
    SoTextFontCache(SoState* state, Family& family);
    ~SoTextFontCache() override;
    void destroy(SoState* state) override;

    // Records a dependency on the state's element of that stack.
    void depend(SoState* state, int stackIndex);
    // A font for the name, or "Times New Roman" when the name has none.
    void openFont(const SbName& name, const float scale[4]);
    // Joins the family once the cache is complete.
    void join() { family.caches.push_back(this); }
    // The display lists the cache owns were all made in `context`.
    virtual SbBool listsBelongTo(int context) const = 0;

    Family& family;
    WinFLFont* font = nullptr;
};
