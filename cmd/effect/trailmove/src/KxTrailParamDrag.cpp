/*
 * Turns slider positions into KxSetEffectParamCmd commands and groups those of one drag in a
 * command chain. The first real change opens the chain, and kEndScroll or close() ends it;
 * chainMeta remembers whose command manager holds it.
 */
#include <trailmove/KxTrailParamDrag.h>

#include <effectcommand/KxSetEffectParamCmd.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <scenecore/ZvTransform.h>
#include <trailmove/KxTrailEffectFrame.h>

#include <new>

namespace {
KxCmdMgr* trailDragCmds(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
}
}  // namespace

bool KxTrailParamDrag::scroll(KxMetaMgr* meta, KxTrailEffectFrame* effect, int code, int position) {
    // An end code with no chain open falls through and is handled as an ordinary position.
    if (code == kEndScroll && isOpen()) {
        close();
        return false;
    }
    if (effect == nullptr || position < 0 || position > 1000) return false;
    const float t = static_cast<float>(position) * 0.001F;
    const float before = effect->getCurrentParam();
    // An unmoved slider neither runs a command nor opens a chain; position 500 gives 0.5.
    if (t == before) return false;
    KxAsset* asset = effect->getAsset(0);
    KxCmdMgr* cmds = trailDragCmds(meta);
    if (asset == nullptr || asset->getTransform() == nullptr || cmds == nullptr) return false;
    auto* cmd = new (std::nothrow) KxSetEffectParamCmd(QbString("TransformCmd"), nullptr);
    if (cmd == nullptr) return false;
    cmd->setAsset(asset);
    cmd->setEffect(effect);
    cmd->setTranslation(asset->getTransform()->translation.getValue());
    cmd->setRotation(asset->getTransform()->rotation.getValue());
    cmd->setParam(t);
    cmd->setPreviousParam(before);
    cmd->setFlag(orientationFlag);
    // Opened only after the checks above, so an early return leaves no empty chain behind.
    if (!isOpen()) {
        chainMeta = meta;
        cmds->beginChain();
    }
    return cmds->execute(cmd, QbCompletionTask::theNullTask) == QbCmd::Executed;
}

void KxTrailParamDrag::close() {
    if (!isOpen()) return;
    KxCmdMgr* cmds = trailDragCmds(chainMeta);
    // Cleared before endChain(), so a nested close() returns at once.
    chainMeta = nullptr;
    if (cmds != nullptr) cmds->endChain();
}
