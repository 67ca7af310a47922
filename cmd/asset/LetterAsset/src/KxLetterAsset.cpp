/*
 * Lays out a 3D text held as a group of character assets: it finds the lines, places and measures
 * the characters, and reads and writes the text's record. Changes to the characters or the
 * alignment raise dirty flags; the string and the lines are rebuilt when next asked for, while
 * positions wait for updateTranslations, which the close of the outermost beginUpdate/endUpdate
 * pair runs. That layout goes from lines to widths to character translations, then measures boxes
 * from the new translations, and from the boxes sets gradients and the texture centre. The
 * insertion format comes from the stored defaults for a new text and from the record for a read
 * one.
 */
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxTypeCharAsset.h>
#include <LetterAsset/KxTypeFeedback.h>
#include <assetkit/KxAppearance.h>
#include <assetkit/KxAssetFrame.h>
#include <framework/KxApp.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxFeedback.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <framework/KxPropertiesMgrServices.h>
#include <managers/KxAppDefaultMgr.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoType.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
constexpr unsigned int kLetterDefaultNameString = 8;

QbString letterProp(const char* name) { return QbString(name); }

// The defaults of the active document, else of the asset's own, else the
// process-wide store.
KxAppDefaultMgr* letterDefaults(KxMetaMgr* own) {
    KxApp* app = KxApp::getApp();
    KxMetaMgr* active = app != nullptr ? app->getActiveMetaMgr() : nullptr;
    for (KxMetaMgr* meta : {active, own}) {
        if (meta == nullptr) continue;
        // A manager of another type is passed over like a missing one, so the search goes on. The
        // final fallback is handed out unchecked, hence the null test in genVrml.
        if (auto* d = dynamic_cast<KxAppDefaultMgr*>(meta->getAppDefaultMgr())) return d;
    }
    return KxAppDefaultMgr::mygBookmarkInstance.get();
}

// A missing transform counts as identity, so charMatrix can multiply both of a character's
// transforms without testing them.
SbMatrix letterTransformMatrix(const ZvTransform* xf) {
    SbMatrix m = SbMatrix::identity();
    if (xf == nullptr) return m;
    m.setTransform(xf->translation.getValue(), xf->rotation.getValue(), xf->scale.getValue(),
                   xf->scaleOrientation.getValue(), xf->center.getValue());
    return m;
}
}  // namespace

KX_ELEMENT_SOURCE(KxLetterAsset, KxGroupAsset, &KxLetterAsset::createInstance);

bool KxLetterAsset::mygBulletsInGunFlag = true;

KxLetterAsset::KxLetterAsset(KxMetaMgr* meta) : KxGroupAsset(meta) {
    setPickableParts(true);
    setPlanarFeedback(true);
    // Nothing else in the program registers the caret's node class.
    KxTypeFeedback::initClass();
    // Allocation may fail without an exception; the text then works without a caret, and each
    // later use of the pointer tests for null. The reference taken here is given back in the
    // destructor.
    feedback = new (std::nothrow) KxTypeFeedback;
    if (feedback != nullptr) {
        feedback->ref();
        feedback->setAsset(this);
        feedback->setMetaMgr(meta);
    }
}

KxLetterAsset::~KxLetterAsset() {
    if (feedback != nullptr) {
        ZvTransform* scaleXf = getScaleTransform();
        // The node is taken out of the scene only if it really hangs under the scale transform,
        // and before this object gives up its own reference.
        if (scaleXf != nullptr && scaleXf->findChild(feedback) >= 0) scaleXf->removeChild(feedback);
        feedback->unref();
        feedback = nullptr;
    }
    delete insertionAppearance;
    releasePages();
}

KxElement* KxLetterAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxLetterAsset(meta);
}

void KxLetterAsset::destroyMe() {
    // Callbacks are removed while the object is still whole, before the base class starts to take
    // it down.
    removeCallbacks();
    KxGroupAsset::destroyMe();
}

QbString KxLetterAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kLetterDefaultNameString);
}

