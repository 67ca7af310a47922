#pragma once
// A font chosen by family (serif, sans serif, typewriter) and style (bold,
// italic) instead of by name; the text nodes after it use the matching
// Windows face name.

#include <scenecore/SbString.h>
#include <scenecore/SoFont.h>
#include <scenecore/SoSFBitMask.h>
#include <scenecore/SoSFEnum.h>

class SoFontStyle : public SoFont {
    SO_NODE_HEADER(SoFontStyle)

public:
    enum Family { SERIF = 0, SANS = 1, TYPEWRITER = 2 };
    enum Style { NONE = 0, BOLD = 0x1, ITALIC = 0x2 };

    static void initClass();
    SoFontStyle();

    SoSFEnum family;
    SoSFBitMask style;

    // The face name for the family and style in force; an ignored field
    // counts as its default, a value outside the table as 0.
    SbString getFontName() const;

    void doAction(SoAction* action) override;

protected:
    ~SoFontStyle() override;

private:
    static const char* const fontList[3][4];
};
