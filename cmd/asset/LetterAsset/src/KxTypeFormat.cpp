/*
 * Stores the formatting of type as a value that is cheap to copy: copies share one
 * reference-counted record, and a setter clones it only if it is shared. Apart from setValid(),
 * the setters compare first, then call makeUnique(), then write, and that order keeps a change
 * from reaching other holders. A mask of valid bits travels with the values and tells which
 * attributes count when formats are compared or passed on. write() and read() turn the record into
 * text and back, and read() also accepts the layouts of older versions.
 */
#include <LetterAsset/KxTypeFormat.h>
#include <framework/KxElement.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The shared record. A fresh format has size 12, thickness 0.5, no profile and both automatic
// modes on, since modeFlags 3 is kAutoLeadingBit | kAutoKerningBit. Copying the record copies
// refCount too, so whoever clones it must reset the count.
class KxTypeFormat::KxTypeFormatRep {
public:
    uint32_t valid = AllValid;
    uint32_t modeFlags = 3;
    float profileScale = 0.02f;
    float thickness = 0.5f;
    float fontSize = 12.0f;
    bool oneSided = false;
    SbVec2f scale{1.0f, 1.0f};
    float kerning = 0;
    float leading = 0;
    float tracking = 0;
    float baselineShift = 0;
    bool vrmlTextFlag = false;
    KxOutlineInfo outlineInfo;
    KxProfileInfo profileInfo{PROFILE_NONE};
    uint32_t refCount = 0;
};

