/*
 * Shows an element's count and advance settings and turns edits into undoable commands. setEffect
 * copies the fields into the page's members and exchange moves them to and from the controls;
 * onCommand leads to the three handlers, which hand commands to run. A new number of inputs or
 * outputs starts with an unchained command for the count itself, and changeInputCount chains the
 * work on the wired list and the wires to it. A Layout per element kind supplies the control ids,
 * field names and limits, so the code is shared.
 */
#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSet1MFValueCmds.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxWire.h>
#include <logic/KxLogicEffect.h>
#include <logic/KxLogicPropPage.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <scenecore/SoMFInt32.h>
#include <selection/KxDeleteWireCmd.h>
#include <uikit/QbMfcDDX.h>

#include <cctype>
#include <cstring>
#include <new>

#include "KxLogicCutListCmd.h"

namespace plui = plat::ui;

namespace {

const QbString kLogicModule("logic");

// Whether the tap name is `prefix` followed by the number `n`, read as the
// wire counting reads it.
bool logicPageTapIs(const QbString& name, const char* prefix, int n) {
    const QbCharString text(name);
    const char* s = text;
    const size_t length = std::strlen(prefix);
    if (std::strncmp(s, prefix, length) != 0) return false;
    long value = 0;
    // Reading goes on until the value passes n, so a longer number cannot match by its first
    // digits: for n = 1, "inEvent12" reads 1, then 12, and is refused. A name without digits reads
    // as 0.
    for (s += length; std::isdigit(static_cast<unsigned char>(*s)) && value <= n; ++s)
        value = value * 10 + (*s - '0');
    return value == n;
}

}  // namespace

KxLogicPropPage::KxLogicPropPage(const QbString& module, const Layout& pageLayout)
    : KxCPropertyPage(module, pageLayout.dialogId, 0), layout(pageLayout) {
    myValueEdit.setRange(layout.minimum, layout.maximum);
}

bool KxLogicPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    myValueEdit.showSpinner(true);
    return result;
}

void KxLogicPropPage::setEffect(KxEffect* effect) {
    // Null or an effect of another kind detaches the page, and the handlers then return at once.
    myEffect = dynamic_cast<KxLogicEffect*>(effect);
    if (myEffect == nullptr) return;
    KxPropertyTable& table = myEffect->getPropertyTable();
    int value = 0;
    table.getValue(QbString(layout.countField), value);
    myValueEdit.setValue(value);
    if (hasAdvance()) {
        table.getValue(QbString("autoAdvance"), myAutoAdvance);
        table.getValue(QbString("advance"), myAdvance);
    }
    // Before the window exists only the members are set; there are no controls to fill yet.
    if (hasWindow()) updateData(false);
}

void KxLogicPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    if (hasAdvance())
        for (plui::ControlId id : layout.advanceButtons) dx.prepare(id);
    DDX_QbMfcEdit(dx, layout.valueEdit, myValueEdit);
    if (!hasAdvance()) return;
    dx.check(layout.autoAdvanceCheck, myAutoAdvance);
    // One integer stands for the whole group of three buttons, which is named by its first button.
    dx.radio(layout.advanceButtons[0], myAdvance);
    // Done only when values go to the controls: the modes can be chosen only while auto-advance is
    // on.
    if (!dx.saving())
        for (plui::ControlId id : layout.advanceButtons)
            dx.dialog().control<plui::Window>(id).enable(myAutoAdvance != 0);
}

bool KxLogicPropPage::onCommand(plui::ControlId id, int code) {
    if (id == layout.valueEdit && code == QBMFC_APPLY) {
        OnChangeCount();
        return true;
    }
    // On pages without advance controls their ids are 0, so hasAdvance is asked first to keep an
    // id of 0 from matching.
    if (hasAdvance() && code == plui::code::Clicked) {
        if (id == layout.autoAdvanceCheck) {
            OnAutoAdvance();
            return true;
        }
        for (plui::ControlId button : layout.advanceButtons)
            if (id == button) {
                OnAdvanceType();
                return true;
            }
    }
    return KxCPropertyPage::onCommand(id, code);
}

