/*
 * Gives the text asset undoable commands for changing its alignment and its character format. Each
 * command holds the id of its asset, not a pointer, and looks the asset up again whenever it runs,
 * failing if none is found. doExecute() records the old state before changing it and doUnexecute()
 * puts that state back, so the asset has to be set before the first run and an undo must follow an
 * execute. Changes and the refresh of the properties sit together between beginUpdate() and
 * endUpdate().
 */
#include <LetterAsset/KxTypeFormatCmds.h>

#include "KxTypeCmdLookup.h"

namespace {

struct FormatNames {
    unsigned long mask;
    unsigned int localName;
    unsigned int toolTip;
};

// The VRML97 text row's tip is 57: the resource numbering skips 58 there.
constexpr FormatNames kFormatNames[] = {
    {KxTypeFormat::FontValid, 21, 22},         {KxTypeFormat::FontStyleValid, 23, 24},
    {KxTypeFormat::FontScriptValid, 25, 26},   {KxTypeFormat::FontSizeValid, 27, 28},
    {KxTypeFormat::ProfileTypeValid, 31, 32},  {KxTypeFormat::ProfileScaleValid, 33, 34},
    {KxTypeFormat::ThicknessValid, 35, 36},    {KxTypeFormat::KerningValid, 39, 40},
    {KxTypeFormat::LeadingValid, 47, 48},      {KxTypeFormat::BaselineShiftValid, 41, 42},
    {KxTypeFormat::HScaleValid, 43, 44},       {KxTypeFormat::VScaleValid, 43, 44},
    {KxTypeFormat::TrackingValid, 45, 46},     {KxTypeFormat::OutlinePrecisionValid, 55, 56},
    {KxTypeFormat::VrmlTextFlagValid, 59, 57},
};
constexpr FormatNames kAnyFormat = {0, 9, 10};

// Matches the whole mask, not single bits. FontSizeValid alone gives 27 and 28; FontSizeValid |
// ThicknessValid matches no row and gets the general 9 and 10, as does a lone bit without a row,
// such as OneSidedValid.
const FormatNames& formatNames(unsigned long mask) {
    for (const FormatNames& names : kFormatNames)
        if (names.mask == mask) return names;
    return kAnyFormat;
}

constexpr unsigned int kAlignLeftName = 51;
constexpr unsigned int kAlignCentreName = 53;
constexpr unsigned int kAlignRightName = 49;

}  // namespace

// Alignment.

KxTypeChangeAlignmentCmd::KxTypeChangeAlignmentCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), assetId(kxtype::invalidId()) {
    kxtype::setNames(this, kAlignLeftName, kAlignLeftName + 1);
}

// Only the target and the new value are copied; doExecute() fills in the old alignment of the copy
// before an undo needs it.
KxTypeChangeAlignmentCmd::KxTypeChangeAlignmentCmd(const KxTypeChangeAlignmentCmd& other)
    : KxCmd(other), assetId(other.assetId), newAlignment(other.newAlignment) {}

const QbString& KxTypeChangeAlignmentCmd::doGetType() {
    static const QbString name("KxTypeChangeAlignmentCmd");
    return name;
}

bool KxTypeChangeAlignmentCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxTypeChangeAlignmentCmd::clone() const { return new KxTypeChangeAlignmentCmd(*this); }

void KxTypeChangeAlignmentCmd::setAsset(const KxAsset& asset) { assetId = kxtype::idOf(asset); }

void KxTypeChangeAlignmentCmd::setAlignment(KxLetterAsset::KxTypeAlignment alignment) {
    newAlignment = alignment;
}

QbCmd::Result KxTypeChangeAlignmentCmd::doExecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxLetterAsset* asset = kxtype::findLetter(meta, assetId);
    if (asset == nullptr) return Failed;
    oldAlignment = asset->getAlignment();
    // When the asset already has the wanted alignment, neither it nor the command's names are
    // touched, and the result says that there is nothing to record.
    if (newAlignment == oldAlignment) return ExecutedNoRecord;
    asset->beginUpdate();
    asset->setAlignment(newAlignment);
    // The tool tip id is the name id plus one: centre uses 53 and 54. A value outside the three
    // cases keeps the names set before.
    switch (static_cast<int>(newAlignment)) {
        case 0: kxtype::setNames(this, kAlignLeftName, kAlignLeftName + 1); break;
        case 1: kxtype::setNames(this, kAlignCentreName, kAlignCentreName + 1); break;
        case 2: kxtype::setNames(this, kAlignRightName, kAlignRightName + 1); break;
        default: break;
    }
    kxtype::refreshProperties(meta, asset);
    asset->endUpdate();
    return Executed;
}

