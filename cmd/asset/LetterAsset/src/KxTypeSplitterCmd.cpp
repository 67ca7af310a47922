/*
 * Cuts a text into one piece per line, word or letter and gathers the pieces in a group placed
 * beside it. doExecute takes characters out of the text as mementos and restores them in the
 * pieces, and doUnexecute sends them back the same way. The ranges, the pieces and the group are
 * made on the first run and used again by each redo, so they must stay matched by index. The
 * source text remains in its parent, and removing it is left to the caller.
 */
#include <LetterAsset/KxTypeCharAsset.h>
#include <LetterAsset/KxTypeSplitterCmd.h>
#include <framework/KxMetaMgr.h>
#include <group/KxGroupAsset.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>

#include "KxTypeCmdLookup.h"

namespace {

constexpr unsigned int kSplitName = 65;
constexpr unsigned long kSpace = 32;
constexpr unsigned long kReturn = 13;

KxLGRowList* rowListOf(const KxElement* element) {
    return dynamic_cast<KxLGRowList*>(element->getGenericData(QbString("RowList")));
}

// The node is returned with one reference taken, so whoever calls this must unref it: the
// destructor does so for the two members, doExecute for its two scratch nodes.
ZvTransform* newTransform() {
    auto* node = new ZvTransform;
    node->ref();
    return node;
}

void takeFields(ZvTransform* target, const ZvTransform* source, bool centerSet) {
    if (target == nullptr || source == nullptr) return;
    target->copyFieldsFrom(source);
    // The centre is part of what is written, even where it looks default.
    if (centerSet) target->center.setDefault(false);
}

void destroyAsset(KxAsset* asset) {
    asset->destroy();
    delete asset;
}

}  // namespace

KxTypeSplitterCmd::KxTypeSplitterCmd(const QbString& name)
    : KxCmd(name, nullptr),
      assetId(kxtype::invalidId()),
      savedTransform(newTransform()),
      savedScaleTransform(newTransform()),
      groupId(kxtype::invalidId()) {
    kxtype::setNames(this, kSplitName, kSplitName + 1);
}

// A copy takes over what to split and how, but not the group, the pieces or the ranges. It gets
// transform nodes of its own, since each destructor releases its pair.
KxTypeSplitterCmd::KxTypeSplitterCmd(const KxTypeSplitterCmd& other)
    : KxCmd(other),
      splitKind(other.splitKind),
      assetId(other.assetId),
      savedTransform(newTransform()),
      savedScaleTransform(newTransform()),
      groupId(kxtype::invalidId()) {}

KxTypeSplitterCmd::~KxTypeSplitterCmd() {
    // While undone the group and the pieces are out of the document and ours.
    if (undone) {
        for (KxLetterAsset* piece : pieces) destroyAsset(piece);
        if (group != nullptr) destroyAsset(group);
    }
    pieces.clear();
    savedTransform->unref();
    savedScaleTransform->unref();
}

const QbString& KxTypeSplitterCmd::doGetType() {
    static const QbString name("KxTypeSplitterCmd");
    return name;
}

bool KxTypeSplitterCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxTypeSplitterCmd::clone() const { return new KxTypeSplitterCmd(*this); }

void KxTypeSplitterCmd::setAsset(const KxAsset& asset) { assetId = kxtype::idOf(asset); }

const KxElementId* KxTypeSplitterCmd::getGroupId() const { return &groupId; }

void KxTypeSplitterCmd::setSplitType(KxSplitType type) { splitKind = type; }

