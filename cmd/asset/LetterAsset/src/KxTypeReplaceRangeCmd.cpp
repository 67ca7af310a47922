/*
 * Replaces a range of characters in a letter asset as one undoable step, which also covers plain
 * insertion and plain deletion. The asset is held by id and looked up afresh on execute and on
 * undo, and both fail when it is not found. The mementos that replaceRange returns link the two:
 * doExecute keeps them, and doUnexecute hands them back to the asset and frees them.
 */
#include <LetterAsset/KxTypeReplaceRangeCmd.h>
#include <assetkit/KxAppearance.h>

#include "KxTypeCmdLookup.h"

namespace {

constexpr unsigned int kDeleteName = 14;
constexpr unsigned int kInsertName = 16;
constexpr unsigned int kReplaceName = 19;

KxAppearance* copyOf(const KxAppearance* appearance) {
    return appearance != nullptr ? new KxAppearance(*appearance) : new KxAppearance;
}

}  // namespace

KxTypeReplaceRangeCmd::KxTypeReplaceRangeCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), assetId(kxtype::invalidId()) {
    kxtype::setNames(this, kReplaceName, kReplaceName + 1);
}

// Only the target and the edit are copied. The mementos and the saved appearance belong to one
// command, whose destructor deletes them, so sharing the pointers would free them twice.
KxTypeReplaceRangeCmd::KxTypeReplaceRangeCmd(const KxTypeReplaceRangeCmd& other)
    : KxCmd(other), assetId(other.assetId), replacement(other.replacement), range(other.range) {}

KxTypeReplaceRangeCmd::~KxTypeReplaceRangeCmd() {
    delete mementos;
    delete savedAppearance;
}

const QbString& KxTypeReplaceRangeCmd::doGetType() {
    static const QbString name("KxTypeReplaceRangeCmd");
    return name;
}

bool KxTypeReplaceRangeCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxTypeReplaceRangeCmd::clone() const { return new KxTypeReplaceRangeCmd(*this); }

void KxTypeReplaceRangeCmd::setAsset(const KxAsset& asset) { assetId = kxtype::idOf(asset); }

void KxTypeReplaceRangeCmd::setReplacement(const KxTypeSelection& newRange, const QbString& text) {
    range = newRange;
    replacement = text;
}

QbCmd::Result KxTypeReplaceRangeCmd::doExecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxLetterAsset* asset = kxtype::findLetter(meta, assetId);
    if (asset == nullptr) return Failed;
    const bool emptyRange = range.getStart() == range.getEnd();
    if (emptyRange && replacement.getLength() == 0) return ExecutedNoRecord;

    asset->beginUpdate();
    delete mementos;
    mementos = nullptr;
    // A redo replays the edit with the pending appearance of the first time.
    KxAppearance* current = nullptr;
    if (!executedOnce) {
        if (const KxAppearance* pending = asset->getInsertionAppearance())
            savedAppearance = copyOf(pending);
    } else {
        // A redo sets the asset's present appearance aside, puts the first run's one in its place
        // for the edit, and puts the present one back after the refresh.
        current = copyOf(asset->getInsertionAppearance());
        asset->setInsertionAppearance(savedAppearance);
    }

    mementos = asset->replaceRange(range, replacement);

    // Range 3 to 5 with no text counts as a deletion (14), 3 to 3 with "ab" as an insertion (16),
    // 3 to 5 with "ab" as a replacement (19).
    unsigned int nameId = kReplaceName;
    if (replacement.getLength() == 0)
        nameId = kDeleteName;
    else if (emptyRange)
        nameId = kInsertName;
    kxtype::setNames(this, nameId, nameId + 1);

    // The text's own count of the new characters: a pair of UTF-16 units
    // above the basic plane makes one.
    const long caret = mementos != nullptr
                           ? mementos->getSelection().getEnd()
                           : range.getStart() + static_cast<long>(replacement.getLength());
    asset->setSelection(KxTypeSelection(caret, caret, AnchorStart));
    kxtype::refreshProperties(meta, asset);
    if (current != nullptr) {
        asset->setInsertionAppearance(current);
        delete current;
    }
    asset->endUpdate();
    executedOnce = true;
    return Executed;
}

QbCmd::Result KxTypeReplaceRangeCmd::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxLetterAsset* asset = kxtype::findLetter(meta, assetId);
    if (asset == nullptr) return Failed;
    asset->beginUpdate();
    asset->restoreMementos(mementos, -1);
    // Nulling the pointer keeps the destructor and the next doExecute from deleting the list
    // again.
    delete mementos;
    mementos = nullptr;
    kxtype::refreshProperties(meta, asset);
    asset->endUpdate();
    return Unexecuted;
}