// Gives null for an index outside the text and for a member that is not a character, so callers
// may pass a neighbouring or end index and test only the result.
KxTypeCharAsset* KxLetterAsset::getChar(long index) const {
    if (index < 0 || index >= getSize()) return nullptr;
    return dynamic_cast<KxTypeCharAsset*>(get(index));
}

// Gives 0 where there is no character, so line scans can compare the result without a null test.
unsigned long KxLetterAsset::codeAt(long index) const {
    const KxTypeCharAsset* glyph = getChar(index);
    return glyph != nullptr ? glyph->getFormat().getCharacter() : 0;
}

void KxLetterAsset::markCharactersChanged() {
    // Everything derived from the characters goes stale together: the string, the line ranges, the
    // boxes and the positions. Nothing is recomputed here.
    stringDirty = linesDirty = boxesDirty = translationsDirty = true;
}

// ---- new text -------------------------------------------------------------

void KxLetterAsset::genVrml() {
    KxGroupAsset::genVrml();
    KxAppDefaultMgr* defaults = letterDefaults(getMetaMgr());
    if (defaults != nullptr) {
        const QbString fontKey("Type Font"), styleKey("Type Style"), scriptKey("Type Script");
        insertionFormat.setFontAttribs(defaults->getValue(fontKey), defaults->getValue(styleKey),
                                       defaults->getValue(scriptKey));
        // The outline may have settled on another face: the defaults follow
        // what was really found.
        const KxOutlineInfo& outline = insertionFormat.getOutlineInfo();
        // Each default is written back only if it differs from the face found, so an exact match
        // leaves the store untouched.
        if (outline.getFont() != defaults->getValue(fontKey))
            defaults->setValue(fontKey, outline.getFont());
        if (outline.getFontStyle() != defaults->getValue(styleKey))
            defaults->setValue(styleKey, outline.getFontStyle());
        if (outline.getFontScript() != defaults->getValue(scriptKey))
            defaults->setValue(scriptKey, outline.getFontScript());
        auto real = [&](const char* key) {
            return static_cast<float>(defaults->getFloatValue(QbString(key)));
        };
        auto whole = [&](const char* key) { return defaults->getIntValue(QbString(key)); };
        // The default is kept in hundredths of the format's unit: a stored 150 becomes a font size
        // of 1.5.
        insertionFormat.setFontSize(real("Type Font Size") * 0.01f);
        insertionFormat.setOutlinePrecision(whole("Type Outline Precision"));
        insertionFormat.setProfileType(static_cast<KxProfileType>(whole("Type Profile Type")));
        insertionFormat.setProfileScale(real("Type Profile Scale"));
        insertionFormat.setThickness(real("Type Profile Depth"));
        insertionFormat.setTracking(real("Type Tracking"));
        insertionFormat.useAutoKerning(true);
        insertionFormat.useAutoLeading(true);
        insertionFormat.setBaselineShift(real("Type Baseline Shift"));
        insertionFormat.setVrmlTextFlag(whole("Type Vrml Text") != 0);
        const long align = whole("Type Alignment");
        // A stored number outside the enum's range is ignored and the present alignment stays.
        if (align >= AlignLeft && align <= AlignRight)
            alignment = static_cast<KxTypeAlignment>(align);
    }
    // Flat text, with a thickness of exactly 0, gets planar feedback. This runs after the defaults
    // are applied because the thickness comes from them.
    setPlanarFeedback(insertionFormat.getThickness() == 0);
    // Read texts register theirs when they reconnect.
    addCallbacks();
}

// ---- text and lines -------------------------------------------------------

QbString KxLetterAsset::getString() {
    if (stringDirty) {
        const long n = getNumChars();
        // One code unit per character, so positions match character indices.
        cachedString = QbString(char16_t(' '), static_cast<uint32_t>(n));
        // Overwrites each blank in place. A position without a character gets code 0, so the
        // length still equals the character count.
        for (long i = 0; i < n; ++i) cachedString.set(static_cast<uint32_t>(i), codeAt(i));
        stringDirty = false;
    }
    return cachedString;
}

