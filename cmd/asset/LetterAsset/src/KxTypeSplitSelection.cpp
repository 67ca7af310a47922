/*
 * Splits the selected texts into lines, words or letters, going down into groups. splitSelection
 * hands each chosen element to splitType or splitGroup, and these two call each other: a text is
 * cut one level at a time, and the group that results is walked again for the finer cuts. The
 * commands run inside one chain of the command manager. A result of -1 means failure and stops the
 * walk over the selection.
 */
#include <LetterAsset/KxTypeSplitterCmd.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <group/KxGroupAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <platformui/Services.h>
#include <selection/KxDeSubSelectCmd.h>
#include <selection/KxDeleteAssetCommand.h>
#include <selection/KxSetAssetCommand.h>

#include <algorithm>
#include <vector>

#include "KxTypeCmdLookup.h"

namespace {

constexpr unsigned int kSplitNameId = 65;

bool isText(const KxElement* element) {
    return element != nullptr && element->isOfType(KxLetterAsset::getClassTypeId());
}

bool isGroup(const KxElement* element) {
    return element != nullptr && element->isOfType(KxGroupAsset::getClassTypeId());
}

// A command the manager refuses is disposed of here.
QbCmd::Result runCmd(KxMetaMgr* meta, KxCmd* cmd) { return KxCmdMgr::executeFor(meta, cmd); }

// The highest slot of the effect that holds the asset; -1 when none does.
long highestSlotOf(const KxEffect* effect, const KxAsset* asset) {
    // The count is made signed before 1 is taken off, so an effect without assets starts at -1 and
    // skips the loop.
    for (long k = static_cast<long>(effect->getNumAssets()) - 1; k >= 0; --k)
        if (effect->getAsset(static_cast<uint32_t>(k)) == asset) return k;
    return -1;
}

// Moves every slot that holds `from` of the effects listed on it to `to`,
// the highest slot first. Each effect is visited once, so one that is
// listed without holding the asset cannot keep the walk going.
void moveEffects(KxMetaMgr* meta, KxAsset* from, KxAsset* to) {
    std::vector<KxEffect*> visited;
    while (!from->getEffectList().empty()) {
        KxEffect* effect = nullptr;
        // The list is searched from its start each time, because moving slots can change it and
        // would upset an iterator kept across the commands.
        for (KxEffect* listed : from->getEffectList()) {
            if (std::find(visited.begin(), visited.end(), listed) == visited.end()) {
                effect = listed;
                break;
            }
        }
        if (effect == nullptr) break;
        visited.push_back(effect);
        // If slots 1 and 4 hold the asset, 4 is moved first and the next search finds 1.
        for (long k = highestSlotOf(effect, from); k >= 0; k = highestSlotOf(effect, from)) {
            auto* set = new KxSetAssetCommand(QbString(), nullptr);
            set->setEffectId(effect->getId());
            set->setAssetId(to->getId());
            set->setIndex(static_cast<unsigned long>(k));
            // A slot that would not move would be found again.
            if (runCmd(meta, set) == QbCmd::Failed ||
                effect->getAsset(static_cast<uint32_t>(k)) == from)
                break;
        }
    }
}

}  // namespace

void KxTypeSplitterCmd::splitSelection(KxMetaMgr* meta, KxSplitType type) {
    auto* selection =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    KxCmdMgr* cmds = kxtype::cmdMgr(meta);
    if (selection == nullptr || cmds == nullptr) return;
    // The selection is copied first, since the commands run below may change it while the loop is
    // still going.
    std::vector<KxSelectableElement*> chosen;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
        chosen.push_back(selection->getSelectedElement(static_cast<int>(i)));

    plat::ui::WaitCursor wait;
    // The flag is switched off for the whole split and then given its former value. The loop below
    // leaves by break and not by return, so that the chain is closed and the flag restored after a
    // failure too.
    const bool suicide = KxLetterAsset::getSuicideFlag();
    KxLetterAsset::setSuicideFlag(false);
    cmds->beginChain();
    KxAssetMgr* assets = kxtype::assetMgr(meta);
    for (KxSelectableElement* element : chosen) {
        // A text split inside a selected group before its turn is gone.
        if (assets == nullptr || assets->findAsset(element->getId()) != element) continue;
        int32_t result = 0;
        if (isText(element))
            result = splitType(meta, type, static_cast<KxLetterAsset*>(element));
        else if (isGroup(element))
            result = splitGroup(meta, type, static_cast<KxBasicGroupAsset*>(element));
        if (result == -1) break;
    }
    cmds->endChain();
    KxLetterAsset::setSuicideFlag(suicide);
}