QbCmd::Result KxTypeChangeAlignmentCmd::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxLetterAsset* asset = kxtype::findLetter(meta, assetId);
    if (asset == nullptr) return Failed;
    asset->beginUpdate();
    asset->setAlignment(oldAlignment);
    kxtype::refreshProperties(meta, asset);
    asset->endUpdate();
    return Unexecuted;
}

// Format.

KxTypeChangeFormatCmd::KxTypeChangeFormatCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), assetId(kxtype::invalidId()) {
    kxtype::setNames(this, kAnyFormat.localName, kAnyFormat.toolTip);
}

// The saved selection and formats are not copied, so the copy does not inherit what an undo of the
// original would restore.
KxTypeChangeFormatCmd::KxTypeChangeFormatCmd(const KxTypeChangeFormatCmd& other)
    : KxCmd(other), assetId(other.assetId), newFormat(other.newFormat) {}

const QbString& KxTypeChangeFormatCmd::doGetType() {
    static const QbString name("KxTypeChangeFormatCmd");
    return name;
}

bool KxTypeChangeFormatCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxTypeChangeFormatCmd::clone() const { return new KxTypeChangeFormatCmd(*this); }

void KxTypeChangeFormatCmd::setAsset(const KxAsset& asset) { assetId = kxtype::idOf(asset); }

void KxTypeChangeFormatCmd::setFormat(const KxTypeFormat& format) { newFormat = format; }

unsigned int KxTypeChangeFormatCmd::localNameIdFor(unsigned long validMask) {
    return formatNames(validMask).localName;
}

unsigned int KxTypeChangeFormatCmd::toolTipIdFor(unsigned long validMask) {
    return formatNames(validMask).toolTip;
}

QbCmd::Result KxTypeChangeFormatCmd::doExecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxLetterAsset* asset = kxtype::findLetter(meta, assetId);
    if (asset == nullptr) return Failed;
    asset->beginUpdate();
    // Selection and insertion format are taken on the first run only. A redo puts that selection
    // back first, because it may have moved since and the change must hit the same characters.
    if (!executedOnce) {
        savedSelection = asset->getSelection();
        savedInsertionFormat = asset->getFormat(-1);
        executedOnce = true;
    } else {
        asset->setSelection(savedSelection);
    }
    // One format is kept per selected character, since each can differ: a selection from 2 to 5
    // saves those of 2, 3 and 4, and a caret saves none. The copies share their records, and
    // copy-on-write keeps them unchanged when the originals are modified through the setters.
    savedFormats.clear();
    for (long i = savedSelection.getStart(); i < savedSelection.getEnd(); ++i)
        savedFormats.push_back(std::make_unique<KxTypeFormat>(asset->getFormat(i)));

    const FormatNames& names = formatNames(newFormat.getValid());
    kxtype::setNames(this, names.localName, names.toolTip);
    asset->setFormat(newFormat);
    kxtype::refreshProperties(meta, asset);
    asset->endUpdate();
    return Executed;
}

QbCmd::Result KxTypeChangeFormatCmd::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxLetterAsset* asset = kxtype::findLetter(meta, assetId);
    if (asset == nullptr) return Failed;
    asset->beginUpdate();
    // A caret at the end: the kerning a caret format carries then reaches no
    // character, where at 0 it would overwrite the first one's.
    const long n = asset->getNumChars();
    const KxTypeSelection atEnd(n, n, AnchorStart);
    asset->setSelection(atEnd);
    asset->setFormat(savedInsertionFormat);
    const long start = savedSelection.getStart();
    for (size_t i = 0; i < savedFormats.size(); ++i) {
        // Entry i belongs to character start + i: with start 2, entry 1 goes to the selection from
        // 3 to 4. Each character is selected alone so that it gets its own format back.
        const long at = start + static_cast<long>(i);
        asset->setSelection(KxTypeSelection(at, at + 1, AnchorStart));
        asset->setFormat(*savedFormats[i]);
    }
    // Each restore above also went into the insertion format: set the one
    // from before the change again, so typing gets it, not the last
    // character's. The attributes shared by all characters are right already.
    KxTypeFormat insertion(savedInsertionFormat);
    // insertion shares its record with savedInsertionFormat until setValid() clones it, so the
    // saved format keeps its own mask for a later undo.
    insertion.setValid(KxTypeFormat::AllValid & ~kxtype::commonAttributes);
    asset->setSelection(atEnd);
    asset->setFormat(insertion);
    // Must come last, since the steps above have moved the selection.
    asset->setSelection(savedSelection);
    kxtype::refreshProperties(meta, asset);
    asset->endUpdate();
    savedFormats.clear();
    return Unexecuted;
}