// Lines are half-open ranges that together cover the text, and a carriage return belongs to the
// line it ends. With A, B, return, C the lines are [0,3) and [3,4).
void KxLetterAsset::updateLines() {
    lines.clear();
    const long n = getNumChars();
    long s = 0;
    for (long i = 1; i <= n; ++i) {
        if (codeAt(i - 1) == kCarriageReturn) {
            lines.emplace_back(s, i, AnchorStart);
            s = i;
        }
    }
    // Adds the last line when no carriage return closes it. Text that ends in a return gets no
    // empty line after it, and empty text has no lines at all.
    if (s != n) lines.emplace_back(s, n, AnchorStart);
    linesDirty = false;
}

unsigned long KxLetterAsset::getNumLines() {
    // The other line methods call this before they index into the line list, which is what keeps
    // that list current for them.
    if (linesDirty) updateLines();
    return static_cast<unsigned long>(lines.size());
}

KxTypeSelection KxLetterAsset::getLineSelection(long line) {
    if (line < 0 || static_cast<unsigned long>(line) >= getNumLines()) return {};
    return lines[static_cast<size_t>(line)];
}

// Sums the advances of one line without its closing carriage return. The first character adds only
// its width; each later one also adds the kerning and tracking before it, the same steps
// updateTranslations takes, so centred and right-aligned lines fit their measured width.
float KxLetterAsset::getLineWidth(long line) {
    if (line < 0 || static_cast<unsigned long>(line) >= getNumLines()) return 0;
    const KxTypeSelection range = lines[static_cast<size_t>(line)];
    const long s = range.getStart(), e = range.getEnd();
    long last = e > 0 ? e - 1 : e;
    // For a line holding only a return, say [3,4), last drops from 3 to 2, the loop below does not
    // run and the width is 0. A return at index 0 leaves nothing to step back to, so it returns at
    // once.
    if (codeAt(last) == kCarriageReturn) {
        if (last <= 0) return 0;
        --last;
    }
    float width = 0;
    for (long k = s; k <= last; ++k) {
        const KxTypeCharAsset* glyph = getChar(k);
        if (glyph == nullptr) continue;
        if (k == s) {
            width += glyph->getCharacterWidth();
        } else if (codeAt(k - 1) != kCarriageReturn) {
            width += glyph->getHorizontalSpacing(getChar(k - 1)) + glyph->getCharacterWidth();
        }
    }
    return width;
}

unsigned long KxLetterAsset::getLineFromChar(long index) {
    const unsigned long count = getNumLines();
    if (count == 0) return 0;
    // The caret position after the last character belongs to the last line, even when that line
    // ends in a return. Any other index outside the text falls through the loop and yields the
    // line count, which callers must treat as no line.
    if (index == getNumChars()) --index;
    for (unsigned long l = 0; l < count; ++l)
        if (lines[l].getStart() <= index && index < lines[l].getEnd()) return l;
    return count;
}

// ---- layout ---------------------------------------------------------------

void KxLetterAsset::setAlignment(KxTypeAlignment value) {
    if (value < AlignLeft || value > AlignRight) return;
    alignment = value;
    // Only marks the layout stale; characters move at the next updateTranslations.
    translationsDirty = boxesDirty = true;
}

