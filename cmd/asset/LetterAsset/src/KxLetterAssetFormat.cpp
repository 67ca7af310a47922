// Formatting the characters of a text asset: a partial format goes into the
// insertion format and from there to the selected characters; a few
// attributes always go to every character.
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxTypeCharAsset.h>

#include <algorithm>

#include "KxTypeCmdLookup.h"

namespace {

// Takes the attributes valid in `from` into `into`, in a fixed order.
void mergeFormat(KxTypeFormat& into, const KxTypeFormat& from) {
    const unsigned long m = from.getValid();
    if ((m & KxTypeFormat::FontSizeValid) != 0) into.setFontSize(from.getFontSize());
    if ((m & KxTypeFormat::CharacterValid) != 0) into.setCharacter(from.getCharacter());
    if ((m & KxTypeFormat::ProfileTypeValid) != 0) into.setProfileType(from.getProfileType());
    if ((m & KxTypeFormat::FontValid) != 0) into.setFont(from.getFont());
    if ((m & KxTypeFormat::FontStyleValid) != 0) into.setFontStyle(from.getFontStyle());
    if ((m & KxTypeFormat::FontScriptValid) != 0) into.setFontScript(from.getFontScript());
    if ((m & KxTypeFormat::OneSidedValid) != 0) into.setOneSided(from.getOneSided());
    if ((m & KxTypeFormat::ThicknessValid) != 0) into.setThickness(from.getThickness());
    if ((m & KxTypeFormat::ProfileScaleValid) != 0) into.setProfileScale(from.getProfileScale());
    if ((m & KxTypeFormat::KerningValid) != 0) {
        if (from.usingAutoKerning())
            into.useAutoKerning(true);
        else
            into.setKerning(from.getKerning(0));
    }
    if ((m & KxTypeFormat::LeadingValid) != 0) {
        if (from.usingAutoLeading())
            into.useAutoLeading(true);
        else
            into.setLeading(from.getLeading());
    }
    if ((m & KxTypeFormat::TrackingValid) != 0) into.setTracking(from.getTracking());
    if ((m & KxTypeFormat::BaselineShiftValid) != 0) into.setBaselineShift(from.getBaselineShift());
    if ((m & KxTypeFormat::HScaleValid) != 0)
        into.setScale(SbVec2f(from.getScale()[0], into.getScale()[1]));
    if ((m & KxTypeFormat::VScaleValid) != 0)
        into.setScale(SbVec2f(into.getScale()[0], from.getScale()[1]));
    if ((m & KxTypeFormat::OutlinePrecisionValid) != 0)
        into.setOutlinePrecision(from.getOutlinePrecision());
    if ((m & KxTypeFormat::VrmlTextFlagValid) != 0) into.setVrmlTextFlag(from.getVrmlTextFlag());
}

}  // namespace

void KxLetterAsset::setFormat(const KxTypeFormat& format) {
    unsigned long mask = format.getValid();
    mergeFormat(insertionFormat, format);
    prototypeApplied = selection.getStart() != selection.getEnd();

    // The selected characters take the selection attributes; a caret passes
    // on only the kerning, to the character after it (the right-hand one of
    // the pair, which stores it).
    const long n = getNumChars();
    long s = std::clamp(selection.getStart(), 0L, n);
    long e = std::clamp(selection.getEnd(), 0L, n);
    unsigned long selectionMask = mask & ~kxtype::commonAttributes;
    if (s == e) {
        selectionMask &= KxTypeFormat::KerningValid;
        e = e < n ? s + 1 : e;
    }
    if (n > 0 && selectionMask != 0 && s < e) {
        KxTypeFormat f(insertionFormat);
        f.setValid(selectionMask);
        for (long i = s; i < e; ++i)
            if (KxTypeCharAsset* glyph = getChar(i)) glyph->setFormat(f, false);
        markCharactersChanged();
    }

    // Outline precision and the VRML97 text flag hold for the whole text.
    mask &= kxtype::commonAttributes;
    if (mask != 0) {
        KxTypeFormat f(insertionFormat);
        f.setValid(mask);
        for (long i = 0; i < n; ++i)
            if (KxTypeCharAsset* glyph = getChar(i)) glyph->setFormat(f, false);
        setPlanarFeedback(insertionFormat.getThickness() == 0);
        translationsDirty = true;
        boxesDirty = true;
    }
    refreshGeneralPages();
}

const KxTypeFormat& KxLetterAsset::getFormat(long index) {
    const long n = getNumChars();
    if (index == -2) {
        if (n > 0 && prototypeApplied) {
            // One shared object, so that the pages can keep reading it.
            static KxTypeFormat shown(KxTypeFormat::AllValid);
            shown = getCommonFormat(selection);
            return shown;
        }
        return insertionFormat;
    }
    if (index < 0 || n == 0) return insertionFormat;
    const KxTypeCharAsset* glyph = getChar(std::min(index, n - 1));
    return glyph != nullptr ? glyph->getFormat() : insertionFormat;
}

KxTypeFormat KxLetterAsset::getCommonFormat(const KxTypeSelection& range) {
    KxTypeFormat result(KxTypeFormat::NoneValid);
    const long n = getNumChars();
    if (n == 0) return result;
    long s = range.getStart();
    // A caret reports the character before it.
    if (s == range.getEnd() && s > 0) --s;
    s = std::clamp(s, 0L, n - 1);
    const long e = std::clamp(range.getEnd(), 0L, n);
    result = getFormat(s);
    unsigned long m = result.getValid();
    for (long k = s + 1; k < e; ++k) m &= result.compare(getFormat(k), m);
    result.setValid(m);
    return result;
}
