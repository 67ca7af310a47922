#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxEffectMgr.h>

namespace {
KxEffectMgr* createEffectMgrOf(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
}
}  // namespace

KxCreateEffectCommand::KxCreateEffectCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {}

KxCreateEffectCommand::KxCreateEffectCommand(const KxCreateEffectCommand& other) : KxCmd(other) {}

KxCreateEffectCommand::~KxCreateEffectCommand() {
    if (effect != nullptr && !inDocument) {
        effect->destroy();
        delete effect;
    }
}

const QbString& KxCreateEffectCommand::doGetType() {
    static const QbString name("KxCreateEffectCommand");
    return name;
}

bool KxCreateEffectCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd::Result KxCreateEffectCommand::doExecute() {
    KxEffectMgr* effects = createEffectMgrOf(getMetaMgr());
    if (effects == nullptr) return Failed;
    // Redo puts back the effect the first run made, so that the wires and
    // slot commands after this one still find it by its elemId.
    if (effect == nullptr) effect = createEffect();
    if (effect == nullptr) return Failed;
    effects->addEffect(effect, 0);
    inDocument = true;
    return Executed;
}

QbCmd::Result KxCreateEffectCommand::doUnexecute() {
    KxEffectMgr* effects = createEffectMgrOf(getMetaMgr());
    if (effects == nullptr || effect == nullptr || !inDocument) return Failed;
    effects->deleteEffect(effect, 0);
    inDocument = false;
    return Unexecuted;
}