void KxLetterAsset::updateTranslations() {
    if (!translationsDirty) return;
    const unsigned long count = getNumLines();
    float offset = 0;
    float z = 0;
    for (unsigned long i = 0; i < count; ++i) {
        const long s = lines[i].getStart(), e = lines[i].getEnd();
        if (i > 0) {
            // The largest leading among a line's own characters sets its distance from the line
            // above; the first line adds none. If the second and third lines have leadings 1.2 and
            // 1.5, the offsets are 0, 1.2 and 2.7.
            float leading = 0;
            for (long k = s; k < e; ++k)
                if (const KxTypeCharAsset* glyph = getChar(k))
                    leading = std::max(leading, glyph->getFormat().getLeading());
            offset += leading;
        }
        const float w = getLineWidth(static_cast<long>(i));
        float x = alignment == AlignCenter ? -w / 2 : alignment == AlignRight ? -w : 0;
        for (long k = s; k < e; ++k) {
            KxTypeCharAsset* glyph = getChar(k);
            ZvTransform* xf = glyph != nullptr ? glyph->getTransform() : nullptr;
            if (xf == nullptr) continue;
            if (k > s) {
                const KxTypeCharAsset* previous = getChar(k - 1);
                if (previous != nullptr)
                    x += previous->getCharacterWidth() + glyph->getHorizontalSpacing(previous);
                // Characters after the first on a line keep their own depth. The first takes the
                // value carried over from the characters placed before it, or 0 at the start of
                // the text.
                z = xf->translation.getValue()[2];
            }
            const float y = glyph->getFormat().getBaselineShift() - offset;
            xf->translation.setValue(x, y, z);
        }
    }
    translationsDirty = false;
    boxesDirty = true;
    // Both steps measure the text through the characters' translations, so they must follow the
    // loop above. The callbacks come last, when positions, gradients and texture centre agree.
    updateGradientPositions();
    updateTexCenterCoord();
    KxMetaMgr* meta = getMetaMgr();
    if (auto* assets =
            meta != nullptr ? dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr()) : nullptr)
        assets->invokeTransformChangedCallbacks(this);
}

// Maps a character's outline units to the text's coordinates: the scale transform applies first,
// then the placement. Swapping the two would scale the position as well.
SbMatrix KxLetterAsset::charMatrix(const KxTypeCharAsset* glyph) {
    SbMatrix m = letterTransformMatrix(glyph->getScaleTransform());
    m.multRight(letterTransformMatrix(glyph->getTransform()));
    return m;
}

void KxLetterAsset::updateBBoxes() {
    const long n = getNumChars();
    const unsigned long count = getNumLines();
    charBoxes.assign(static_cast<size_t>(n), SbBox3f());
    lineBoxes.assign(count, SbBox3f());
    wholeBox.makeEmpty();
    // The line count is never a valid line number, so the first character always starts a new line
    // box instead of extending one.
    unsigned long previousLine = count;
    for (long i = 0; i < n; ++i) {
        KxTypeCharAsset* glyph = getChar(i);
        if (glyph == nullptr) continue;
        const KxTypeFormat& format = glyph->getFormat();
        SbBox3f local;
        // The glyph's own geometry, in outline units.
        if (format.getCharacter() > 32) {
            SbVec3f low, high;
            SoMFVec3f* coord = nullptr;
            if (SoField* f = glyph->getPropertyTable().getField(letterProp("coord")))
                coord =
                    f->isOfType(SoMFVec3f::getClassTypeId()) ? static_cast<SoMFVec3f*>(f) : nullptr;
            if (coord != nullptr)
                for (int p = 0; p < coord->getNum(); ++p) local.extendBy((*coord)[p]);
        }
        // Blanks, control characters and glyphs without geometry: the advance
        // box, so trailing blanks still widen the line.
        if (local.isEmpty()) {
            // The box runs from the origin to the advance width and height, and back along
            // negative z by the thickness. Width 0.5, height 1 and thickness 0.2 give (0, 0, -0.2)
            // to (0.5, 1, 0).
            local.extendBy(SbVec3f(0, 0, 0));
            local.extendBy(SbVec3f(format.getCharacterWidth(), format.getCharacterHeight(),
                                   -format.getThickness()));
        }
        local.transform(charMatrix(glyph));
        charBoxes[static_cast<size_t>(i)] = local;
        if (i == 0)
            wholeBox = local;
        else
            wholeBox.extendBy(local);
        const unsigned long l = getLineFromChar(i);
        if (l >= count) continue;
        if (l != previousLine)
            lineBoxes[l] = local;
        else
            lineBoxes[l].extendBy(local);
        previousLine = l;
    }
}

