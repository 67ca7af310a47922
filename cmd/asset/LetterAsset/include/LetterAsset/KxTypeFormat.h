#pragma once
// How one character of a 3D text looks: character, font, size, extrusion,
// bevel, spacing and scale, with a mask of the attributes it carries, so the
// same value describes one character, what a selection shares, and what a
// change sets. A small copy-on-write value: copies share one representation
// until one of them changes. Used by the character asset, the text asset,
// its commands and its property pages.

#include <LetterAsset/KxOutlineInfo.h>
#include <LetterAsset/KxProfileInfo.h>
#include <basics/QbString.h>
#include <scenecore/SbVec2f.h>

#include <cstdint>

class KxTypeFormat {
public:
    static constexpr uint32_t NoneValid = 0x0;
    static constexpr uint32_t FontValid = 0x1;
    static constexpr uint32_t FontSizeValid = 0x2;
    static constexpr uint32_t CharacterValid = 0x4;
    static constexpr uint32_t OneSidedValid = 0x8;
    static constexpr uint32_t ProfileTypeValid = 0x20;
    static constexpr uint32_t ProfileScaleValid = 0x40;
    static constexpr uint32_t ThicknessValid = 0x80;
    static constexpr uint32_t KerningValid = 0x2000;
    static constexpr uint32_t TrackingValid = 0x4000;
    static constexpr uint32_t BaselineShiftValid = 0x8000;
    static constexpr uint32_t FontStyleValid = 0x40000;
    static constexpr uint32_t FontScriptValid = 0x80000;
    static constexpr uint32_t LeadingValid = 0x100000;
    static constexpr uint32_t OutlinePrecisionValid = 0x200000;
    static constexpr uint32_t VrmlTextFlagValid = 0x400000;
    static constexpr uint32_t HScaleValid = 0x800000;
    static constexpr uint32_t VScaleValid = 0x1000000;
    static constexpr uint32_t AutoLeadingValid = 0x2000000;
    static constexpr uint32_t AutoKerningValid = 0x4000000;
    static constexpr uint32_t AllValid = 0x7FCE0EF;

    explicit KxTypeFormat(unsigned long valid = AllValid);
    KxTypeFormat(const KxTypeFormat& other);
    KxTypeFormat& operator=(const KxTypeFormat& other);
    ~KxTypeFormat();

    unsigned long getValid() const;
    const unsigned long& getCharacter() const;
    const QbString& getFont() const;
    const QbString& getFontStyle() const;
    const QbString& getFontScript() const;
    float getFontSize() const;
    bool getOneSided() const;
    KxProfileType getProfileType() const;
    float getProfileScale() const;
    float getThickness() const;
    float getTracking() const;
    float getBaselineShift() const;
    const SbVec2f& getScale() const;
    long getOutlinePrecision() const;
    bool getVrmlTextFlag() const;
    const KxOutlineInfo& getOutlineInfo() const;
    const KxProfileInfo& getProfileInfo() const;
    float getCharacterWidth() const;
    float getCharacterHeight() const;
    float getEmConversion() const;
    bool usingAutoKerning() const;
    bool usingAutoLeading() const;
    float getAutoLeading() const;
    float getAutoKerning(unsigned long& prev) const;
    // Pair kerning with automatic kerning, else the manual value.
    float getKerning(unsigned long prev) const;
    // Automatic leading times the font size, else the manual value.
    float getLeading() const;
    // Whether this handle shares its representation with another.
    bool isShared() const;

    void setCharacter(const unsigned long& character);
    void setFont(const QbString& font);
    void setFontStyle(const QbString& style);
    void setFontScript(const QbString& script);
    void setOutlinePrecision(long precision);
    void setFontAttribs(const QbString& font, const QbString& style, const QbString& script,
                        long precision);
    void setFontAttribs(const QbString& font, const QbString& style, const QbString& script);
    void setFontSize(float size);
    void setProfileScale(float scale);
    void setThickness(float thickness);
    void setTracking(float tracking);
    void setBaselineShift(float shift);
    void setOneSided(bool oneSided);
    void setVrmlTextFlag(bool flag);
    void setScale(const SbVec2f& scale);
    void setProfileType(KxProfileType type);
    // Storing a kerning or leading also switches its automatic mode off.
    void setKerning(float kerning);
    void setLeading(float leading);
    void useAutoKerning(bool on);
    void useAutoLeading(bool on);
    void setValid(unsigned long valid);

    // The attributes of `mask` on which both formats agree.
    unsigned long compare(const KxTypeFormat& other, unsigned long mask) const;
    bool operator==(const KxTypeFormat& other) const;
    bool operator!=(const KxTypeFormat& other) const { return !(*this == other); }

    // The record, version 9, ending in a line feed.
    QbString write() const;
    // Parses a record from the front of `text` and removes it.
    void read(QbString& text);

private:
    class KxTypeFormatRep;
    void makeUnique();
    void release();

    KxTypeFormatRep* rep;
};
