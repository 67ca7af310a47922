#include <traildrive/KxTrailDrivePropPage.h>

#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <traildrive/KxTrailDriveCmds.h>
#include <trailmove/KxTrailEffectFrame.h>

#include <new>

namespace plui = plat::ui;

namespace {
KxSetSFInt32Cmd* makeReverseDriveCmd(KxMetaMgr* meta) {
    return new (std::nothrow) KxReverseDriveCmd(QbString(""), meta);
}

KxCmd* makeHideDriveCloneCmd(KxMetaMgr* meta, const KxElementId* id) {
    auto* cmd = new (std::nothrow) KxHideDriveCloneCmd(QbString(""), meta);
    if (cmd != nullptr) cmd->setElementId(id);
    return cmd;
}

KxCmdMgr* lookAheadCmds(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
}

constexpr KxTrailPropPage::Ids kTrailDriveIds{KxTrailDrivePropPage::templateId,
                                              KxTrailDrivePropPage::kReverse,
                                              KxTrailDrivePropPage::kShowClone,
                                              KxTrailDrivePropPage::kPositionSlider,
                                              KxTrailDrivePropPage::kPathCombo,
                                              KxTrailDrivePropPage::kNoPathNotice,
                                              16,
                                              20,
                                              18,
                                              1};
}  // namespace

KxTrailDrivePropPage::KxTrailDrivePropPage(const QbString& module)
    : KxTrailPropPage(module, kTrailDriveIds, &makeReverseDriveCmd, &makeHideDriveCloneCmd) {}

KxTrailDrivePropPage::~KxTrailDrivePropPage() { closeDrags(); }

bool KxTrailDrivePropPage::onInitDialog() {
    control<plui::Slider>(kLookAheadSlider).setRange(0, 1000);
    return KxTrailPropPage::onInitDialog();
}

void KxTrailDrivePropPage::setEffect(KxEffect* shown) {
    KxTrailPropPage::setEffect(shown);
    if (!hasWindow()) return;
    float amount = 0;
    if (getEffect() != nullptr)
        getEffect()->getPropertyTable().getValue(QbString("tanLookAheadAmount"), amount);
    control<plui::Slider>(kLookAheadSlider).setPosition(static_cast<int>(amount * 1000));
}

void KxTrailDrivePropPage::closeDrags() {
    KxTrailPropPage::closeDrags();
    KxCmdMgr* cmds = lookAheadCmds(lookAheadMeta);
    lookAheadMeta = nullptr;
    if (cmds != nullptr) cmds->endChain();
}

bool KxTrailDrivePropPage::scrollSteerAhead(int code, int position) {
    if (code == KxTrailParamDrag::kEndScroll && isLookAheadDragOpen()) {
        closeDrags();
        return false;
    }
    KxTrailEffectFrame* shown = getEffect();
    KxMetaMgr* meta = getMetaMgr();
    KxCmdMgr* cmds = lookAheadCmds(meta);
    if (shown == nullptr || cmds == nullptr || position < 0 || position > 1000) return false;
    const float amount = static_cast<float>(position) * 0.001F;
    float current = 0;
    shown->getPropertyTable().getValue(QbString("tanLookAheadAmount"), current);
    if (amount == current) return false;
    auto* cmd = new (std::nothrow) KxSetLookAheadCmd(QbString("LookAhead"), meta);
    if (cmd == nullptr) return false;
    cmd->setEffectId(shown->getId());
    cmd->setTanAhead(amount);
    if (!isLookAheadDragOpen()) {
        lookAheadMeta = meta;
        cmds->beginChain();
    }
    return KxCmdMgr::executeFor(meta, cmd) == QbCmd::Executed;
}

void KxTrailDrivePropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos,
                                    plui::Window* bar) {
    if (bar != nullptr && bar == &control<plui::Slider>(kLookAheadSlider)) {
        scrollSteerAhead(scrollCode(how), control<plui::Slider>(kLookAheadSlider).position());
        KxCPropertyPage::onScroll(o, how, pos, bar);
        return;
    }
    KxTrailPropPage::onScroll(o, how, pos, bar);
}
