#pragma once
// The player's font library: one process-wide object that opens faces by
// their Windows names on the platform fonts layer and answers glyph
// outlines and metrics in units of the font size (outlines are made at a
// cell height of 128 and divided by it). Like the device it stands for, it
// has one current context and one current font; every call takes the
// factory's lock as proof that the caller holds it across making a context
// current and the calls that rely on it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// One per text font object: the language flags that decide how glyphs are
// looked up.
struct YpFontContext {
    // Codes the face lacks are drawn as '-' (narrow-glyph languages).
    bool narrowGlyphCalls = false;
    int codePage = 0;
};

// An open face; made and deleted only through the factory.
class YpFontHandle;

struct YpFontMetrics {
    int ascentPercent = 0;  // of the cell height, integer division as the device does
    int descentPercent = 0;
};

// A glyph in font-size units: its advance and closed contours of (x, y)
// pairs, the first point not repeated at the end.
struct YpFontOutline {
    float advanceX = 0;
    float advanceY = 0;
    std::vector<std::vector<float>> contours;
};

class YpFontFactory {
public:
    using Lock = std::unique_lock<std::mutex>;
    // Faces are opened at this cell height; outlines are divided by it.
    static constexpr float kCellHeight = 128.0f;
    // Longest face name the device takes; longer names are cut.
    static constexpr size_t kMaxFaceName = 31;

    YpFontFactory();
    ~YpFontFactory();
    YpFontFactory(const YpFontFactory&) = delete;
    YpFontFactory& operator=(const YpFontFactory&) = delete;

    // The factory's lock; hold it across every sequence of calls below.
    Lock lock();

    YpFontContext* createContext(const Lock& held);
    // Clears the current context when it is this one.
    void destroyContext(const Lock& held, YpFontContext* context);
    // Opens the face named (a face of that family only, never a
    // substitute) for the language; its first two letters, upper-cased,
    // set the current context's flags. Null when no such face exists.
    YpFontHandle* createFont(const Lock& held, const char* faceName, const char* language);
    // Clears the current font when it is this one.
    void deleteFont(const Lock& held, YpFontHandle* font);
    std::optional<YpFontMetrics> getFontMetrics(const Lock& held, YpFontHandle* font);
    // The glyph of the 16-bit code, looked up by its full value. With
    // narrow glyph calls a code the face lacks gives the face's '-' (null
    // when even that is missing); otherwise the face's missing glyph. Null
    // without a current context or font.
    std::unique_ptr<YpFontOutline> getOutline(const Lock& held, YpFontHandle* font, uint16_t code);
    // False without a current context or font.
    bool makeCurrentFont(const Lock& held, YpFontHandle* font);
    bool makeCurrentContext(const Lock& held, YpFontContext* context);
    YpFontContext* getCurrentContext(const Lock& held) const;
    YpFontHandle* getCurrentFont(const Lock& held) const;

private:
    void check(const Lock& held) const;

    mutable std::mutex mutex_;
    YpFontContext* currentContext_ = nullptr;
    YpFontHandle* currentFont_ = nullptr;
};

// The process-wide font library.
YpFontFactory& ypGetFontFactory();
