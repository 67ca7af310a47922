#pragma once
// The VRML97 FontStyle: its fields, and what Text needs of them once the node
// starts: the system font name made from the first family and the style
// ("Arial Bold Italic" for SANS BOLDITALIC) and copies of the layout values.
// All its fields are fixed at load.

#include <playercore/YpNode.h>

#include <playerbase/YpString.h>

class YpMFString;
class YpNodeClass;

class YpFontStyle : public YpNode {
public:
    enum {
        kFamily,
        kHorizontal,
        kJustify,
        kLanguage,
        kLeftToRight,
        kSize,
        kSpacing,
        kStyle,
        kTopToBottom,
    };
    enum Style { kPlain, kBold, kItalic, kBoldItalic, kOtherStyle };
    enum Family { kSerif, kSans, kTypewriter, kOtherFamily };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpFontStyle(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;

    // The font name of Text without a FontStyle.
    static const YpString& getDefaultFontName();

    const YpString& getFontName() const { return fontName_; }
    Style getStyleCode() const { return styleCode_; }
    Family getFamilyCode() const { return familyCode_; }
    int getFamilyCount() const { return familyCount_; }
    const YpString& getLanguage() const { return language_; }
    const YpString& getStyle() const { return style_; }
    const YpMFString* getJustify() const { return justify_; }
    float getSize() const { return size_; }
    float getSpacing() const { return spacing_; }
    bool isHorizontal() const { return horizontal_; }
    bool isLeftToRight() const { return leftToRight_; }
    bool isTopToBottom() const { return topToBottom_; }

private:
    Style styleCode_ = kPlain;
    Family familyCode_ = kSerif;
    int familyCount_ = 0;
    YpString fontName_;
    bool familiesUsed_ = false;
    YpString language_;
    YpString style_;
    const YpMFString* justify_ = nullptr;
    float size_ = 1;
    float spacing_ = 1;
    bool horizontal_ = true;
    bool leftToRight_ = true;
    bool topToBottom_ = true;
};

extern "C" YpNode* createYpFontStyle(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);