// Index -1 asks for the whole text; other indices outside it give the empty box. Every call
// measures all characters again and refills the stored boxes, so copy the result if it must
// outlast the next box request.
const SbBox3f& KxLetterAsset::getBoundingBox(long index) {
    updateBBoxes();
    if (index == -1) return wholeBox;
    if (index < 0 || index >= static_cast<long>(charBoxes.size())) return emptyBox;
    return charBoxes[static_cast<size_t>(index)];
}

const SbBox3f& KxLetterAsset::getLineBoundingBox(long line) {
    updateBBoxes();
    if (line < 0 || line >= static_cast<long>(lineBoxes.size())) return emptyBox;
    return lineBoxes[static_cast<size_t>(line)];
}

// Makes one gradient span the whole text: the corners of the text's box are brought into each
// character's own coordinates. With a box from x 0 to 10 and an unscaled character at x 4, its
// gradient runs from -4 to 6.
void KxLetterAsset::updateGradientPositions() {
    const SbBox3f box = getBoundingBox(-1);
    const long n = getNumChars();
    for (long i = 0; i < n; ++i) {
        KxTypeCharAsset* glyph = getChar(i);
        if (glyph == nullptr) continue;
        const SbMatrix inverse = charMatrix(glyph).inverse();
        SbVec3f low, high;
        inverse.multVecMatrix(box.getMin(), low);
        inverse.multVecMatrix(box.getMax(), high);
        const SbVec2f start(low[0], low[1]), end(high[0], high[1]);
        KxPropertyTable& props = glyph->getPropertyTable();
        SbVec2f oldStart(0, 0), oldEnd(0, 0);
        props.getValue(letterProp("gradientStart"), oldStart);
        props.getValue(letterProp("gradientEnd"), oldEnd);
        // Colours are recomputed only when the span moved and the direction is not -1, which saves
        // work on layouts that change nothing here.
        if (oldStart != start || oldEnd != end) {
            props.setValue(letterProp("gradientStart"), start);
            props.setValue(letterProp("gradientEnd"), end);
            int direction = -1;
            props.getValue(letterProp("gradientDirection"), direction);
            if (direction != -1) glyph->computeVertexColors();
        }
        // Textured characters get new coordinates at once; the others are only marked, so that
        // work waits until it is needed.
        if (glyph->hasTexture())
            glyph->computeTextureCoords();
        else
            glyph->setTextureCoordsDirty();
    }
}

void KxLetterAsset::updateTexCenterCoord() {
    // The first character's value stands for the whole text. Empty text keeps the last centre.
    const KxTypeCharAsset* first = getChar(0);
    if (first == nullptr) return;
    SbVec2f center(0, 0);
    first->getPropertyTable().getValue(letterProp("texCenter"), center);
    getCoordFromTexCoord(center, texCenterCoord);
}

bool KxLetterAsset::getCoordFromTexCoord(const SbVec2f& t, SbVec3f& out) {
    const SbBox3f& box = getBoundingBox(-1);
    if (box.isEmpty()) {
        out.setValue(0, 0, 0);
        return true;
    }
    const SbVec3f& m = box.getMin();
    const SbVec3f& M = box.getMax();
    // Interpolates across the box in x and y and takes its largest z, the front. For t (0.5, 0.25)
    // in a box with x 0 to 8, y -2 to 2 and front 0, the point is (4, -1, 0).
    out.setValue(m[0] + t[0] * (M[0] - m[0]), m[1] + t[1] * (M[1] - m[1]), M[2]);
    return true;
}

void KxLetterAsset::updateFeedback() {
    if (feedback != nullptr) feedback->updateFeedback();
}

void KxLetterAsset::updateDragger() {
    KxMetaMgr* meta = getMetaMgr();
    if (auto* motion =
            meta != nullptr ? dynamic_cast<KxMotionMgrServices*>(meta->getMotionMgr()) : nullptr)
        motion->updateDraggerSizes();
    updateFeedback();
}

void KxLetterAsset::beginUpdate() {
    // Only the outermost call saves the notify state and the selection; a nested call would save
    // the already disabled state and leave notification off for good. The pages are told at every
    // level.
    if (updateCount == 0) {
        if (ZvTransform* xf = getTransform()) {
            savedNotify = xf->isNotifyEnabled() != FALSE;
            xf->enableNotify(FALSE);
        }
        savedSelection = selection;
    }
    pagesBeginUpdate();
    ++updateCount;
}

