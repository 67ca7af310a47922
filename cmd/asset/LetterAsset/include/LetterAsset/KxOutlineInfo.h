#pragma once
// A counted handle on the flat geometry of one character in one font: its
// points, contours and front-face triangles in a TypeOutline PROTO instance,
// and its metrics. Every handle with the same character, font, style, script
// and precision shares one outline. The class also keeps the catalogue of
// installed TrueType faces and chooses the face an outline is cut from.
// Used by the text formats and the character assets.

#include <LetterAsset/KxFontInfo.h>
#include <basics/QbString.h>
#include <platformfonts/FontCatalog.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class SoMFInt32;
class SoMFVec3f;
class ZvProtoDef;
class ZvProtoUse;

class KxOutlineInfo {
public:
    class KxOutlineInfoRep;
    using FontList = std::vector<KxFontInfo*>;
    // Face name -> the face's variants in the order they were listed.
    using FontDictionary = std::map<std::string, FontList*>;
    // Where the catalogue comes from; tests put a fixed list in.
    using FaceSource = std::function<std::vector<plat::InstalledFace>()>;

    explicit KxOutlineInfo(const unsigned long& character = 0, const QbString& font = QbString(),
                           const QbString& style = QbString(), const QbString& script = QbString(),
                           long outlinePrecision = 90);
    KxOutlineInfo(const KxOutlineInfo& other);
    KxOutlineInfo& operator=(const KxOutlineInfo& other);
    virtual ~KxOutlineInfo();

    // Whether both share one outline.
    bool operator==(const KxOutlineInfo& other) const { return rep == other.rep; }
    bool operator!=(const KxOutlineInfo& other) const { return rep != other.rep; }

    void setCharacter(const unsigned long& character);
    void setFont(const QbString& font);
    void setFontStyle(const QbString& style);
    void setFontScript(const QbString& script);
    void setOutlinePrecision(long precision);
    void setFontAttribs(const QbString& font, const QbString& style, const QbString& script,
                        long precision);
    void setFontAttribs(const QbString& font, const QbString& style, const QbString& script);

    const unsigned long& getCharacter() const;
    const QbString& getFont() const;
    const QbString& getFontStyle() const;
    const QbString& getFontScript() const;
    long getOutlinePrecision() const;

    // Metrics in outline units (em height 0.9).
    float getCharacterWidth() const;
    float getCharacterHeight() const;
    float getAutoLeading() const;
    // Pair kerning of `previous` followed by this character.
    float getCharacterKerning(const unsigned long& previous) const;
    int getCharSet() const;

    const ZvProtoUse* getProtoUse() const;
    const SoMFVec3f* getCoordField() const;
    const SoMFInt32* getCoordIndexField() const;
    const SoMFInt32* getEdgeCoordIndexField() const;
    // The number of handles on this outline.
    unsigned long getRefCount() const;

    // The outline record, version 2.
    QbString write() const;
    // Parses an outline record from the front of `text` and removes it.
    void read(QbString& text);

    // The catalogue, filled from the installed faces when it is empty.
    static const FontDictionary& getFontDictionary();
    // Every variant that matches; an empty argument matches anything.
    static FontList findFont(const QbString& font, const QbString& style, const QbString& script);
    // The variant an outline uses, through the fallback chain; null when no
    // TrueType face is installed at all.
    static const KxFontInfo* findBestFont(const QbString& font, const QbString& style,
                                          const QbString& script);
    // Replaces the catalogue's source (null: the installed faces) and
    // empties the catalogue and the outline cache's PROTO definition.
    static void setFaceSource(FaceSource source);
    // Whether an outline of these five values is in the cache.
    static bool isCached(unsigned long character, const QbString& font, const QbString& style,
                         const QbString& script, long precision);
    // Drops the loaded TypeOutline definition (library unload, tests).
    static void releaseProtoDef();

private:
    static KxOutlineInfoRep* findOutline(unsigned long character, const QbString& font,
                                         const QbString& style, const QbString& script,
                                         long precision);
    static void enumerateFonts(FontDictionary& dict);
    void replaceRep(KxOutlineInfoRep* next);

    KxOutlineInfoRep* rep;
};

class KxOutlineInfo::KxOutlineInfoRep {
public:
    KxOutlineInfoRep(unsigned long character, const QbString& font, const QbString& style,
                     const QbString& script, long precision);
    ~KxOutlineInfoRep();
    KxOutlineInfoRep(const KxOutlineInfoRep&) = delete;
    KxOutlineInfoRep& operator=(const KxOutlineInfoRep&) = delete;

    void unref();
    static QbString createUniqueID(unsigned long character, const QbString& font,
                                   const QbString& style, const QbString& script, long precision);
    float getCharacterKerning(unsigned long previous) const;
    QbString write() const;

    QbString font;
    QbString fontStyle;
    QbString fontScript;
    unsigned long character;
    float characterWidth = 0;
    float characterHeight = 0;
    float autoLeading = 1.0f;
    long outlinePrecision;
    KxLogFont logFont;
    unsigned long refCount = 1;
    ZvProtoUse* protoUse = nullptr;
    SoMFVec3f* coordField = nullptr;
    SoMFInt32* coordIndexField = nullptr;
    SoMFInt32* edgeCoordIndexField = nullptr;

    static ZvProtoDef* mygProtoDef;
    static const char* const mygImplFile;
    static const char* const mygProtoName;

private:
    void createOutlineProto();
    void stringToContours(unsigned long code);
};
