// Editing a 3D text where it stands: the selection, the caret keys, points
// to caret positions, words, and the replacement of a range of characters
// with the mementos that undo it.

#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxTypeCharAsset.h>
#include <LetterAsset/KxTypeReplaceRangeCmd.h>
#include <assetkit/KxAppearance.h>
#include <framework/KxFeedback.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxFileMgr.h>
#include <platformui/Types.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// The new range is compared as given, but stored only after makeValid() has fitted it to the
// current number of characters. The feedback is redrawn inside the update bracket.
void KxLetterAsset::setSelection(const KxTypeSelection& range) {
    // Set even when the range is unchanged: from here on getFormat(-2) reports the common format
    // of the selection instead of the insertion format, as long as there are characters.
    prototypeApplied = true;
    if (range == selection) return;
    beginUpdate();
    selection = range;
    selection.makeValid(getNumChars());
    updateFeedback();
    // With no insertion appearance set, appearanceAt() goes back to reading the character beside
    // the caret.
    setInsertionAppearance(nullptr);
    endUpdate();
}

// Selects the whole text rather than emptying the selection. The anchor sits at the start, so a
// following Shift+arrow moves the end.
void KxLetterAsset::deselectAllParts() {
    setSelection(KxTypeSelection(0, getNumChars(), AnchorStart));
    setPlanarFeedback(insertionFormat.getThickness() == 0);
}

void KxLetterAsset::showPartsFeedback(bool show) {
    // Asking for the current state again only refreshes a visible feedback.
    if (show == feedbackShown) {
        if (show) updateFeedback();
        return;
    }
    ZvTransform* scaleXf = getScaleTransform();
    // The feedback node is attached on first show; the findChild() test keeps it from being added
    // twice. Hiding only disables it, so it stays in the scene.
    if (show && feedback != nullptr && scaleXf != nullptr && scaleXf->findChild(feedback) < 0)
        scaleXf->addChild(feedback);
    setPlanarFeedback(insertionFormat.getThickness() == 0);
    if (feedback != nullptr) feedback->enable(show);
    updateFeedback();
    feedbackShown = show;
}

// ---- keys -----------------------------------------------------------------

bool KxLetterAsset::handleKeyEvent(const plat::ui::KeyEvent& event) {
    using plat::ui::Key;
    using plat::ui::KeyEvent;
    const long n = getNumChars();
    const long s = selection.getStart(), e = selection.getEnd();
    if (event.kind == KeyEvent::Char) {
        // Control characters other than the carriage return are not text.
        const uint32_t c = event.ch;
        if ((c < 32 && c != kCarriageReturn) || c == 127 || c > 0x10FFFF) return false;
        // A caret gives an empty range, so the character is inserted; otherwise it takes the place
        // of the selected ones.
        issueReplacement(KxTypeSelection(s, e), letterText(c));
        return true;
    }
    if (event.kind != KeyEvent::Down) return false;
    const bool shift = event.mods.shift;
    switch (event.key) {
        case Key::Back:
            // A caret widens to the character before it: caret 3 gives 2 to 3. At the start the
            // range stays empty, and replaceRange() answers null for an empty range with empty
            // text.
            issueReplacement(KxTypeSelection(s == e && s > 0 ? s - 1 : s, e), QbString());
            return true;
        case Key::Delete:
            issueReplacement(KxTypeSelection(s, s == e && e < n ? e + 1 : e), QbString());
            return true;
        case Key::Left:
            if (shift) {
                KxTypeSelection moved = selection;
                // Shift moves the edge opposite the anchor: the end for AnchorStart, otherwise the
                // start. At the border of the text the selection is set again unchanged.
                if (selection.getAnchor() == AnchorStart ? e > 0 : s > 0) {
                    if (selection.getAnchor() == AnchorStart)
                        moved.setEnd(e - 1, n);
                    else
                        moved.setStart(s - 1, n);
                }
                setSelection(moved);
            } else {
                // Without Shift a range collapses to its left edge and only a caret steps: 2 to 5
                // gives 2, caret 3 gives 2.
                const long caret = s > 0 ? (s == e ? s - 1 : s) : 0;
                setSelection(KxTypeSelection(caret, caret));
            }
            return true;
        case Key::Right:
            if (shift) {
                KxTypeSelection moved = selection;
                if (selection.getAnchor() == AnchorStart ? e < n : s < n) {
                    if (selection.getAnchor() == AnchorStart)
                        moved.setEnd(e + 1, n);
                    else
                        moved.setStart(s + 1, n);
                }
                setSelection(moved);
            } else {
                const long caret = e < n ? (s == e ? e + 1 : e) : n;
                setSelection(KxTypeSelection(caret, caret));
            }
            return true;
        // Home and End go to the ends of the whole text, not of the line, and take no notice of
        // Shift.
        case Key::Home: setSelection(KxTypeSelection(0, 0)); return true;
        case Key::End: setSelection(KxTypeSelection(n, n)); return true;
        default: return false;
    }
}

