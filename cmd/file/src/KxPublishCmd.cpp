/*
 * Tells the effects that a write is coming and then has the file manager publish the document. A
 * missing effect manager only skips the first step, while a missing file manager fails the
 * command.
 */
#include <file/KxPublishCmd.h>

#include "KxFileCmdSupport.h"

#include <framework/KxMetaMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFileMgr.h>

KxPublishCmd::KxPublishCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("file"), 7);
    setToolTip(QbString("file"), 8);
}

KxPublishCmd::KxPublishCmd(const KxPublishCmd& other) : KxCmd(other) {}

KxPublishCmd::~KxPublishCmd() = default;

const QbString& KxPublishCmd::doGetType() {
    static const QbString type("KxPublishCmd");
    return type;
}

bool KxPublishCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxPublishCmd::clone() const { return new KxPublishCmd(*this); }

QbCmd::Result KxPublishCmd::doExecute() {
    KxFileMgr* files = kxFileCmdFileMgr(*this);
    // Previews end first: they stand in the assets' own fields.
    KxMetaMgr* meta = getMetaMgr();
    if (auto* effects =
            meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr)
        effects->invokeBeforeWriteCallbacks();
    // Error 9 covers both a missing file manager and a publish that answers false. It is posted in
    // addition to messages from the publish itself.
    if (files != nullptr && files->publish()) return ExecutedNoRecord;
    kxFileCmdPostError(9, nullptr);
    return Failed;
}