// Fills the ranges in text order, with the end one past the last character. The other methods rely
// on that order, and empty ranges are left out.
void KxTypeSplitterCmd::computeRanges(KxLetterAsset& text) {
    pieceRanges.clear();
    const QbString chars = text.getString();
    switch (splitKind) {
        case SplitLines:
            for (unsigned long l = 0; l < text.getNumLines(); ++l) {
                KxTypeSelection range = text.getLineSelection(static_cast<long>(l));
                // The test takes off every code up to 32, so a line "ab", space, return with range
                // 0 to 4 shrinks to 0 to 2. A line of blanks shrinks to nothing and makes no
                // piece.
                long end = range.getEnd();
                // Trailing blanks and the line break stay in the source.
                while (end > range.getStart() && static_cast<unsigned long>(chars.get(
                                                     static_cast<uint32_t>(end - 1))) <= kSpace)
                    --end;
                if (end > range.getStart())
                    pieceRanges.emplace_back(range.getStart(), end, AnchorStart);
            }
            break;
        case SplitWords:
            for (unsigned long w = 0; w < text.getNumWords(); ++w) {
                KxTypeSelection range = text.getWordSelection(static_cast<long>(w));
                if (range.getStart() < range.getEnd())
                    pieceRanges.emplace_back(range.getStart(), range.getEnd(), AnchorStart);
            }
            break;
        case SplitLetters: {
            // The index is used both in the string and as a character position in the text, so the
            // smaller count is the limit.
            const long n = std::min(static_cast<long>(text.getNumChars()),
                                    static_cast<long>(chars.getLength()));
            for (long i = 0; i < n; ++i) {
                const auto code = static_cast<unsigned long>(chars.get(static_cast<uint32_t>(i)));
                // "a b" gives 0 to 1 and 2 to 3. Only space and return are passed over here, so a
                // tab becomes a piece of its own.
                if (code != kSpace && code != kReturn)
                    pieceRanges.emplace_back(i, i + 1, AnchorStart);
            }
            break;
        }
    }
}

QbCmd::Result KxTypeSplitterCmd::doExecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxAssetMgr* assets = kxtype::assetMgr(meta);
    if (assets == nullptr || !assetId.isValid()) return Failed;
    KxAsset* found = nullptr;
    KxBasicGroupAsset* parent = nullptr;
    assets->findAssetAndParent(&assetId, found, parent);
    auto* text = dynamic_cast<KxLetterAsset*>(found);
    if (text == nullptr || parent == nullptr) return Failed;

    KxLGRowList* parentRows = rowListOf(parent);
    // The text's neighbour in the row list is noted before anything moves, as it later fixes the
    // place of the group's row.
    KxSelectableElement* before =
        parentRows != nullptr ? parentRows->getElementPrevious(text) : nullptr;

    const bool first = group == nullptr;
    if (first) {
        computeRanges(*text);
        // Nothing has been changed yet, so the command can leave without a record.
        if (pieceRanges.empty()) return ExecutedNoRecord;
    }
    // Every range must still lie inside the text; redo relies on it.
    for (const KxTypeSelection& range : pieceRanges)
        if (range.getStart() < 0 || range.getEnd() > static_cast<long>(text->getNumChars()))
            return Failed;

    // No path returns early from here on. The update bracket and this switch both have to be
    // closed at the end.
    kxtype::setAdjustDepths(meta, false);
    text->beginUpdate();
    // The selection is saved for the undo and then emptied, so that it covers no characters that
    // are about to leave the text.
    savedSelection = text->getSelection();
    text->setSelection(KxTypeSelection(0, 0, AnchorStart));

    if (first) {
        group = new KxGroupAsset(meta);
        group->genVrml();
    }
    assets->addAsset(group, 0, 0);
    group->addCallbacks();
    // splitType finds the new group through this id, so it is set again on every run.
    groupId = kxtype::idOf(*group);
    KxLGRowList* groupRows = rowListOf(group);

    ZvTransform* a = newTransform();
    ZvTransform* b = newTransform();
    // Working from the last range to the first keeps the earlier positions valid. With ranges 0 to
    // 2 and 3 to 5, cutting the first one early would shift the second to 1 to 3. Inserting at
    // index 0 of the group then leaves the pieces in text order.
    for (long i = static_cast<long>(pieceRanges.size()) - 1; i >= 0; --i) {
        const KxTypeSelection& range = pieceRanges[static_cast<size_t>(i)];
        KxLetterAsset* piece = nullptr;
        if (first) {
            piece = new KxLetterAsset(meta);
            piece->genVrml();
            piece->setAlignment(text->getAlignment());
            // Inserting at the front undoes the backward walk, so pieces[i] matches
            // pieceRanges[i].
            pieces.insert(pieces.begin(), piece);
        } else {
            piece = pieces[static_cast<size_t>(i)];
        }
        piece->beginUpdate();
        assets->addAsset(piece, 0, 0);
        piece->addCallbacks();

        // The character's transform has to be copied now, while it still stands in the source
        // text.
        if (auto* firstChar = dynamic_cast<KxAsset*>(text->get(range.getStart())))
            a->copyFieldsFrom(firstChar->getTransform());
        KxTypeMementoList* moved = text->replaceRange(
            KxTypeSelection(range.getStart(), range.getEnd(), AnchorStart), QbString());
        piece->restoreMementos(moved, 0);
        delete moved;
        piece->setName(piece->getString());

        assets->insertAssetInGroup(0, group, piece);
        if (groupRows != nullptr) groupRows->moveElement(piece, nullptr);

        takeFields(piece->getTransform(), a, true);
        piece->setSelection(KxTypeSelection(0, piece->getNumChars(), AnchorStart));
        // Closing the bracket lays the piece out; then its first character
        // is put back where it stood, on its old baseline.
        piece->endUpdate();
        // The piece is moved by the difference between the old place and the new one inside the
        // piece. If the character stood at x 5 and now lies at 0.25, the piece goes to 4.75. An
        // old y of 2 with a baseline shift of 0.5 gives 1.5.
        if (KxTypeCharAsset* lead = piece->getChar(0)) {
            b->copyFieldsFrom(lead->getTransform());
            const SbVec3f at = a->translation.getValue();
            const float shift = piece->getFormat(0).getBaselineShift();
            a->translation.setValue(at[0] - b->translation.getValue()[0], at[1] - shift, at[2]);
            takeFields(piece->getTransform(), a, true);
        }
    }
    a->unref();
    b->unref();

    // The group stands where the text stood: just before it.
    long index = parent->getSize() - 1;
    while (index >= 0 && parent->get(index) != text) --index;
    // If the text is not among the parent's children, the group goes to the end.
    if (index < 0) index = parent->getSize();
    assets->insertAssetInGroup(static_cast<unsigned long>(index), parent, group);
    if (parentRows != nullptr) parentRows->moveElement(group, before);

    // The first run copies the text's transforms and also saves them. A redo places the group from
    // the saved copies, and the undo gives them back to the text.
    if (first) {
        takeFields(group->getTransform(), text->getTransform(), true);
        takeFields(group->getScaleTransform(), text->getScaleTransform(), false);
        takeFields(savedTransform, text->getTransform(), false);
        takeFields(savedScaleTransform, text->getScaleTransform(), false);
    } else {
        takeFields(group->getTransform(), savedTransform, true);
        takeFields(group->getScaleTransform(), savedScaleTransform, false);
    }
    if (text->getName().getLength() > 0) group->setName(text->getName());

    // The document holds the group and the pieces again, so the destructor must leave them alone.
    undone = false;
    kxtype::refreshProperties(meta, group);
    text->endUpdate();
    kxtype::setAdjustDepths(meta, true);
    return Executed;
}

