#pragma once
// The installed TrueType faces as the Windows font enumeration reported
// them: face name, style and the scripts each face offers, for the font lists
// of the authoring program. "Times New Roman", "Arial" and "Courier New" are
// listed for the faces that stand in for them, beside their own names.

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// One script a face offers: its Windows name ("Western", "Cyrillic", ...) and
// the Windows character-set number that selects it (0, 204, ...).
struct FontScript {
    std::string name;
    int charSet = 0;
    bool operator==(const FontScript&) const = default;
};

struct InstalledFace {
    std::string faceName;   // family as listed
    std::string styleName;  // "Regular", "Bold", "Italic", "Bold Italic" or the face's own
    std::string path;       // the font file and the face in it
    int index = 0;
    bool bold = false;
    bool italic = false;
    // Cell metrics in the 128-unit cell of FontFace.
    float ascent = 0;
    float descent = 0;
    std::vector<FontScript> scripts;  // never empty
};

// The scripts of the OS/2 table's first code-page word, in bit order; none
// when no known bit is set.
std::vector<FontScript> scriptsFromCodePages(uint32_t codePageRange1);

// "Book", "Roman", "Normal" and "Regular" become "Regular"; "Oblique" counts
// as "Italic"; other names stay as they are.
std::string windowsStyleName(const std::string& style);

// Every installed face with TrueType outlines, read once per call, in a fixed
// order (by file, then the stand-in names after each face's own).
std::vector<InstalledFace> listInstalledFaces();

}  // namespace plat
