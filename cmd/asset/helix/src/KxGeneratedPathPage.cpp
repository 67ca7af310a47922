/*
 * Runs the property page of a generated path, with control ids and parameter numbers taken from a
 * Layout so that a derived page supplies little beyond makeUpdateCmd. Asset values reach the
 * controls through updateAttributes and loadValues. Changes made in the controls come in through
 * onCommand or onScroll, pass through update or changeFacets, and reach the asset as commands sent
 * by execute. The busy flag is shared by both directions: it stops a refresh from starting inside
 * another refresh or inside a parameter command.
 */
#include <basics/QbCompletionTask.h>
#include <framework/KxMetaMgr.h>
#include <helix/KxGeneratedPath.h>
#include <helix/KxGeneratedPathPage.h>
#include <managers/KxCmdMgr.h>
#include <path/KxPathSelectCmds.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <new>
#include <utility>

namespace plui = plat::ui;

// The base reads templateId before pageLayout is moved from. radioIndex takes its size from
// layout, not from the moved argument, so the class must declare layout ahead of radioIndex.
KxGeneratedPathPage::KxGeneratedPathPage(QbString module, Layout pageLayout)
    : KxCPropertyPage(module, pageLayout.templateId, 0),
      layout(std::move(pageLayout)),
      radioIndex(layout.radios.size(), 0) {
    facetsEdit.setRange(kMinFacets, kMaxFacets);
    turnsEdit.setRange(1.0f, 99.0f);
    turnsEdit.setFormat("%.4g");
    turnsEdit.setSpinIncrement(0.25f);
    amountEdit.setRange(0.0f, 100.0f);
}

bool KxGeneratedPathPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    control<plui::Slider>(layout.slider).setRange(kMinFacets, kMaxFacets);
    facetsEdit.showSpinner(true);
    turnsEdit.showSpinner(true);
    amountEdit.showSpinner(true);
    // No appearance inspector reaches the plug-ins yet, so the button
    // stays off rather than promising one.
    control<plui::PushButton>(layout.appearance).enable(false);
    updateAttributes();
    return true;
}

// An asset of another kind becomes null here. updateAttributes then returns at once, so the
// controls keep their earlier contents, and onCommand hands everything to the base page.
void KxGeneratedPathPage::setAsset(KxAsset* newAsset) {
    asset = dynamic_cast<KxGeneratedPathAsset*>(newAsset);
    updateAttributes();
}

void KxGeneratedPathPage::loadValues() {
    turnsEdit.setValue(asset->getParameter(layout.turnsParameter));
    amountEdit.setValue(asset->getParameter(layout.amountParameter));
    facetsEdit.setValue(asset->getNumFacets());
    for (size_t i = 0; i < layout.radios.size(); ++i)
        radioIndex[i] = asset->getParameter(layout.radios[i].parameter) != 0 ? 1 : 0;
    if (layout.check != 0) checkState = asset->getParameter(layout.checkParameter) != 0 ? 1 : 0;
}

void KxGeneratedPathPage::updateAttributes() {
    if (asset == nullptr || busy) return;
    busy = true;
    loadValues();
    // Without a window only the members are loaded; the slider and the data exchange need the
    // controls to exist.
    if (hasWindow()) {
        control<plui::Slider>(layout.slider).setPosition(asset->getNumFacets());
        updateData(false);
    }
    busy = false;
}

void KxGeneratedPathPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.prepare(layout.appearance);
    dx.prepare(layout.slider);
    // The groups' second buttons index 1; the exchange reads the group by
    // its first.
    for (size_t i = 0; i < layout.radios.size(); ++i) {
        dx.radio(layout.radios[i].first, radioIndex[i]);
        // A negative index falls back to the first button, so it is not passed on as a parameter
        // value.
        if (radioIndex[i] < 0) radioIndex[i] = 0;
    }
    DDX_QbMfcEdit(dx, layout.facetsEdit, facetsEdit);
    DDX_QbMfcEdit(dx, layout.turnsEdit, turnsEdit);
    DDX_QbMfcEdit(dx, layout.amountEdit, amountEdit);
    if (layout.check != 0) {
        dx.check(layout.check, checkState);
        for (plui::ControlId id : layout.enabledByCheck)
            dx.dialog().control<plui::Window>(id).enable(checkState != 0);
    }
}

bool KxGeneratedPathPage::onCommand(plui::ControlId id, int code) {
    if (asset == nullptr) return KxCPropertyPage::onCommand(id, code);
    for (size_t i = 0; i < layout.radios.size(); ++i) {
        const Radio& r = layout.radios[i];
        if ((id == r.first || id == r.second) && code == plui::code::Clicked) {
            // When the exchange fails, the click still counts as handled, but no command is made
            // from the values.
            if (!updateData(true)) return true;
            // Comparing with the asset keeps a click on the button already chosen from adding an
            // undo step: with the parameter at 0, clicking the first button gives index 0 and
            // nothing is sent.
            if (radioIndex[i] != (asset->getParameter(r.parameter) != 0 ? 1 : 0))
                update(r.parameter, static_cast<float>(radioIndex[i]));
            return true;
        }
    }
    if (layout.check != 0 && id == layout.check && code == plui::code::Clicked) {
        if (!updateData(true)) return true;
        if (checkState != (asset->getParameter(layout.checkParameter) != 0 ? 1 : 0))
            update(layout.checkParameter, checkState != 0 ? 1.0f : 0.0f);
        return true;
    }
    // The edits act when their value is applied, not on each keystroke, so typing a number makes
    // one command.
    if (code == QBMFC_APPLY) {
        if (id == layout.turnsEdit) {
            update(layout.turnsParameter, turnsEdit.getValue());
            return true;
        }
        if (id == layout.amountEdit) {
            update(layout.amountParameter, amountEdit.getValue());
            return true;
        }
        if (id == layout.facetsEdit) {
            // changeFacets alters only the asset, so the slider has to be moved along with the
            // edit here; onScroll does the reverse.
            control<plui::Slider>(layout.slider).setPosition(facetsEdit.getValue());
            changeFacets(facetsEdit.getValue());
            return true;
        }
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxGeneratedPathPage::onScroll(plui::Orientation o, plui::Scroll how, int pos,
                                   plui::Window* bar) {
    auto& slider = control<plui::Slider>(layout.slider);
    changeFacets(slider.position());
    facetsEdit.setValue(slider.position());
    KxCPropertyPage::onScroll(o, how, pos, bar);
}

// While the command runs, busy turns any call to updateAttributes into a no-op, so the control
// being handled is not reloaded underneath its own handler.
void KxGeneratedPathPage::update(int parameter, float value) {
    busy = true;
    execute(makeUpdateCmd(asset->getId(), parameter, value));
    busy = false;
}

// An unchanged count makes no command, so scroll messages that leave the slider where it was add
// nothing to the undo history.
void KxGeneratedPathPage::changeFacets(int count) {
    if (asset == nullptr || count == asset->getNumFacets()) return;
    auto* cmd = new (std::nothrow) KxPathSetResCmd(QbString(""), nullptr);
    if (cmd == nullptr) return;
    cmd->setAssetId(asset->getId());
    cmd->setNumFacets(static_cast<unsigned long>(count));
    execute(cmd);
}

// Takes ownership of cmd. The command manager keeps it after a successful run; with no manager, or
// when the run fails, it is deleted here. A null cmd is ignored.
void KxGeneratedPathPage::execute(QbCmd* cmd) {
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmd == nullptr) return;
    if (cmds == nullptr || cmds->execute(cmd, QbCompletionTask::theNullTask) == QbCmd::Failed)
        delete cmd;
}