void KxLetterAsset::endUpdate() {
    // An unmatched close is ignored rather than driving the count negative.
    if (updateCount <= 0) return;
    // The count reaches 0 before the closing work runs, and the pages hear of the end only after
    // the layout is done.
    if (--updateCount == 0) closeOutermostUpdate();
    pagesEndUpdate();
}

void KxLetterAsset::closeOutermostUpdate() {
    // The layout runs while the text's transform is still silent; then the saved state is restored
    // and one notification stands for the whole batch.
    if (translationsDirty) updateTranslations();
    if (ZvTransform* xf = getTransform()) {
        xf->enableNotify(savedNotify ? TRUE : FALSE);
        xf->startNotify();
    }
    updateDragger();
    // The comparison ignores the anchor, so a change of anchor alone does not refresh the
    // properties.
    if (selection != savedSelection) {
        KxMetaMgr* meta = getMetaMgr();
        if (auto* properties =
                meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                                : nullptr)
            properties->updateProperties(this);
    }
}

void KxLetterAsset::setInsertionAppearance(const KxAppearance* appearance) {
    // The text owns a private copy, freed here or in the destructor. Passing null clears it.
    delete insertionAppearance;
    insertionAppearance =
        appearance != nullptr ? new (std::nothrow) KxAppearance(*appearance) : nullptr;
}

// ---- record ---------------------------------------------------------------

void KxLetterAsset::write(QbString& out) {
    // The order is a contract with readInstance: group record, insertion format, alignment, then
    // the three texture centre coordinates. New values must go at the end, behind a file version
    // test there.
    KxGroupAsset::write(out);
    out += insertionFormat.write();
    out += QbString(" ");
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%d ", static_cast<int>(alignment));
    out += QbString(buffer);
    std::snprintf(buffer, sizeof buffer, "%f %f %f \n", texCenterCoord[0], texCenterCoord[1],
                  texCenterCoord[2]);
    out += QbString(buffer);
}

int KxLetterAsset::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                                ZvCullingGroup* cullingGroup, int fileVersion) {
    // Returns 0 on failure and 1 on success. The group part must come first, since it consumes its
    // share of the text and creates the characters checked next.
    if (KxGroupAsset::readInstance(text, idMap, mgr, cullingGroup, fileVersion) == 0) return 0;
    // Every member of a text is one of its characters.
    for (long i = 0; i < getSize(); ++i)
        if (getChar(i) == nullptr) return 0;
    insertionFormat.read(text);
    QbString token;
    // Records up to version 8 have no alignment, and those up to version 20 no texture centre. A
    // version 15 record therefore supplies the alignment and leaves the centre as it was.
    if (fileVersion > 8) {
        if (!KxElement::getToken(text, token, 0)) return 0;
        const int value = std::atoi(static_cast<const char*>(QbCharString(token)));
        if (value >= AlignLeft && value <= AlignRight)
            alignment = static_cast<KxTypeAlignment>(value);
    }
    if (fileVersion > 20) {
        float xyz[3] = {0, 0, 0};
        for (float& v : xyz) {
            if (!KxElement::getToken(text, token, 0)) return 0;
            v = static_cast<float>(std::atof(static_cast<const char*>(QbCharString(token))));
        }
        texCenterCoord.setValue(xyz[0], xyz[1], xyz[2]);
    }
    for (long i = 0; i < getSize(); ++i) {
        // Needs no null test, because the check above already refused a group with any other
        // member.
        KxTypeCharAsset* glyph = getChar(i);
        glyph->setTextureCoordsDirty();
        glyph->computeVertexColors();
        glyph->computeTextureCoords();
    }
    // Caches are only marked stale; reading does not lay the text out. The selection then covers
    // every character.
    markCharactersChanged();
    selection = KxTypeSelection(0, getNumChars(), AnchorStart);
    return 1;
}