// Takes over the command: it is disposed of here when there is no command manager or when
// execution fails or is cancelled, and otherwise left alone after execute. Callers must not use it
// afterwards. Null is accepted, so a command that could not be allocated may be passed straight
// in.
void KxLogicPropPage::run(QbCmd* cmd, bool chained) {
    if (cmd == nullptr) return;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) {
        QbCmd::dispose(cmd);
        return;
    }
    // Set before execute, so that the manager sees on execution whether the command belongs to the
    // preceding one.
    cmd->setChained(chained);
    const QbCmd::Result r = cmds->execute(cmd, QbCompletionTask::theNullTask);
    if (r == QbCmd::Failed || r == QbCmd::Cancelled) QbCmd::dispose(cmd);
}

// Only builds the command; nothing changes until it is given to run. Needs myEffect to be set,
// which the handlers check first.
QbCmd* KxLogicPropPage::setInt(const char* field, int value, const char* name, unsigned int nameId,
                               unsigned int tipId) {
    auto* cmd = new (std::nothrow) KxSetSFInt32Cmd(QbString(name), getMetaMgr());
    if (cmd == nullptr) return nullptr;
    cmd->setElementId(myEffect->getId());
    cmd->setFieldName(field);
    cmd->setValue(value);
    cmd->setLocalName(kLogicModule, nameId);
    cmd->setToolTip(kLogicModule, tipId);
    return cmd;
}

void KxLogicPropPage::OnChangeCount() {
    if (myEffect == nullptr) return;
    int oldCount = 0;
    // The old count is read from the element before the command overwrites it, because
    // changeInputCount needs both numbers.
    myEffect->getPropertyTable().getValue(QbString(layout.countField), oldCount);
    const int newCount = myValueEdit.getValue();
    run(setInt(layout.countField, newCount, "", layout.countNameId, layout.countTipId), false);
    // The counter has no wired field, so its change is this single command.
    if (layout.wiredField != nullptr && newCount != oldCount) changeInputCount(oldCount, newCount);
}

// Expects the count command to have run already, as everything here is chained to it.
void KxLogicPropPage::changeInputCount(int oldCount, int newCount) {
    const QbString wired(layout.wiredField);
    auto entryToZero = [&](int index) {
        auto* cmd = new (std::nothrow) KxSet1MFInt32Cmd(QbString(""), getMetaMgr());
        if (cmd == nullptr) return;
        cmd->setElementId(myEffect->getId());
        cmd->setFieldName(layout.wiredField);
        cmd->setIndex(static_cast<uint32_t>(index));
        cmd->setValue(0);
        run(cmd, true);
    };
    // Going from 2 to 5 sets entries 2, 3 and 4 to 0, so the new taps start as unwired.
    for (int i = oldCount; i < newCount; ++i) entryToZero(i);
    const char* prefix = layout.countsOutputs ? "outEvent" : "inEvent";
    // Going from 5 to 3 handles taps 3 and 4. An entry that is 0 or lies past the end of the list
    // has no counted wires and is skipped.
    for (int i = newCount; i < oldCount; ++i) {
        SoMFInt32* counts = myEffect->getWiredCounts();
        if (counts == nullptr || i >= counts->getNum() || (*counts)[i] == 0) continue;
        uint32_t w = 0;
        while (true) {
            KxWire* wire =
                layout.countsOutputs ? myEffect->getOutputWire(w) : myEffect->getInputWire(w);
            if (wire == nullptr) break;
            const QbString name = layout.countsOutputs ? wire->getFromName() : wire->getToName();
            // w moves on only past wires that stay. After a deletion the next wire takes the same
            // index, so stepping on would miss it.
            if (!logicPageTapIs(name, prefix, i)) {
                ++w;
                continue;
            }
            auto* cmd = new (std::nothrow) KxDeleteWireCmd(QbString(""), getMetaMgr());
            if (cmd == nullptr) break;
            cmd->setWireId(wire->getId());
            run(cmd, true);
            // A wire the command could not delete is passed over.
            KxWire* now =
                layout.countsOutputs ? myEffect->getOutputWire(w) : myEffect->getInputWire(w);
            // Without this step a wire that is still there would be found again and the loop would
            // not end.
            if (now == wire) ++w;
        }
        entryToZero(i);
    }
    // The cut comes last: the loop above reads the entries of the removed inputs, and on a list
    // already shortened it would skip them and leave their wires. Where the layout asks for no
    // cut, the entries stay in the list as zeros.
    if (layout.cutsWiredList && newCount < oldCount) {
        // Through the chain too, so that undo gives the list back.
        auto* cut = new (std::nothrow) KxLogicCutListCmd(QbString(""), getMetaMgr());
        if (cut == nullptr) return;
        cut->setElementId(myEffect->getId());
        cut->setFieldName(layout.wiredField);
        cut->setCount(newCount);
        run(cut, true);
    }
}