namespace {

constexpr uint32_t kAutoLeadingBit = 0x1;
constexpr uint32_t kAutoKerningBit = 0x2;
// Bit of older records that stood for one scale; read() replaces it by HScaleValid and
// VScaleValid.
constexpr uint32_t kOldSingleScaleFlag = 0x10000;

// The white-space separated fields of a record body, read in order; a field
// that does not parse stops the stream.
class FieldStream {
public:
    explicit FieldStream(const std::string& text) {
        std::istringstream in(text);
        std::string token;
        while (in >> token) tokens_.push_back(token);
    }
    // Accepts a field only if the whole token is hexadecimal and fits 32 bits: 1f gives 31, while
    // 1g stops the stream. On failure out keeps its old value, which lets read() leave what the
    // format already held.
    bool readHex(uint32_t& out) {
        if (!ok()) return false;
        char* end = nullptr;
        const std::string& t = tokens_[next_];
        const unsigned long value = std::strtoul(t.c_str(), &end, 16);
        if (end == t.c_str() || *end != '\0' || value > 0xFFFFFFFFul) return stop();
        out = static_cast<uint32_t>(value);
        ++next_;
        return true;
    }
    bool readFloat(float& out) {
        if (!ok()) return false;
        char* end = nullptr;
        const std::string& t = tokens_[next_];
        const float value = std::strtof(t.c_str(), &end);
        // Sizes and distances must be numbers a scene can hold.
        if (end == t.c_str() || *end != '\0' || !std::isfinite(value)) return stop();
        out = value;
        ++next_;
        return true;
    }
    bool skipHex(int count) {
        uint32_t ignored = 0;
        for (int i = 0; i < count; ++i)
            if (!readHex(ignored)) return false;
        return true;
    }
    bool skipFloat(int count) {
        float ignored = 0;
        for (int i = 0; i < count; ++i)
            if (!readFloat(ignored)) return false;
        return true;
    }

private:
    // False after a bad field and also past the last token, so a short record ends quietly with
    // the out values untouched.
    bool ok() const { return !failed_ && next_ < tokens_.size(); }
    bool stop() {
        failed_ = true;
        return false;
    }
    std::vector<std::string> tokens_;
    size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace

KxTypeFormat::KxTypeFormat(unsigned long valid) : rep(new KxTypeFormatRep) {
    rep->valid = static_cast<uint32_t>(valid);
    rep->refCount = 1;
}

KxTypeFormat::KxTypeFormat(const KxTypeFormat& other) : rep(other.rep) { ++rep->refCount; }

KxTypeFormat& KxTypeFormat::operator=(const KxTypeFormat& other) {
    // Needed for self-assignment too: with a count of 1, release() would delete the record before
    // its pointer and count are used again.
    if (rep == other.rep) return *this;
    release();
    rep = other.rep;
    ++rep->refCount;
    return *this;
}

KxTypeFormat::~KxTypeFormat() { release(); }

void KxTypeFormat::release() {
    if (--rep->refCount == 0) delete rep;
}

// Gives this format a record of its own before a write. With a count of 3 the clone starts at 1
// and the old record drops to 2; with a count of 1 nothing is copied.
void KxTypeFormat::makeUnique() {
    if (rep->refCount <= 1) return;
    auto* copy = new KxTypeFormatRep(*rep);
    copy->refCount = 1;
    --rep->refCount;
    rep = copy;
}

bool KxTypeFormat::isShared() const { return rep->refCount > 1; }

unsigned long KxTypeFormat::getValid() const { return rep->valid; }
// A reference returned by this or a later getter points into the shared record. It lasts only
// while some format still holds that record, and after a setter has cloned the record it still
// shows the old value.
const unsigned long& KxTypeFormat::getCharacter() const { return rep->outlineInfo.getCharacter(); }
const QbString& KxTypeFormat::getFont() const { return rep->outlineInfo.getFont(); }
const QbString& KxTypeFormat::getFontStyle() const { return rep->outlineInfo.getFontStyle(); }
const QbString& KxTypeFormat::getFontScript() const { return rep->outlineInfo.getFontScript(); }
float KxTypeFormat::getFontSize() const { return rep->fontSize; }
bool KxTypeFormat::getOneSided() const { return rep->oneSided; }
KxProfileType KxTypeFormat::getProfileType() const { return rep->profileInfo.getProfileType(); }
float KxTypeFormat::getProfileScale() const { return rep->profileScale; }
float KxTypeFormat::getThickness() const { return rep->thickness; }
float KxTypeFormat::getTracking() const { return rep->tracking; }
float KxTypeFormat::getBaselineShift() const { return rep->baselineShift; }
const SbVec2f& KxTypeFormat::getScale() const { return rep->scale; }
long KxTypeFormat::getOutlinePrecision() const { return rep->outlineInfo.getOutlinePrecision(); }
bool KxTypeFormat::getVrmlTextFlag() const { return rep->vrmlTextFlag; }
const KxOutlineInfo& KxTypeFormat::getOutlineInfo() const { return rep->outlineInfo; }
const KxProfileInfo& KxTypeFormat::getProfileInfo() const { return rep->profileInfo; }
float KxTypeFormat::getCharacterWidth() const { return rep->outlineInfo.getCharacterWidth(); }
float KxTypeFormat::getCharacterHeight() const { return rep->outlineInfo.getCharacterHeight(); }
float KxTypeFormat::getEmConversion() const { return rep->fontSize; }
bool KxTypeFormat::usingAutoKerning() const { return (rep->modeFlags & kAutoKerningBit) != 0; }
bool KxTypeFormat::usingAutoLeading() const { return (rep->modeFlags & kAutoLeadingBit) != 0; }
float KxTypeFormat::getAutoLeading() const { return rep->outlineInfo.getAutoLeading(); }
float KxTypeFormat::getAutoKerning(unsigned long& prev) const {
    return rep->outlineInfo.getCharacterKerning(prev);
}
float KxTypeFormat::getKerning(unsigned long prev) const {
    return usingAutoKerning() ? rep->outlineInfo.getCharacterKerning(prev) : rep->kerning;
}
// The automatic value is a factor of the font size: 1.2 at size 10 gives 12. A leading set by hand
// is returned as it is, unscaled.
float KxTypeFormat::getLeading() const {
    return usingAutoLeading() ? getAutoLeading() * rep->fontSize : rep->leading;
}

void KxTypeFormat::setCharacter(const unsigned long& character) {
    if (character == getCharacter()) return;
    makeUnique();
    rep->outlineInfo.setCharacter(character);
}
void KxTypeFormat::setFont(const QbString& font) {
    if (font == getFont()) return;
    makeUnique();
    rep->outlineInfo.setFont(font);
}
void KxTypeFormat::setFontStyle(const QbString& style) {
    if (style == getFontStyle()) return;
    makeUnique();
    rep->outlineInfo.setFontStyle(style);
}
void KxTypeFormat::setFontScript(const QbString& script) {
    if (script == getFontScript()) return;
    makeUnique();
    rep->outlineInfo.setFontScript(script);
}
void KxTypeFormat::setOutlinePrecision(long precision) {
    if (precision == getOutlinePrecision()) return;
    makeUnique();
    rep->outlineInfo.setOutlinePrecision(precision);
}
void KxTypeFormat::setFontAttribs(const QbString& font, const QbString& style,
                                  const QbString& script, long precision) {
    if (font == getFont() && style == getFontStyle() && script == getFontScript() &&
        precision == getOutlinePrecision())
        return;
    makeUnique();
    rep->outlineInfo.setFontAttribs(font, style, script, precision);
}
void KxTypeFormat::setFontAttribs(const QbString& font, const QbString& style,
                                  const QbString& script) {
    setFontAttribs(font, style, script, getOutlinePrecision());
}

// Each expansion compares, clones if shared, then writes. The field must be a direct member of the
// record; attributes inside outlineInfo and profileInfo need setters of their own.
#define KX_TYPE_FORMAT_SETTER(name, type, field) \
    void KxTypeFormat::name(type value) {        \
        if (rep->field == value) return;         \
        makeUnique();                            \
        rep->field = value;                      \
    }
KX_TYPE_FORMAT_SETTER(setFontSize, float, fontSize)
KX_TYPE_FORMAT_SETTER(setProfileScale, float, profileScale)
KX_TYPE_FORMAT_SETTER(setThickness, float, thickness)
KX_TYPE_FORMAT_SETTER(setTracking, float, tracking)
KX_TYPE_FORMAT_SETTER(setBaselineShift, float, baselineShift)
KX_TYPE_FORMAT_SETTER(setOneSided, bool, oneSided)
KX_TYPE_FORMAT_SETTER(setVrmlTextFlag, bool, vrmlTextFlag)
KX_TYPE_FORMAT_SETTER(setScale, const SbVec2f&, scale)
#undef KX_TYPE_FORMAT_SETTER

void KxTypeFormat::setProfileType(KxProfileType type) {
    if (type == getProfileType()) return;
    makeUnique();
    rep->profileInfo.setProfileType(type);
}

// A kerning set by hand also ends automatic mode. With 0 stored and automatic mode on,
// setKerning(0) must still go through, which is why the early return also tests the mode.
void KxTypeFormat::setKerning(float kerning) {
    if (kerning == rep->kerning && !usingAutoKerning()) return;
    makeUnique();
    rep->modeFlags &= ~kAutoKerningBit;
    rep->kerning = kerning;
}

void KxTypeFormat::setLeading(float leading) {
    if (leading == rep->leading && !usingAutoLeading()) return;
    makeUnique();
    rep->modeFlags &= ~kAutoLeadingBit;
    rep->leading = leading;
}

// The stored kerning is left alone, so switching automatic mode off again brings back the value
// held before.
void KxTypeFormat::useAutoKerning(bool on) {
    if (on == usingAutoKerning()) return;
    makeUnique();
    rep->modeFlags = on ? rep->modeFlags | kAutoKerningBit : rep->modeFlags & ~kAutoKerningBit;
}

void KxTypeFormat::useAutoLeading(bool on) {
    if (on == usingAutoLeading()) return;
    makeUnique();
    rep->modeFlags = on ? rep->modeFlags | kAutoLeadingBit : rep->modeFlags & ~kAutoLeadingBit;
}

// The other setters do not touch the mask, so a caller that wants to pass on one attribute sets
// the value and then narrows the mask here.
void KxTypeFormat::setValid(unsigned long valid) {
    makeUnique();
    rep->valid = static_cast<uint32_t>(valid);
}

// For formats with separate records, a bit comes back only if mask asks for it, both formats have
// it valid and the two values match. If one has font and size valid and the other size and
// thickness, only the size can be reported. Formats that share a record get mask back whole.
unsigned long KxTypeFormat::compare(const KxTypeFormat& other, unsigned long mask) const {
    if (rep == other.rep) return mask;
    const unsigned long m = rep->valid & other.rep->valid & mask;
    if (m == 0) return 0;
    const KxTypeFormatRep& a = *rep;
    const KxTypeFormatRep& b = *other.rep;
    struct Check {
        uint32_t bit;
        bool equal;
    };
    // Kerning and leading match when both formats are automatic, whatever is stored, or when both
    // are manual with equal values. Stored kernings of 0 and 5 thus count as equal while both
    // formats are automatic.
    const Check checks[] = {
        {FontValid, getFont() == other.getFont()},
        {FontStyleValid, getFontStyle() == other.getFontStyle()},
        {FontScriptValid, getFontScript() == other.getFontScript()},
        {FontSizeValid, a.fontSize == b.fontSize},
        {CharacterValid, getCharacter() == other.getCharacter()},
        {OneSidedValid, a.oneSided == b.oneSided},
        {ProfileTypeValid, getProfileType() == other.getProfileType()},
        {ProfileScaleValid, a.profileScale == b.profileScale},
        {ThicknessValid, a.thickness == b.thickness},
        {TrackingValid, a.tracking == b.tracking},
        {BaselineShiftValid, a.baselineShift == b.baselineShift},
        {HScaleValid, a.scale[0] == b.scale[0]},
        {VScaleValid, a.scale[1] == b.scale[1]},
        {VrmlTextFlagValid, a.vrmlTextFlag == b.vrmlTextFlag},
        {AutoKerningValid, usingAutoKerning() == other.usingAutoKerning()},
        {AutoLeadingValid, usingAutoLeading() == other.usingAutoLeading()},
        {KerningValid, usingAutoKerning() == other.usingAutoKerning() &&
                           (usingAutoKerning() || a.kerning == b.kerning)},
        {LeadingValid, usingAutoLeading() == other.usingAutoLeading() &&
                           (usingAutoLeading() || a.leading == b.leading)},
    };
    unsigned long result = 0;
    for (const Check& c : checks)
        if ((m & c.bit) != 0 && c.equal) result |= c.bit;
    return result;
}

// Stricter than compare(): the masks themselves count, and so do the stored kerning and leading
// even where automatic mode hides them. Stored kernings of 0 and 5 under automatic mode make two
// formats differ here.
bool KxTypeFormat::operator==(const KxTypeFormat& other) const {
    if (rep == other.rep) return true;
    const KxTypeFormatRep& a = *rep;
    const KxTypeFormatRep& b = *other.rep;
    return a.valid == b.valid && a.modeFlags == b.modeFlags && a.outlineInfo == b.outlineInfo &&
           a.profileInfo == b.profileInfo && a.profileScale == b.profileScale &&
           a.thickness == b.thickness && a.fontSize == b.fontSize && a.oneSided == b.oneSided &&
           a.kerning == b.kerning && a.leading == b.leading && a.tracking == b.tracking &&
           a.baselineShift == b.baselineShift && a.vrmlTextFlag == b.vrmlTextFlag &&
           a.scale == b.scale;
}

// read() takes the fields by position, so any change to their order or count needs a new version
// number and a matching branch there.
QbString KxTypeFormat::write() const {
    std::ostringstream out;
    // std::hex applies to the integers only: the mask and mode flags come out in hexadecimal while
    // the floats stay decimal, as readHex() and readFloat() expect.
    out << "\tKxTypeFormat 9 `" << std::hex << rep->valid << ' ' << rep->profileScale << ' '
        << rep->thickness << ' ' << rep->fontSize << ' ' << (rep->oneSided ? 1 : 0) << ' '
        << rep->kerning << ' ' << rep->baselineShift << ' ' << rep->scale[0] << ' ' << rep->scale[1]
        << ' ' << rep->tracking << ' ' << rep->leading << ' ' << rep->modeFlags << ' '
        << (rep->vrmlTextFlag ? 1 : 0) << " ` ";
    QbString text(out.str().c_str());
    text += rep->outlineInfo.write();
    text += QbString(" ");
    text += rep->profileInfo.write();
    text += QbString("\n");
    return text;
}

// Overwrites this format from a record, after parting it from other holders. A malformed field
// stops the field stream, and values that come later in the body keep what the format held before,
// except where the version rules below still adjust them.
void KxTypeFormat::read(QbString& text) {
    makeUnique();
    KxTypeFormatRep& r = *rep;
    QbString token;
    KxElement::getToken(text, token, 0);  // type name
    token = QbString();
    KxElement::getToken(text, token, 0);
    const int version = std::atoi(static_cast<const char*>(QbCharString(token)));
    QbString body;
    KxElement::getToken(text, body, 1);
    FieldStream in(std::string(static_cast<const char*>(QbCharString(body))));

    // The result of the chain is not needed, because the stream itself remembers a failure and
    // refuses later reads.
    in.readHex(r.valid) && in.readFloat(r.profileScale) && in.readFloat(r.thickness) &&
        in.readFloat(r.fontSize);
    if (r.valid & kOldSingleScaleFlag) {
        r.valid &= ~kOldSingleScaleFlag;
        r.valid |= HScaleValid | VScaleValid;
    }
    // Before version 6 the size was stored a hundredfold: 1200 becomes 12.
    if (version < 6) r.fontSize *= 0.01f;
    uint32_t flag = 0;
    if (in.readHex(flag)) r.oneSided = flag != 0;
    // Fields that are no longer kept must be passed over so that the next reads land on their own
    // values. Records before version 9 have one here, and those before 4 another twelve, 1 + 4 + 5
    // + 2, so a version 3 body skips 13.
    if (version < 9) in.skipHex(1);
    if (version < 4) in.skipHex(1) && in.skipFloat(4) && in.skipHex(5) && in.skipFloat(2);
    if (version >= 2) {
        float x = r.scale[0], y = r.scale[1];
        in.readFloat(r.kerning) && in.readFloat(r.baselineShift) && in.readFloat(x) &&
            in.readFloat(y);
        r.scale.setValue(x, y);
    } else {
        r.kerning = 0;
        r.baselineShift = 0;
        r.scale.setValue(1, 1);
    }
    if (version >= 3)
        in.readFloat(r.tracking);
    else
        r.tracking = 0;
    if (version >= 5)
        in.readFloat(r.leading);
    else
        r.leading = 0;
    // Records before version 7 carry no mode flags, so both automatic modes go off and the kerning
    // and leading read above are used as they stand.
    if (version >= 7)
        in.readHex(r.modeFlags);
    else
        r.modeFlags = 0;
    if (version >= 8) {
        if (in.readHex(flag)) r.vrmlTextFlag = flag != 0;
    } else {
        r.vrmlTextFlag = false;
    }
    // These two read their parts from what follows the body, in the same order as write() adds
    // them.
    r.outlineInfo.read(text);
    r.profileInfo.read(text);
}
