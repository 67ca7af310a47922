/*
 * Chooses a font name from a family and a style, then stores it in the state by the same override
 * rule as its base class. doAction builds the name through getFontName and leaves the size to the
 * inherited setSize.
 */
#include <scenecore/SoAction.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontStyle.h>

SO_NODE_SOURCE(SoFontStyle, SoFont)

const char* const SoFontStyle::fontList[3][4] = {
    {"Times New Roman", "Times New Roman Bold", "Times New Roman Italic",
     "Times New Roman Bold Italic"},
    {"Arial", "Arial Bold", "Arial Italic", "Arial Bold Italic"},
    {"Courier New", "Courier New Bold", "Courier New Italic", "Courier New Bold Italic"},
};

void SoFontStyle::initClass() { SO_NODE_INIT_CLASS(SoFontStyle, SoFont, "FontStyle"); }

SoFontStyle::SoFontStyle() {
    SO_NODE_CONSTRUCTOR(SoFontStyle);
    SO_NODE_ADD_FIELD(family, (SERIF));
    SO_NODE_ADD_FIELD(style, (NONE));
    SO_NODE_DEFINE_ENUM_VALUE(Family, SERIF);
    SO_NODE_DEFINE_ENUM_VALUE(Family, SANS);
    SO_NODE_DEFINE_ENUM_VALUE(Family, TYPEWRITER);
    SO_NODE_DEFINE_ENUM_VALUE(Style, NONE);
    SO_NODE_DEFINE_ENUM_VALUE(Style, BOLD);
    SO_NODE_DEFINE_ENUM_VALUE(Style, ITALIC);
    SO_NODE_SET_SF_ENUM_TYPE(family, Family);
    SO_NODE_SET_SF_ENUM_TYPE(style, Style);
    SO_NODE_IS_BUILT_IN();
}

SoFontStyle::~SoFontStyle() = default;

// Looks the name up by family row and style column: SANS with BOLD | ITALIC gives Arial Bold
// Italic. An ignored field counts as SERIF or NONE.
SbString SoFontStyle::getFontName() const {
    int f = family.isIgnored() ? SERIF : family.getValue();
    int s = style.isIgnored() ? NONE : style.getValue();
    // Values out of range fall back to the first row or column, which keeps the index inside the 3
    // by 4 table.
    if (f < SERIF || f > TYPEWRITER) f = SERIF;
    if (s < NONE || s > (BOLD | ITALIC)) s = NONE;
    return SbString(fontList[f][s]);
}

void SoFontStyle::doAction(SoAction* action) {
    SoState* state = action->getState();
    // The family and style choose the name; the inherited name field plays no part.
    if ((!family.isIgnored() || !style.isIgnored()) && takeNameOverride(state))
        SoFontNameElement::set(state, this, SbName(getFontName().getString()));
    setSize(state);
}