void KxLogicPropPage::OnAdvanceType() {
    if (myEffect == nullptr) return;
    const int before = myAdvance;
    // updateData(true) reads the controls into the members, so the old value is saved first.
    // Clicking the mode already chosen makes no command and thus no undo step.
    if (!updateData(true) || myAdvance == before) return;
    run(setInt("advance", myAdvance, "SetSFInt32", 25, 26), false);
}

void KxLogicPropPage::OnAutoAdvance() {
    if (myEffect == nullptr) return;
    const int before = myAutoAdvance;
    // Same pattern as OnAdvanceType, but with a boolean command.
    if (!updateData(true) || myAutoAdvance == before) return;
    auto* cmd = new (std::nothrow) KxSetSFBoolCmd(QbString("SetSFBool"), getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setElementId(myEffect->getId());
    cmd->setFieldName("autoAdvance");
    cmd->setValue(myAutoAdvance);
    cmd->setLocalName(kLogicModule, 27);
    cmd->setToolTip(kLogicModule, 28);
    run(cmd, false);
}

// The upper limit 12 equals KxLogicEffect::kMaxTaps, giving taps 0 to 11. With a higher limit here
// alone, logicTapNumber would answer -1 for the extra taps and their wires would not be counted.
KxLogicAndPropPage::KxLogicAndPropPage(const QbString& module)
    : KxLogicPropPage(module, {templateId,
                               1127,
                               "numInputs",
                               2,
                               12,
                               23,
                               24,
                               "inputIsWired",
                               false,
                               0,
                               {0, 0, 0},
                               false}) {}

// The null wired field keeps changeInputCount from running, and the zero ids switch off the
// advance controls.
KxLogicCounterPropPage::KxLogicCounterPropPage(const QbString& module)
    : KxLogicPropPage(
          module,
          {templateId, 1122, "countTo", 2, 9999, 21, 22, nullptr, false, 0, {0, 0, 0}, false}) {}

// Uses the and-element's count field, limits and wired list, but adds the advance controls and is
// the one layout that cuts the list.
KxLogicSelectorPropPage::KxLogicSelectorPropPage(const QbString& module)
    : KxLogicPropPage(module, {templateId,
                               1134,
                               "numInputs",
                               2,
                               12,
                               23,
                               24,
                               "inputIsWired",
                               false,
                               1120,
                               {1129, 1135, 1124},
                               true}) {}

// With countsOutputs true, the page looks at the wires leaving the element and at "outEvent"
// names.
KxLogicSplitterPropPage::KxLogicSplitterPropPage(const QbString& module)
    : KxLogicPropPage(module, {templateId,
                               1128,
                               "numOutputs",
                               2,
                               12,
                               29,
                               30,
                               "outputIsWired",
                               true,
                               1123,
                               {1131, 1126, 1133},
                               false}) {}