// ---- points and words -----------------------------------------------------

long KxLetterAsset::getCharFromPoint(const SbVec3f& p) {
    const long count = static_cast<long>(getNumLines());
    if (count == 0) return 0;
    std::vector<float> centre(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i)
        centre[static_cast<size_t>(i)] = getLineBoundingBox(i).getCenter()[1];
    // Kept for points below the last centre, and for one exactly on it, which the loop below
    // doesn't match.
    long line = count - 1;
    if (p[1] > centre[0]) {
        line = 0;
    } else if (p[1] >= centre[static_cast<size_t>(count - 1)]) {
        for (long i = 0; i < count; ++i) {
            const float here = centre[static_cast<size_t>(i)];
            const float next = i + 1 < count ? centre[static_cast<size_t>(i + 1)] : here;
            if (here + (next - here) / 2 < p[1]) {
                line = i;
                break;
            }
        }
    }
    const KxTypeSelection range = lines[static_cast<size_t>(line)];
    const long s = range.getStart(), e = range.getEnd();
    auto xOf = [this](long k) {
        const KxTypeCharAsset* glyph = getChar(k);
        const ZvTransform* xf = glyph != nullptr ? glyph->getTransform() : nullptr;
        return xf != nullptr ? xf->translation.getValue()[0] : 0.0f;
    };
    const KxTypeCharAsset* last = getChar(e - 1);
    const float r = xOf(e - 1) + (last != nullptr ? last->getCharacterWidth() : 0.0f);
    if (p[0] < xOf(s)) return s;
    // Right of a line that ends in a carriage return, the caret stays before the return; after it,
    // it would belong to the next line.
    if (p[0] > r) return e > 0 && codeAt(e - 1) == kCarriageReturn ? e - 1 : e;
    for (long k = s; k < e; ++k) {
        const float x = xOf(k);
        const float next = k == e - 1 ? r : xOf(k + 1);
        // The left half of a character gives the caret before it, the right half the one after.
        // With glyphs at 0 and 10 and the right edge at 20, x = 4 gives the first position, 6 the
        // second and 16 the line's end.
        if (x + (next - x) / 2 > p[0]) return k;
    }
    return e;
}

KxTypeSelection KxLetterAsset::getSelectionFromPoint(const SbVec3f& from, const SbVec3f& to) {
    return KxTypeSelection(getCharFromPoint(from), getCharFromPoint(to), AnchorStart);
}

namespace {
// The scan both word queries share: stops once `wanted` words were counted
// (never for 0) and answers the range of its last step.
template <class Code>
KxTypeSelection letterWordScan(long n, Code code, unsigned long wanted, unsigned long& counted) {
    // Spaces, tabs and carriage returns all separate words, as does every other code up to 32.
    auto separator = [&](long i) { return code(i) <= 32; };
    KxTypeSelection last;
    counted = 0;
    long i = 0;
    while (i < n) {
        while (i < n && separator(i)) ++i;
        const long s = i;
        while (i < n && !separator(i)) ++i;
        last = KxTypeSelection(s, i, AnchorStart);
        // An empty step, as after trailing separators, isn't counted. In "ab  cd" the steps are 0
        // to 2 and 4 to 6. The count is at least 1 when compared, so a wanted 0 never matches.
        if (i > s && ++counted == wanted) return last;
        ++i;
    }
    return last;
}
}  // namespace

