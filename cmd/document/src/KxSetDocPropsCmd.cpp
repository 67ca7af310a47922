/*
 * Supplies a command that alters no document state: running and undoing it only report success. It
 * can still take its place in a chain beside the commands that do the work.
 */
#include <document/KxSetDocPropsCmd.h>

KxSetDocPropsCmd::KxSetDocPropsCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("document"), 1);
    setToolTip(QbString("document"), 1);
}

KxSetDocPropsCmd::KxSetDocPropsCmd(const KxSetDocPropsCmd& other) : KxCmd(other) {}

KxSetDocPropsCmd::~KxSetDocPropsCmd() = default;

const QbString& KxSetDocPropsCmd::doGetType() {
    static const QbString type("KxSetDocPropsCmd");
    return type;
}

bool KxSetDocPropsCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetDocPropsCmd::clone() const { return new KxSetDocPropsCmd(*this); }

// Looks up no manager, so it can't return Failed for a missing one.
QbCmd::Result KxSetDocPropsCmd::doExecute() { return Executed; }

QbCmd::Result KxSetDocPropsCmd::doUnexecute() { return Unexecuted; }
