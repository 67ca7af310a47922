/*
 * Turns Windows face names into lists of TrueType files on this system. parseFaceName splits a
 * name into family and style and swaps in the metric-compatible family; matchFaces builds a
 * fontconfig pattern from that and walks the sorted result, while listTrueTypeFiles walks all the
 * fonts instead. Both end in appendTrueTypeFile, which drops other formats. They share one
 * configuration, loaded on first use and used only with configMutex() held; when it cannot be
 * loaded, both answer an empty list.
 */
#include "FaceMatch.h"

#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <cctype>
#include <mutex>

namespace plat {

namespace {

bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    // A longer suffix must leave here, as the unsigned subtraction below would wrap around.
    if (text.size() < suffix.size()) return false;
    size_t start = text.size() - suffix.size();
    for (size_t i = 0; i < suffix.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, so bytes above 0x7F go
        // through unsigned char first.
        if (std::tolower(static_cast<unsigned char>(text[start + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    }
    return true;
}

bool equalsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && endsWithNoCase(a, b);
}

// The metric-compatible faces that stand in for the Windows core fonts.
std::string substituteFamily(const std::string& family) {
    static const struct {
        const char* windows;
        const char* linux;
    } kFamilies[] = {{"Times New Roman", "Liberation Serif"},
                     {"Arial", "Liberation Sans"},
                     {"Courier New", "Liberation Mono"}};
    // The whole family name has to match: "Arial" is replaced, "Arial Black" passes through
    // unchanged.
    for (const auto& f : kFamilies)
        if (equalsNoCase(family, f.windows)) return f.linux;
    return family;
}

bool isTrueTypeFormat(FcPattern* font) {
    FcChar8* format = nullptr;
    return FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
           std::string(reinterpret_cast<char*>(format)) == "TrueType";
}

// The layer's own configuration, apart from whatever the program sets as
// fontconfig's current one, released when the process ends.
class Config {
public:
    Config() : config_(FcInitLoadConfigAndFonts()) {}
    ~Config() {
        if (config_) FcConfigDestroy(config_);
    }
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    FcConfig* get() const { return config_; }

private:
    FcConfig* config_;
};

// The caller owns the returned pattern and must destroy it. FcFontSort expects both substitution
// steps to have run on it: the configuration's rules first, then the defaults for whatever is
// still unset.
FcPattern* buildPattern(FcConfig* config, const FaceRequest& request, const std::string& language) {
    FcPattern* pattern = FcPatternCreate();
    if (!request.family.empty())
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (!language.empty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    // Added after the configuration's own substitutes, so it comes last.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    return pattern;
}

// Adds the font's file and face index when it is a TrueType face.
void appendTrueTypeFile(FcPattern* font, std::vector<FaceFile>& files) {
    FcChar8* file = nullptr;
    int index = 0;
    if (!isTrueTypeFormat(font)) return;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The path is copied here, since the string belongs to fontconfig and the caller destroys the
    // font set afterwards.
    files.push_back({reinterpret_cast<char*>(file), index});
}

// One of the font's family names is `family` (any case).
bool hasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    // A font can carry several family names; the loop ends at the first index that has none.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (equalsNoCase(reinterpret_cast<char*>(name), family)) return true;
    return false;
}

}  // namespace

FaceRequest parseFaceName(const std::string& name) {
    static const struct {
        const char* suffix;
        bool bold;
        bool italic;
    } kStyles[] = {{" Bold Italic", true, true}, {" Bold", true, false}, {" Italic", false, true}};
    FaceRequest request;
    request.family = name;
    // The longest suffix is tried first: with " Italic" ahead of it, "Arial Bold Italic" would
    // leave the family "Arial Bold" and lose the bold flag.
    for (const auto& s : kStyles) {
        std::string suffix = s.suffix;
        // A name that is nothing but a suffix stays whole, so the family is not cut down to an
        // empty string.
        if (name.size() > suffix.size() && endsWithNoCase(name, suffix)) {
            request.family = name.substr(0, name.size() - suffix.size());
            request.bold = s.bold;
            request.italic = s.italic;
            break;
        }
    }
    // Runs after the suffix is cut, because the table holds bare families only: "Courier New Bold"
    // becomes "Courier New", then "Liberation Mono".
    request.family = substituteFamily(request.family);
    return request;
}

namespace {
std::mutex& configMutex() {
    static std::mutex mutex;
    return mutex;
}
// Used under configMutex().
Config& layerConfig() {
    static Config config;
    return config;
}
}  // namespace

std::vector<FaceFile> matchFaces(const FaceRequest& request, const std::string& language,
                                 bool namedOnly) {
    std::lock_guard<std::mutex> lock(configMutex());
    Config& config = layerConfig();
    std::vector<FaceFile> files;
    if (!config.get()) return files;
    FcPattern* pattern = buildPattern(config.get(), request, language);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so fonts that add no new characters stay in the list as further
    // candidates.
    FcFontSet* fonts = FcFontSort(config.get(), pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts) return files;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        // parseFaceName has already put the substitute in request.family, so a request parsed from
        // "Arial" keeps Liberation Sans faces here.
        if (namedOnly && !hasFamily(font, request.family)) continue;
        appendTrueTypeFile(font, files);
    }
    FcFontSetDestroy(fonts);
    return files;
}

std::vector<FaceFile> listTrueTypeFiles() {
    std::lock_guard<std::mutex> lock(configMutex());
    Config& config = layerConfig();
    std::vector<FaceFile> files;
    if (!config.get()) return files;
    FcPattern* pattern = FcPatternCreate();
    // The empty pattern matches every font; the object set names the three properties
    // appendTrueTypeFile reads.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr);
    FcFontSet* fonts = FcFontList(config.get(), pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!fonts) return files;
    for (int i = 0; i < fonts->nfont; ++i) appendTrueTypeFile(fonts->fonts[i], files);
    FcFontSetDestroy(fonts);
    // Fontconfig's list order follows its cache; sorted, the catalogue reads
    // the same on every run.
    std::sort(files.begin(), files.end(), [](const FaceFile& a, const FaceFile& b) {
        return a.path != b.path ? a.path < b.path : a.index < b.index;
    });
    return files;
}

}  // namespace plat