unsigned long KxLetterAsset::getNumWords() {
    unsigned long counted = 0;
    letterWordScan(
        getNumChars(), [this](long i) { return codeAt(i); }, 0, counted);
    return counted;
}

// The index counts from 0, hence the 1 added for the scan. Past the last word the result is the
// scan's last step, which may be empty.
KxTypeSelection KxLetterAsset::getWordSelection(long n) {
    unsigned long counted = 0;
    return letterWordScan(
        getNumChars(), [this](long i) { return codeAt(i); }, static_cast<unsigned long>(n) + 1,
        counted);
}

// ---- replacing characters -------------------------------------------------

namespace {
// The character codes of a text: surrogate pairs make one character.
std::vector<unsigned long> letterCodes(const QbString& text) {
    std::vector<unsigned long> codes;
    const uint32_t length = text.getLength();
    for (uint32_t i = 0; i < length; ++i) {
        const uint32_t unit = text[i];
        // Half a pair without its partner passes through as a code of its own.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codes.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            codes.push_back(unit);
        }
    }
    return codes;
}

// Null without a meta manager or with another kind of file manager; the two notifications below
// then do nothing.
KxFileMgr* letterFiles(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
}

void letterTellAdded(KxMetaMgr* meta, KxTypeCharAsset* glyph) {
    if (KxFileMgr* files = letterFiles(meta)) files->elementAdded(static_cast<KxElement*>(glyph));
}

void letterTellDeleted(KxMetaMgr* meta, KxTypeCharAsset* glyph) {
    if (KxFileMgr* files = letterFiles(meta)) files->elementDeleted(static_cast<KxElement*>(glyph));
}
}  // namespace

// The inverse of letterCodes(). Expects at most 0x10FFFF, which handleKeyEvent() checks before
// calling.
QbString KxLetterAsset::letterText(uint32_t codePoint) {
    if (codePoint < 0x10000) return QbString(char16_t(codePoint), 1);
    const uint32_t v = codePoint - 0x10000;
    const char16_t pair[2] = {char16_t(0xD800 + (v >> 10)), char16_t(0xDC00 + (v & 0x3FF))};
    return QbString(pair, 2);
}

KxTypeMementoList* KxLetterAsset::replaceRange(const KxTypeSelection& range, const QbString& text) {
    return replaceRange(range.getStart(), range.getEnd(), text);
}

// Returns the mementos that restoreMementos() needs to undo the step, or null if there is nothing
// to remove or insert. The selection is left as it was.
KxTypeMementoList* KxLetterAsset::replaceRange(long start, long end, const QbString& text) {
    const long n = getNumChars();
    // An end of -1 means the end of the text and must be resolved before the clamp, which would
    // turn it into 0.
    if (end == -1 || end > n) end = n;
    // A range from outside is kept inside the text and in order.
    start = std::clamp(start, 0L, n);
    end = std::clamp(end, 0L, n);
    if (end < start) std::swap(start, end);
    const long count = end - start;
    const std::vector<unsigned long> codes = letterCodes(text);
    const long len = static_cast<long>(codes.size());
    if (count == 0 && len == 0) return nullptr;

    KxMetaMgr* meta = getMetaMgr();
    auto* list = new KxTypeMementoList;
    for (long k = 0; k < count; ++k) {
        // Always removes at start, because the following characters move up; start + k is the
        // index the glyph had before.
        auto* glyph = dynamic_cast<KxTypeCharAsset*>(remove(static_cast<unsigned long>(start)));
        if (glyph == nullptr) continue;
        letterTellDeleted(meta, glyph);
        glyph->removeCallbacks();
        // The glyph is kept alive in the list, not deleted, so that undo can put the same object
        // back.
        list->append(glyph, start + k);
    }
    // Records where the new characters will stand, counted in characters rather than UTF-16 units.
    // restoreMementos() removes exactly this range.
    list->setSelection(KxTypeSelection(start, start + len, AnchorStart));
    markCharactersChanged();
    if (len == 0) return list;

    KxTypeFormat format = insertionFormat;
    format.setValid(KxTypeFormat::AllValid);
    // Read after the removal and before the insertion, so it comes from the text that remains. If
    // all of it was replaced, the default appearance applies unless an insertion appearance is
    // set.
    const KxAppearance appearance = appearanceAt(start);
    for (long i = 0; i < len; ++i) {
        auto* glyph = new KxTypeCharAsset(meta);
        format.setCharacter(codes[static_cast<size_t>(i)]);
        glyph->genVrml(format);
        insert(glyph, static_cast<unsigned long>(start + i));
        letterTellAdded(meta, glyph);
        glyph->addCallbacks();
        if (SoField* field = glyph->getPropertyTable().getField(QbString("xforms"));
            field != nullptr && field->isOfType(SoMFNode::getClassTypeId())) {
            auto* xforms = static_cast<SoMFNode*>(field);
            // The field is rebuilt with exactly two entries, the publish transform first and the
            // scale transform second.
            xforms->setNum(0);
            xforms->set1Value(0, glyph->getPublishTransform());
            xforms->set1Value(1, glyph->getScaleTransform());
        }
        KxAppearance(appearance).applyAppearance(meta, glyph, true, false);
    }
    markCharactersChanged();
    updateGradientPositions();
    // The insertion appearance serves one insertion; later characters take theirs from the one
    // before the caret.
    setInsertionAppearance(nullptr);
    return list;
}