int32_t KxTypeSplitterCmd::splitGroup(KxMetaMgr* meta, KxSplitType type, KxBasicGroupAsset* group) {
    int32_t total = 0;
    // A split text is replaced by its group at the same index: the splitter inserts the group just
    // before the text, and the text is then deleted. The next index is therefore still the next
    // sibling, and the new group is not visited twice.
    for (long i = 0; i < group->getSize(); ++i) {
        KxAsset* child = group->get(i);
        int32_t result = 0;
        if (isText(child))
            result = splitType(meta, type, static_cast<KxLetterAsset*>(child));
        else if (isGroup(child))
            result = splitGroup(meta, type, static_cast<KxBasicGroupAsset*>(child));
        if (result == -1) return -1;
        total += result;
    }
    return total;
}

// Returns 1 when the text was split, 0 when there was nothing to cut and -1 on failure.
int32_t KxTypeSplitterCmd::splitType(KxMetaMgr* meta, KxSplitType type, KxLetterAsset* text) {
    KxCmdMgr* cmds = kxtype::cmdMgr(meta);
    KxAssetMgr* assets = kxtype::assetMgr(meta);
    if (cmds == nullptr || assets == nullptr || text == nullptr) return -1;

    const unsigned long lines = text->getNumLines();
    const unsigned long words = text->getNumWords();
    const long chars = static_cast<long>(text->getNumChars());
    KxSplitType cut = SplitLines;
    bool further = false;
    // The coarsest cut that applies comes first. Asked for letters, a text with the lines "ab cd"
    // and "ef" is cut into lines, then "ab cd" into words, then each word into letters. A single
    // letter returns 0, which ends the recursion.
    if (lines > 1) {
        cut = SplitLines;
        further = type != SplitLines;
    } else if (type == SplitLines) {
        return 0;
    } else if (words > 1) {
        cut = SplitWords;
        further = type == SplitLetters;
    } else if (type == SplitLetters && chars > 1) {
        cut = SplitLetters;
    } else {
        return 0;
    }

    auto* sub = dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr());
    if (sub != nullptr && sub->elementIsSubSelected(text)) {
        auto* clear = new KxDeSubSelectCmd(QbString(), nullptr);
        kxtype::setNames(clear, kSplitNameId, kSplitNameId + 1);
        clear->setElement(text);
        if (runCmd(meta, clear) == Failed) return -1;
    }

    auto* splitter = new KxTypeSplitterCmd(QbString());
    splitter->setSplitType(cut);
    splitter->setAsset(*text);
    const Result result = runCmd(meta, splitter);
    // The splitter found no range worth a piece, so there is no group and the text must stay.
    if (result == ExecutedNoRecord) return 0;
    if (result != Executed) return -1;
    // The manager holds the splitter now, on its undo stack.
    auto* group = dynamic_cast<KxBasicGroupAsset*>(assets->findAsset(splitter->getGroupId()));
    if (group == nullptr) return -1;

    // The effects have to move while the text still exists, because its effect list drives the
    // walk.
    moveEffects(meta, text, group);

    auto* remove = new KxDeleteAssetCommand(QbString(), nullptr);
    remove->setAsset(text);
    runCmd(meta, remove);

    // The finer cuts work on the new group's children. However many there are, this text counts as
    // one split.
    if (further) splitGroup(meta, type, group);
    return 1;
}
