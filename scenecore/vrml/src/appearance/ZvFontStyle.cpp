/*
 * Holds the text style fields and turns them into values that text layout can use. getFontNames
 * maps families and style to face names in order of preference, getDirections gives the major and
 * minor layout directions, and getAlignments gives the justification along each. isValid reports
 * bad strings, but the conversions do not depend on it: an unknown style adds no suffix and an
 * unknown justification keeps the default.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvFontStyle.h>

SO_NODE_SOURCE(ZvFontStyle, ZvNode);

void ZvFontStyle::initClass() { SO_NODE_INIT_CLASS(ZvFontStyle, ZvNode, "FontStyle"); }

ZvFontStyle::ZvFontStyle() {
    SO_NODE_CONSTRUCTOR(ZvFontStyle);
    SO_NODE_ADD_FIELD(size, (1.0f));
    SO_NODE_ADD_FIELD(spacing, (1.0f));
    SO_NODE_ADD_FIELD(family, ("SERIF"));
    SO_NODE_ADD_FIELD(style, ("PLAIN"));
    SO_NODE_ADD_FIELD(horizontal, (TRUE));
    SO_NODE_ADD_FIELD(leftToRight, (TRUE));
    SO_NODE_ADD_FIELD(topToBottom, (TRUE));
    SO_NODE_ADD_FIELD(justify, ("BEGIN"));
    SO_NODE_ADD_FIELD(language, (""));
}

ZvFontStyle::~ZvFontStyle() = default;

ZvNode::FieldAccess ZvFontStyle::getFieldAccess(const SoField* field) const {
    if (field == &size || field == &spacing || field == &family || field == &style ||
        field == &horizontal || field == &leftToRight || field == &topToBottom ||
        field == &justify || field == &language)
        return FIELD;
    return ZvNode::getFieldAccess(field);
}

namespace {

bool isFontStyleName(const SbString& s) {
    return s == "PLAIN" || s == "BOLD" || s == "ITALIC" || s == "BOLDITALIC";
}

bool isJustifyName(const SbString& s) {
    return s == "BEGIN" || s == "FIRST" || s == "MIDDLE" || s == "END";
}

const char* styleSuffix(const SbString& s) {
    if (s == "BOLD") return " Bold";
    if (s == "ITALIC") return " Italic";
    if (s == "BOLDITALIC") return " Bold Italic";
    return "";
}

// FIRST, the empty string and unknown text all return `start`, so the caller's default decides
// what they mean for its axis.
ZvFontStyle::Alignment alignmentOf(const SbString& s, ZvFontStyle::Alignment start) {
    if (s == "BEGIN") return ZvFontStyle::BEGIN;
    if (s == "MIDDLE") return ZvFontStyle::MIDDLE;
    if (s == "END") return ZvFontStyle::END;
    return start;
}

}  // namespace

SbBool ZvFontStyle::isValid(SoNodeList& badNodes, SbStringList& messages) {
    SbBool ok = TRUE;
    // Adds one node entry per message, so the two lists grow in step even when this node has
    // several faults.
    auto fail = [&](const SbString& message) {
        badNodes.append(this);
        messages.append(new SbString(message));
        ok = FALSE;
    };
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(size.getValue() > 0.0f)) fail("size is not positive");
    const SbString& s = style.getValue();
    if (s.getLength() > 0 && !isFontStyleName(s)) {
        SbString message("invalid font style string: ");
        message += s;
        fail(message);
    }
    for (int i = 0; i < justify.getNum(); ++i) {
        const SbString& entry = justify[i];
        if (entry.getLength() > 0 && !isJustifyName(entry)) {
            SbString message("invalid justification string: ");
            message += entry;
            fail(message);
        }
    }
    // Called even after a failure, so the base class can add its own messages.
    if (!ZvNode::isValid(badNodes, messages)) ok = FALSE;
    return ok;
}

int ZvFontStyle::getFontNames(SbStringList& names) const {
    // One suffix serves every listed family: SANS and Foo with style BOLD give "Arial Bold" and
    // "Foo Bold", and the count is 2.
    const char* suffix = styleSuffix(style.getValue());
    bool anyGeneric = false;
    int count = 0;
    for (int i = 0; i < family.getNum(); ++i) {
        const SbString& entry = family[i];
        SbString name;
        // An empty entry is treated as SERIF.
        if (entry.getLength() == 0 || entry == "SERIF") {
            name = "Times New Roman";
            anyGeneric = true;
        } else if (entry == "SANS") {
            name = "Arial";
            anyGeneric = true;
        } else if (entry == "TYPEWRITER") {
            name = "Courier New";
            anyGeneric = true;
        } else {
            name = entry;
        }
        name += suffix;
        names.append(new SbString(name));
        ++count;
    }
    // A family made only of face names still finds a font.
    if (!anyGeneric) {
        names.append(new SbString("Times New Roman"));
        ++count;
    }
    return count;
}

void ZvFontStyle::getDirections(Direction& major, Direction& minor) const {
    const Direction across = leftToRight.getValue() ? LEFT_TO_RIGHT : RIGHT_TO_LEFT;
    const Direction down = topToBottom.getValue() ? TOP_TO_BOTTOM : BOTTOM_TO_TOP;
    // Horizontal text runs across and stacks its lines down or up; vertical text swaps the two.
    // With horizontal FALSE and the other flags TRUE, major is TOP_TO_BOTTOM and minor is
    // LEFT_TO_RIGHT.
    if (horizontal.getValue()) {
        major = across;
        minor = down;
    } else {
        major = down;
        minor = across;
    }
}

void ZvFontStyle::getAlignments(Alignment& major, Alignment& minor) const {
    // The defaults differ per axis and stand when justify has too few entries: a lone "END" gives
    // END and FIRST, while "FIRST", "END" gives BEGIN and END.
    major = BEGIN;
    minor = FIRST;
    if (justify.getNum() > 0) major = alignmentOf(justify[0], major);
    if (justify.getNum() > 1) minor = alignmentOf(justify[1], minor);
}