KxAppearance KxLetterAsset::appearanceAt(long caret) const {
    KxAppearance appearance;
    if (insertionAppearance != nullptr) return *insertionAppearance;
    const long n = getNumChars();
    if (n == 0) return KxAppearance::mygDefTypeAppearance;
    // The character before the caret, or the first one at the start.
    appearance.setAppearance(get(caret > 0 ? std::min(caret, n) - 1 : 0));
    return appearance;
}

// Undoes replaceRange(): deletes the inserted characters, then puts the removed glyphs back. A
// newStart of -1 means their old place.
void KxLetterAsset::restoreMementos(KxTypeMementoList* list, long newStart) {
    if (list == nullptr) return;
    KxMetaMgr* meta = getMetaMgr();
    const long s = list->getSelection().getStart(), e = list->getSelection().getEnd();
    // Shifts only the reinsertion, not the range removed. With s = 4 and newStart = 1 the offset
    // is -3, so a glyph from index 5 goes to 2.
    const long offset = newStart == -1 ? 0 : newStart - s;
    for (long k = s; k < e; ++k) {
        auto* glyph = dynamic_cast<KxTypeCharAsset*>(remove(static_cast<unsigned long>(s)));
        if (glyph == nullptr) continue;
        letterTellDeleted(meta, glyph);
        glyph->removeCallbacks();
        glyph->destroy();
        delete glyph;
    }
    const long restored = list->getSize();
    // replaceRange() stored the glyphs by rising index, so each one finds those before it already
    // in place.
    for (long i = 0; i < restored; ++i) {
        KxTypeMemento& memento = list->get(i);
        KxTypeCharAsset* glyph = memento.getGlyph();
        if (glyph == nullptr) continue;
        letterTellAdded(meta, glyph);
        glyph->addCallbacks();
        // An index past the end appends.
        const long at = std::max(0L, memento.getIndex() + offset);
        insert(glyph, static_cast<unsigned long>(at));
        // The text holds the glyph again, so the memento has to let go of it before the list is
        // emptied.
        memento.orphan();
    }
    list->removeAll();
    markCharactersChanged();
    setSelection(KxTypeSelection(s + offset, s + offset + restored, AnchorStart));
}

// Changes nothing directly: the edit is packed into a command and handed to the command manager.
void KxLetterAsset::issueReplacement(const KxTypeSelection& range, const QbString& text) {
    // An undoable step of the text's document.
    auto* cmd = new KxTypeReplaceRangeCmd(QbString(), nullptr);
    cmd->setAsset(*this);
    cmd->setReplacement(KxTypeSelection(range.getStart(), range.getEnd(), AnchorStart), text);
    KxCmdMgr::executeFor(getMetaMgr(), cmd);
}
