/*
 * Turns a character in a given font, style, script and precision into a flat outline (points,
 * edges and triangles in the fields of a proto instance) together with its width, height and
 * leading. Handles share counted representations through a cache keyed by those five values, and a
 * setter moves the handle to another representation instead of changing the shared one. A new
 * representation picks a face from the font catalogue, scales and flattens its contours, then
 * drops colinear points, merges duplicates and tessellates, in that order. Writing and reading
 * carry just the five values; the geometry is built again. Catalogue, cache and proto definition
 * are static, shared by all handles.
 */
#include <LetterAsset/KxOutlineGenerator.h>
#include <LetterAsset/KxOutlineInfo.h>
#include <framework/KxElement.h>
#include <framework/KxProtoFile.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxErrorMgr.h>
#include <platformfonts/FlattenContour.h>
#include <platformfonts/FontFace.h>
#include <scenecore/SbName.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <unordered_map>

namespace {

// Error 4 of the library's table: a PROTO file could not be read.
constexpr unsigned long kMissingProtoMessage = 4;
constexpr unsigned long kCarriageReturn = 13;

// The copy is needed: the characters belong to a temporary QbCharString that dies at the end of
// the statement.
std::string utf8(const QbString& text) {
    return std::string(static_cast<const char*>(QbCharString(text)));
}

// A static inside a function is built on first use, so the catalogue is ready even for a call made
// during static initialisation.
KxOutlineInfo::FontDictionary& fontDict() {
    static KxOutlineInfo::FontDictionary dict;
    return dict;
}

KxOutlineInfo::FaceSource& faceSource() {
    static KxOutlineInfo::FaceSource source;
    return source;
}

// The cache does not own its entries and holds no reference. A representation enters itself when
// built and takes itself out when its last handle goes.
std::unordered_map<std::string, KxOutlineInfo::KxOutlineInfoRep*>& outlineCache() {
    static std::unordered_map<std::string, KxOutlineInfo::KxOutlineInfoRep*> cache;
    return cache;
}

std::string cacheKey(const QbString& id) { return utf8(id); }

void appendHex(std::ostringstream& out, unsigned long value) { out << std::hex << value; }

// Each code unit of `text` in hex, one after another.
void appendCodes(std::ostringstream& out, const QbString& text, const char* separator) {
    // With an empty separator the codes of AB run together as 4142; with a space they come out as
    // 41 42, each followed by the space.
    for (uint32_t i = 0; i < text.getLength(); ++i) {
        out << std::hex << text.get(i) << separator;
    }
}

// Reads hex codes up to a 0 (or the end) as the units of a string.
QbString readCodes(std::istringstream& in) {
    // From 41 72 69 0 this returns Ari and leaves the stream just behind the 0, ready for the next
    // string. A 0 straight away gives an empty string.
    QbString text;
    unsigned long code = 0;
    while (in >> std::hex >> code && code != 0) {
        if (code > 0xFFFF) continue;  // not a code unit: never written by us
        text += QbString(static_cast<char16_t>(code), 1);
    }
    return text;
}

// The text must be longer than the suffix, so cutting the suffix off never leaves an empty name.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// ---- catalogue ------------------------------------------------------------

bool KxFontInfo::operator==(const KxFontInfo& other) const {
    // Only the three names count; metrics, file path and weight are not compared.
    return logFont.lfFaceName == other.logFont.lfFaceName && styleName == other.styleName &&
           scriptName == other.scriptName;
}

// Deletes every old record first, so pointers from an earlier findFont or findBestFont are invalid
// afterwards. Representations are not affected, because they keep their own copy of the logical
// font.
void KxOutlineInfo::enumerateFonts(FontDictionary& dict) {
    for (auto& [name, list] : dict) {
        for (KxFontInfo* info : *list) delete info;
        delete list;
    }
    dict.clear();
    std::vector<plat::InstalledFace> faces =
        faceSource() ? faceSource()() : plat::listInstalledFaces();
    for (const plat::InstalledFace& face : faces) {
        // For a new name the map supplies a null pointer, which marks the first face of a family.
        // Its other styles join the same list.
        FontList*& list = dict[face.faceName];
        if (list == nullptr) list = new FontList;
        // One record per script: a face with three scripts gives three records that differ only in
        // script name and character set.
        for (const plat::FontScript& script : face.scripts) {
            auto* info = new KxFontInfo;
            info->faceName = QbString(face.faceName.c_str());
            info->styleName = QbString(face.styleName.c_str());
            info->scriptName = QbString(script.name.c_str());
            // A starting value only; each representation puts its own precision in place of the
            // height.
            info->logFont.lfHeight = -90;
            info->logFont.lfWidth = 0;
            info->logFont.lfWeight = face.bold ? 700 : 400;
            info->logFont.lfItalic = face.italic ? 1 : 0;
            info->logFont.lfCharSet = static_cast<unsigned char>(script.charSet);
            info->logFont.lfFaceName = face.faceName;
            info->logFont.filePath = face.path;
            info->logFont.faceIndex = face.index;
            info->textMetric.tmAscent = face.ascent;
            info->textMetric.tmDescent = face.descent;
            list->push_back(info);
        }
    }
}

// Emptiness is the sign that the catalogue still has to be filled, so if no face is found the next
// call enumerates again.
const KxOutlineInfo::FontDictionary& KxOutlineInfo::getFontDictionary() {
    if (fontDict().empty()) enumerateFonts(fontDict());
    return fontDict();
}

// A given source is enumerated at once, while an empty one just clears the catalogue. Outlines
// already in the cache keep the face they were built from.
void KxOutlineInfo::setFaceSource(FaceSource source) {
    faceSource() = std::move(source);
    if (faceSource()) {
        enumerateFonts(fontDict());
    } else {
        // Back to the installed faces: filled again on first use.
        for (auto& [name, list] : fontDict()) {
            for (KxFontInfo* info : *list) delete info;
            delete list;
        }
        fontDict().clear();
    }
}

// An empty name matches everything: Arial, no style and Western gives every Arial style in
// Western. There is no fallback here, so an unknown font gives an empty list. The records still
// belong to the catalogue; only the list of pointers is the caller's.
KxOutlineInfo::FontList KxOutlineInfo::findFont(const QbString& font, const QbString& style,
                                                const QbString& script) {
    FontList result;
    const FontDictionary& dict = getFontDictionary();
    auto take = [&](const FontList& variants) {
        for (KxFontInfo* info : variants) {
            if (style.getLength() != 0 && style != info->styleName) continue;
            if (script.getLength() != 0 && script != info->scriptName) continue;
            result.push_back(info);
        }
    };
    if (font.getLength() == 0) {
        for (const auto& [name, list] : dict) take(*list);
    } else {
        auto it = dict.find(utf8(font));
        if (it != dict.end()) take(*it->second);
    }
    return result;
}

const KxFontInfo* KxOutlineInfo::findBestFont(const QbString& font, const QbString& style,
                                              const QbString& script) {
    const bool allEmpty =
        font.getLength() == 0 && style.getLength() == 0 && script.getLength() == 0;
    if (!allEmpty) {
        FontList candidates = findFont(font, style, script);
        using Test = bool (*)(const KxFontInfo&, const QbString&, const QbString&, const QbString&);
        // The candidates already match every name that was given, so the tests sort out the names
        // left empty. With Arial and Regular but no script, the first test fails and the second
        // takes the first candidate. With no candidates at all, the chain below decides.
        const Test tests[] = {
            [](const KxFontInfo& f, const QbString& n, const QbString& s, const QbString& c) {
                return f.faceName == n && f.styleName == s && f.scriptName == c;
            },
            [](const KxFontInfo& f, const QbString& n, const QbString& s, const QbString&) {
                return f.faceName == n && f.styleName == s;
            },
            [](const KxFontInfo& f, const QbString& n, const QbString&, const QbString&) {
                return f.faceName == n;
            },
            [](const KxFontInfo& f, const QbString&, const QbString& s, const QbString&) {
                return f.styleName == s;
            },
            [](const KxFontInfo& f, const QbString&, const QbString&, const QbString& c) {
                return f.scriptName == c;
            },
        };
        for (Test test : tests)
            for (const KxFontInfo* candidate : candidates)
                if (test(*candidate, font, style, script)) return candidate;
    }
    KxAppDefaultMgr defaults(nullptr);
    const QbString empty;
    const QbString regular("Regular"), western("Western");
    // From the most wanted to the least: the user's defaults, two common fonts, then any regular
    // Western face, any Western face, and any face whatever.
    const QbString chain[][3] = {
        {defaults.getValue(QbString("Type Font")), defaults.getValue(QbString("Type Style")),
         defaults.getValue(QbString("Type Script"))},
        {QbString("Times New Roman"), regular, western},
        {QbString("Arial"), regular, western},
        {empty, regular, western},
        {empty, empty, western},
        {empty, empty, empty},
    };
    for (const auto& names : chain) {
        // Unset defaults would match every face: the chain goes on instead.
        if (&names == &chain[0] && names[0].getLength() == 0 && names[1].getLength() == 0 &&
            names[2].getLength() == 0)
            continue;
        FontList list = findFont(names[0], names[1], names[2]);
        if (!list.empty()) return list.front();
    }
    // No TrueType face at all: the outline stays empty.
    return nullptr;
}

// ---- handles --------------------------------------------------------------

ZvProtoDef* KxOutlineInfo::KxOutlineInfoRep::mygProtoDef = nullptr;
const char* const KxOutlineInfo::KxOutlineInfoRep::mygImplFile = "typeOutline.wrl";
const char* const KxOutlineInfo::KxOutlineInfoRep::mygProtoName = "TypeOutline";

// findOutline hands over a reference already counted for this handle, so nothing is added here.
KxOutlineInfo::KxOutlineInfo(const unsigned long& character, const QbString& font,
                             const QbString& style, const QbString& script, long outlinePrecision)
    : rep(findOutline(character, font, style, script, outlinePrecision)) {}

KxOutlineInfo::KxOutlineInfo(const KxOutlineInfo& other) : rep(other.rep) { ++rep->refCount; }

// The new reference is taken before the old one is dropped. In a self-assignment the count goes
// from 1 to 2 and back to 1; the other way round it would reach 0 and delete the representation
// still in use.
KxOutlineInfo& KxOutlineInfo::operator=(const KxOutlineInfo& other) {
    ++other.rep->refCount;
    rep->unref();
    rep = other.rep;
    return *this;
}

KxOutlineInfo::~KxOutlineInfo() { rep->unref(); }

// Takes over the reference that findOutline counted. The old representation is released last
// because the setters pass its own strings to findOutline by reference, so it has to live until
// the lookup is done.
void KxOutlineInfo::replaceRep(KxOutlineInfoRep* next) {
    KxOutlineInfoRep* old = rep;
    rep = next;
    old->unref();
}

// An equal value returns early, and any other goes through the cache. The representation is never
// edited in place, since other handles may share it and its cache key is made from these values.
void KxOutlineInfo::setCharacter(const unsigned long& character) {
    if (character == rep->character) return;
    replaceRep(
        findOutline(character, rep->font, rep->fontStyle, rep->fontScript, rep->outlinePrecision));
}

void KxOutlineInfo::setFont(const QbString& font) {
    if (font == rep->font) return;
    replaceRep(
        findOutline(rep->character, font, rep->fontStyle, rep->fontScript, rep->outlinePrecision));
}

void KxOutlineInfo::setFontStyle(const QbString& style) {
    if (style == rep->fontStyle) return;
    replaceRep(
        findOutline(rep->character, rep->font, style, rep->fontScript, rep->outlinePrecision));
}

void KxOutlineInfo::setFontScript(const QbString& script) {
    if (script == rep->fontScript) return;
    replaceRep(
        findOutline(rep->character, rep->font, rep->fontStyle, script, rep->outlinePrecision));
}

// A 0 passes the comparison, but findOutline reads it as 90. If the handle is already at 90 it
// gets the same representation back, with the count going up by one and down again.
void KxOutlineInfo::setOutlinePrecision(long precision) {
    if (precision == rep->outlinePrecision) return;
    replaceRep(findOutline(rep->character, rep->font, rep->fontStyle, rep->fontScript, precision));
}

// Changes all four values in one lookup. Calling the single setters in turn could build, and throw
// away, an outline for each combination on the way.
void KxOutlineInfo::setFontAttribs(const QbString& font, const QbString& style,
                                   const QbString& script, long precision) {
    if (font == rep->font && style == rep->fontStyle && script == rep->fontScript &&
        precision == rep->outlinePrecision)
        return;
    replaceRep(findOutline(rep->character, font, style, script, precision));
}

void KxOutlineInfo::setFontAttribs(const QbString& font, const QbString& style,
                                   const QbString& script) {
    setFontAttribs(font, style, script, rep->outlinePrecision);
}

// The references returned by these getters point into the representation, so they may dangle once
// a setter has moved the handle on.
const unsigned long& KxOutlineInfo::getCharacter() const { return rep->character; }
const QbString& KxOutlineInfo::getFont() const { return rep->font; }
const QbString& KxOutlineInfo::getFontStyle() const { return rep->fontStyle; }
const QbString& KxOutlineInfo::getFontScript() const { return rep->fontScript; }
long KxOutlineInfo::getOutlinePrecision() const { return rep->outlinePrecision; }
float KxOutlineInfo::getCharacterWidth() const { return rep->characterWidth; }
float KxOutlineInfo::getCharacterHeight() const { return rep->characterHeight; }
float KxOutlineInfo::getAutoLeading() const { return rep->autoLeading; }
float KxOutlineInfo::getCharacterKerning(const unsigned long& previous) const {
    return rep->getCharacterKerning(previous);
}
// The character set of the face that was found, which may differ from the script that was asked
// for.
int KxOutlineInfo::getCharSet() const { return rep->logFont.lfCharSet; }
const ZvProtoUse* KxOutlineInfo::getProtoUse() const { return rep->protoUse; }
// This and the two index fields are null together when the proto could not supply them, so callers
// have to test for null.
const SoMFVec3f* KxOutlineInfo::getCoordField() const { return rep->coordField; }
const SoMFInt32* KxOutlineInfo::getCoordIndexField() const { return rep->coordIndexField; }
const SoMFInt32* KxOutlineInfo::getEdgeCoordIndexField() const { return rep->edgeCoordIndexField; }
unsigned long KxOutlineInfo::getRefCount() const { return rep->refCount; }
QbString KxOutlineInfo::write() const { return rep->write(); }

// Either way the caller receives one reference to give back with unref: a hit adds it, and a new
// representation starts with it and enters itself in the cache.
KxOutlineInfo::KxOutlineInfoRep* KxOutlineInfo::findOutline(unsigned long character,
                                                            const QbString& font,
                                                            const QbString& style,
                                                            const QbString& script,
                                                            long precision) {
    // Outline units divide by the precision; none below 1 is kept.
    if (precision <= 0) precision = 90;
    auto it = outlineCache().find(
        cacheKey(KxOutlineInfoRep::createUniqueID(character, font, style, script, precision)));
    if (it != outlineCache().end()) {
        ++it->second->refCount;
        return it->second;
    }
    return new KxOutlineInfoRep(character, font, style, script, precision);
}

// Builds nothing and counts nothing. The precision goes into the key as given, so ask with the
// positive value the outline is stored under.
bool KxOutlineInfo::isCached(unsigned long character, const QbString& font, const QbString& style,
                             const QbString& script, long precision) {
    return outlineCache().count(cacheKey(
               KxOutlineInfoRep::createUniqueID(character, font, style, script, precision))) != 0;
}

// Clearing the pointer makes the next new outline load the definition again, and makes a second
// call harmless.
void KxOutlineInfo::releaseProtoDef() {
    if (KxOutlineInfoRep::mygProtoDef != nullptr) KxOutlineInfoRep::mygProtoDef->unref();
    KxOutlineInfoRep::mygProtoDef = nullptr;
}

// Reads what write produces, and the older version 1 layout. The handle changes only at the end,
// when all five values are known; values absent from the record keep the defaults set below.
void KxOutlineInfo::read(QbString& text) {
    QbString token;
    KxElement::getToken(text, token, 0);  // class name, not checked
    KxElement::getToken(text, token, 0);
    const int version = std::atoi(static_cast<const char*>(QbCharString(token)));
    QbString body;
    KxElement::getToken(text, body, 1);
    std::istringstream in(utf8(body));
    unsigned long character = 0;
    QbString font, style, script("Western");
    long precision = 90;
    in >> std::hex >> character;
    font = readCodes(in);
    // Version 1 holds the character, the face name and one number that is not used. Script and
    // precision stay at Western and 90.
    if (version == 1) {
        unsigned long ignored = 0;
        in >> std::hex >> ignored;
        // Old records name the style at the end of the face name.
        std::string name = utf8(font);
        std::string styleName;
        // The order of the suffixes matters. Arial Bold Italic does not end in Bold, so the second
        // suffix cuts it to Arial with the style Bold Italic, and the third no longer matches.
        // With Italic tried first, Arial Bold would remain and the style would end as Bold.
        for (const char* suffix : {" Bold", " Bold Italic", " Italic"}) {
            if (endsWith(name, suffix)) {
                styleName = suffix + 1;
                name.resize(name.size() - std::strlen(suffix));
            }
        }
        font = QbString(name.c_str());
        style = QbString(styleName.empty() ? "Regular" : styleName.c_str());
    } else {
        style = readCodes(in);
        script = readCodes(in);
        // Read into a separate variable because a failed extraction can store 0, which would wipe
        // out the default precision.
        long value = 0;
        if (in >> std::hex >> value) precision = value;
    }
    // Outline units divide by the precision: a record may not make it 0 or less.
    if (precision <= 0) precision = 90;
    replaceRep(findOutline(character, font, style, script, precision));
}

// ---- representation -------------------------------------------------------

KxOutlineInfo::KxOutlineInfoRep::KxOutlineInfoRep(unsigned long ch, const QbString& f,
                                                  const QbString& style, const QbString& script,
                                                  long precision)
    : font(f),
      fontStyle(style),
      fontScript(script),
      character(ch),
      outlinePrecision(precision > 0 ? precision : 90) {
    // The outline is built before the cache entry is made. One that stays empty is cached as well,
    // and is not tried again while a handle holds it.
    createOutlineProto();
    outlineCache()[cacheKey(
        createUniqueID(character, font, fontStyle, fontScript, outlinePrecision))] = this;
}

KxOutlineInfo::KxOutlineInfoRep::~KxOutlineInfoRep() {
    // The three fields live inside the proto instance, so their pointers must not be used after
    // this.
    if (protoUse != nullptr) protoUse->unref();
}

// Drops one reference and, at zero, deletes the object. Callers must not touch the representation
// afterwards unless they hold another reference.
void KxOutlineInfo::KxOutlineInfoRep::unref() {
    if (--refCount != 0) return;
    // Only this representation's own entry leaves the cache: an entry that
    // names another one belongs to handles still holding it.
    auto& cache = outlineCache();
    auto it = cache.find(
        cacheKey(createUniqueID(character, font, fontStyle, fontScript, outlinePrecision)));
    if (it != cache.end() && it->second == this) cache.erase(it);
    delete this;
}

QbString KxOutlineInfo::KxOutlineInfoRep::createUniqueID(unsigned long character,
                                                         const QbString& font,
                                                         const QbString& style,
                                                         const QbString& script, long precision) {
    // For character 65, font AB, style C, script D and precision 90 the key is 41_4142_43_44_5a.
    // The underscores keep the five parts apart, as no hex digit can be mistaken for one.
    std::ostringstream out;
    appendHex(out, character);
    out << '_';
    appendCodes(out, font, "");
    out << '_';
    appendCodes(out, style, "");
    out << '_';
    appendCodes(out, script, "");
    out << '_';
    appendHex(out, static_cast<unsigned long>(precision));
    return QbString(out.str().c_str());
}

// For character 65, font AB, style C, script D and precision 90 the body between the backquotes is
// 41 41 42 0 43 0 44 0 5a. Each 0 ends a string, which is how readCodes knows where to stop; an
// empty string is just its 0. The 2 is the version that read branches on.
QbString KxOutlineInfo::KxOutlineInfoRep::write() const {
    std::ostringstream out;
    out << "KxOutlineInfo 2 `" << std::hex << character << ' ';
    appendCodes(out, font, " ");
    out << "0 ";
    appendCodes(out, fontStyle, " ");
    out << "0 ";
    appendCodes(out, fontScript, " ");
    out << "0 " << std::hex << outlinePrecision << '`';
    return QbString(out.str().c_str());
}

void KxOutlineInfo::KxOutlineInfoRep::createOutlineProto() {
    // Cleared first, so each early return below leaves the three pointers null.
    coordField = nullptr;
    coordIndexField = nullptr;
    edgeCoordIndexField = nullptr;
    // Loaded once and shared by all outlines; after a failure the next new outline tries again.
    if (mygProtoDef == nullptr)
        mygProtoDef = KxLoadProtoDef(QbString(mygImplFile), QbString(mygProtoName));
    if (mygProtoDef == nullptr) {
        KxErrorMgr::postErrorMessage(QbString("LetterAsset"), kMissingProtoMessage, nullptr, 0);
        return;
    }
    protoUse = new ZvProtoUse(mygProtoDef);
    protoUse->ref();
    const QbString id = createUniqueID(character, font, fontStyle, fontScript, outlinePrecision);
    // The key may start with a digit, which a VRML name may not, so the prefix puts a letter in
    // front.
    protoUse->setName(SbName((std::string("OUTLINE") + utf8(id)).c_str()));
    auto field = [&](const char* name) {
        return KxElement::findFieldByName(QbString(name), protoUse);
    };
    // The cast gives null both for a field that is missing and for one of another type.
    coordField = dynamic_cast<SoMFVec3f*>(field("coord"));
    coordIndexField = dynamic_cast<SoMFInt32*>(field("coordIndex"));
    edgeCoordIndexField = dynamic_cast<SoMFInt32*>(field("edgeCoordIndex"));
    if (coordField == nullptr || coordIndexField == nullptr || edgeCoordIndexField == nullptr) {
        // A definition without the three fields cannot hold an outline.
        coordField = nullptr;
        coordIndexField = nullptr;
        edgeCoordIndexField = nullptr;
        return;
    }
    const KxFontInfo* best = KxOutlineInfo::findBestFont(font, fontStyle, fontScript);
    // A copy, so the outline still knows its face after the catalogue has been rebuilt. With no
    // face found, the logical font stays as constructed.
    if (best != nullptr) logFont = best->logFont;
    // In a logical font a negative height means the height of the em, not of the whole character
    // cell.
    logFont.lfHeight = -outlinePrecision;
    logFont.lfWidth = 0;
    stringToContours(character);
    // Control characters go through stringToContours for their width and height, and only then
    // lose their shape. A tab or carriage return thus still takes up room but draws nothing.
    if (character < 0x20) {
        coordField->setNum(0);
        coordIndexField->setNum(0);
        edgeCoordIndexField->setNum(0);
    }
}

namespace {

// The face of a logical font, opened for one glyph or one pair.
std::unique_ptr<plat::FontFace> openLogFont(const KxLogFont& logFont) {
    // A face without a file gives null, which callers treat as no outline and no kerning.
    if (logFont.filePath.empty()) return nullptr;
    return plat::FontFace::openFile(logFont.filePath, logFont.faceIndex);
}

// Device units per cell unit when the em is `precision` device units high.
double deviceScale(const plat::FontFace& face, long precision) {
    // With an em of 2048 and a precision of 90 the factor is about 0.0439. An em of 0 would divide
    // by zero, so the factor is 0 and all sizes collapse to 0.
    const double em = face.emHeight();
    return em > 0 ? static_cast<double>(precision) / em : 0.0;
}

}  // namespace

void KxOutlineInfo::KxOutlineInfoRep::stringToContours(unsigned long code) {
    // Turns device units into scene units: 0.01 at precision 90, 0.005 at 180. The em is therefore
    // 0.9 units high at any precision, and a higher one only makes the rounding grid finer.
    const auto s = static_cast<float>(90.0 / (static_cast<double>(outlinePrecision) * 100.0));
    std::unique_ptr<plat::FontFace> face = openLogFont(logFont);
    // No face at all: an empty outline, no advance.
    if (!face || code > 0x10FFFF) return;
    const double f = deviceScale(*face, outlinePrecision);
    // With an em of 2048 and precision 90, an ascent of 1854 gives 81.47, rounded to 81, and a
    // descent of 434 gives 19. The height becomes 0.81 and the leading 1.00.
    const long ascent = std::lround(face->ascent() * f);
    const long descent = std::lround(face->descent() * f);
    const unsigned glyph = face->glyphIndex(static_cast<char32_t>(code));
    float advance = 0;
    face->advanceWidth(glyph, &advance);
    // A carriage return gets a fixed small width in place of the font's own advance.
    characterWidth =
        code == kCarriageReturn ? 0.1f : static_cast<float>(std::lround(advance * f)) * s;
    characterHeight = static_cast<float>(ascent) * s;
    autoLeading = static_cast<float>(ascent + descent) * s;

    plat::GlyphOutline outline;
    // The metrics are already set here, so a glyph without an outline still has its width.
    if (!face->outline(glyph, &outline)) return;
    // The path as the rasteriser gave it: device units, y down, the
    // baseline at y = 0, one figure per contour.
    std::vector<KxDevicePoint> points;
    std::vector<uint8_t> types;
    for (const auto& contour : outline.contours) {
        std::vector<plat::FontPoint> flat = plat::flFlattenContour(contour);
        if (flat.empty()) continue;
        for (const plat::FontPoint& p : flat) {
            // The y axis is turned downwards here and turned back in EliminateDuplicates: a font y
            // of 1000 at factor 0.0439 becomes -44 and ends at 0.44. Rounding to whole units lets
            // the later steps compare points and directions exactly.
            points.push_back({std::lround(p.x * f), std::lround(-p.y * f)});
            types.push_back(0);
        }
        // The flag ends the figure. Without it EliminateColinearVerts would run this contour into
        // the next one.
        types.back() = kKxCloseFigure;
    }
    if (points.size() < 2) return;
    // The list comes back reversed, with each marker behind its contour, where EliminateDuplicates
    // turns it into the closing -1.
    KxContourList contours =
        EliminateColinearVerts(static_cast<long>(points.size()), points.data(), types.data());
    EliminateDuplicates(s, contours, *coordField, *edgeCoordIndexField);
    // Has to run last, as it reads the points and edges just written. It may append points where
    // contours cross, so the coordinate field can hold more points than the edges use.
    TessellateFrontFace(*coordField, *edgeCoordIndexField, *coordIndexField);
}

// Gives the adjustment for the pair of the previous character and this one, in the same units as
// the width. At an em of 2048 and precision 90, -152 font units become -6.68, round to -7 and
// return -0.07. The face is opened again on every call.
float KxOutlineInfo::KxOutlineInfoRep::getCharacterKerning(unsigned long previous) const {
    if (font.getLength() == 0) return 0;
    std::unique_ptr<plat::FontFace> face = openLogFont(logFont);
    if (!face || previous > 0x10FFFF || character > 0x10FFFF) return 0;
    const auto s = static_cast<float>(90.0 / (static_cast<double>(outlinePrecision) * 100.0));
    const double f = deviceScale(*face, outlinePrecision);
    const float cells = face->kerning(face->glyphIndex(static_cast<char32_t>(previous)),
                                      face->glyphIndex(static_cast<char32_t>(character)));
    return static_cast<float>(std::lround(cells * f)) * s;
}
