#include <platformfonts/FontCatalog.h>
#include <platformfonts/FontFace.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <memory>

#include "FaceMatch.h"

namespace plat {

namespace {

// The Windows names the stand-in faces are also listed under.
const char* windowsFamilyFor(const std::string& family) {
    if (family == "Liberation Serif") return "Times New Roman";
    if (family == "Liberation Sans") return "Arial";
    if (family == "Liberation Mono") return "Courier New";
    return nullptr;
}

// The code pages of the OS/2 table's first word that Windows names a script
// for, with the character set that selects each.
struct CodePageScript {
    int bit;
    const char* name;
    int charSet;
};
constexpr CodePageScript kCodePageScripts[] = {
    {0, "Western", 0},   {1, "Central European", 238}, {2, "Cyrillic", 204},
    {3, "Greek", 161},   {4, "Turkish", 162},          {5, "Hebrew", 177},
    {6, "Arabic", 178},  {7, "Baltic", 186},           {8, "Vietnamese", 163},
    {16, "Thai", 222},   {17, "Japanese", 128},        {18, "CHINESE_GB2312", 134},
    {19, "Hangul", 129}, {20, "CHINESE_BIG5", 136},    {21, "Hangul(Johab)", 130},
    {31, "Symbol", 2},
};

uint32_t codePagesOf(FT_Face face) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 == nullptr || os2->version == 0xFFFF || os2->version < 1) return 0;
    return static_cast<uint32_t>(os2->ulCodePageRange1);
}

}  // namespace

std::vector<FontScript> scriptsFromCodePages(uint32_t codePageRange1) {
    std::vector<FontScript> scripts;
    for (const CodePageScript& s : kCodePageScripts)
        if (codePageRange1 & (1u << s.bit)) scripts.push_back({s.name, s.charSet});
    return scripts;
}

std::string windowsStyleName(const std::string& style) {
    if (style == "Book" || style == "Roman" || style == "Normal" || style == "Regular" ||
        style.empty())
        return "Regular";
    if (style == "Oblique") return "Italic";
    if (style == "Bold Oblique") return "Bold Italic";
    return style;
}

std::vector<InstalledFace> listInstalledFaces() {
    std::vector<InstalledFace> faces;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return faces;
    for (const FaceFile& file : listTrueTypeFiles()) {
        // The face is opened twice: once through the layer, which refuses what
        // GDI would not list, once more for the OS/2 table.
        std::unique_ptr<FontFace> opened = FontFace::openFile(file.path, file.index);
        if (!opened) continue;
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) continue;
        InstalledFace entry;
        entry.faceName = face->family_name ? face->family_name : opened->familyName();
        entry.styleName = windowsStyleName(face->style_name ? face->style_name : "");
        entry.path = file.path;
        entry.index = file.index;
        entry.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        entry.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        entry.ascent = opened->ascent();
        entry.descent = opened->descent();
        entry.scripts = scriptsFromCodePages(codePagesOf(face));
        // A face that names no code page is offered for Western text.
        if (entry.scripts.empty()) entry.scripts.push_back({"Western", 0});
        FT_Done_Face(face);
        if (entry.faceName.empty()) continue;
        const char* windowsName = windowsFamilyFor(entry.faceName);
        faces.push_back(entry);
        if (windowsName != nullptr) {
            entry.faceName = windowsName;
            faces.push_back(std::move(entry));
        }
    }
    FT_Done_FreeType(library);
    return faces;
}

}  // namespace plat