QbCmd::Result KxTypeSplitterCmd::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    KxAssetMgr* assets = kxtype::assetMgr(meta);
    auto* text = assets != nullptr ? kxtype::findLetter(meta, assetId) : nullptr;
    if (text == nullptr || group == nullptr) return Failed;
    kxtype::setAdjustDepths(meta, false);
    text->beginUpdate();
    // In text order every character goes back to its old index: those
    // between the pieces never left the text.
    for (size_t i = 0; i < pieces.size() && i < pieceRanges.size(); ++i) {
        KxLetterAsset* piece = pieces[i];
        const KxTypeSelection& range = pieceRanges[i];
        // The piece was filled with exactly this many characters, so counting from 0 takes them
        // all out.
        KxTypeMementoList* back =
            piece->replaceRange(KxTypeSelection(0, range.getSize(), AnchorStart), QbString());
        // For "ab cd" cut into words only the space is left. "ab" goes in at 0, which makes index
        // 3 exist for "cd"; the other order would aim past the end.
        text->restoreMementos(back, range.getStart());
        delete back;
        assets->deleteAsset(piece, 0, 0);
        piece->removeCallbacks();
    }
    assets->deleteAsset(group, 0, 0);
    group->removeCallbacks();

    // The old selection can be set only now, when all the characters it may cover are back.
    text->setSelection(savedSelection);
    takeFields(text->getTransform(), savedTransform, true);
    takeFields(text->getScaleTransform(), savedScaleTransform, false);
    kxtype::refreshProperties(meta, text);
    text->endUpdate();
    // From here the command owns the pieces and the group, until a redo hands them to the document
    // or the destructor destroys them.
    undone = true;
    kxtype::setAdjustDepths(meta, true);
    return Unexecuted;
}
