#pragma once
// One variant (one style in one script) of an installed TrueType face, as
// the font catalogue of KxOutlineInfo lists it and font matching picks it.

#include <basics/QbString.h>

#include <string>

// The logical font a glyph is cut from: the Windows description, and the
// face file that stands for it here.
struct KxLogFont {
    long lfHeight = 0;  // minus the em height in device units
    long lfWidth = 0;
    long lfWeight = 400;
    unsigned char lfItalic = 0;
    unsigned char lfCharSet = 1;  // DEFAULT_CHARSET
    std::string lfFaceName;
    std::string filePath;  // empty: no face at all
    int faceIndex = 0;
};

// Metrics of the variant in the fonts layer's 128-unit cell.
struct KxTextMetric {
    float tmAscent = 0;
    float tmDescent = 0;
};

class KxFontInfo {
public:
    KxFontInfo() = default;
    KxFontInfo(const KxFontInfo&) = default;
    KxFontInfo& operator=(const KxFontInfo&) = default;
    ~KxFontInfo() = default;

    // Equal logical face names, styles and scripts; `faceName` takes no part.
    bool operator==(const KxFontInfo& other) const;
    bool operator!=(const KxFontInfo& other) const { return !(*this == other); }

    QbString faceName;
    QbString styleName;
    QbString scriptName;
    KxLogFont logFont;
    KxTextMetric textMetric;
};
