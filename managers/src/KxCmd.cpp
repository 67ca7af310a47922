/*
 * Gives commands a link to their meta manager, a serial number and a display name and tool tip
 * taken from resources. The setters store only a module name and string id; the getters look the
 * text up through loadText on each call, so nothing is cached here. Serials come from one
 * process-wide counter that starts at 1.
 */
#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>
#include <framework/KxResourceMgrServices.h>
#include <managers/KxCmd.h>

namespace {
uint64_t nextCmdSerial = 1;
}

KxCmd::KxCmd(const QbString& typeName, KxMetaMgr* mgr)
    : QbCmd(QbCmdID(typeName)), metaMgr(mgr), serial(nextCmdSerial++) {}

// A copy is another command: it gets its own serial.
KxCmd::KxCmd(const KxCmd& other)
    : QbCmd(other),
      metaMgr(other.metaMgr),
      localNameModule(other.localNameModule),
      toolTipModule(other.toolTipModule),
      localNameId(other.localNameId),
      toolTipId(other.toolTipId),
      dirty(other.dirty),
      serial(nextCmdSerial++) {}

const QbString& KxCmd::doGetType() {
    static const QbString name("KxCmd");
    return name;
}

bool KxCmd::isOfType(const QbString& name) const {
    return name == doGetType() || QbCmd::isOfType(name);
}

QbString KxCmd::loadText(const QbString& module, unsigned int stringId) const {
    QbString text;
    if (metaMgr == nullptr) return text;
    // The text stays as constructed when there is no meta manager or its resource manager does not
    // offer this interface.
    auto* resources = dynamic_cast<KxResourceMgrServices*>(metaMgr->getResourceMgr());
    if (resources != nullptr) resources->LoadStringA(module, stringId, text);
    return text;
}

QbString KxCmd::getLocalName() const { return loadText(localNameModule, localNameId); }

void KxCmd::setLocalName(const QbString& module, unsigned int stringId) {
    localNameModule = module;
    localNameId = stringId;
}

QbString KxCmd::getToolTip() const { return loadText(toolTipModule, toolTipId); }

void KxCmd::setToolTip(const QbString& module, unsigned int stringId) {
    toolTipModule = module;
    toolTipId = stringId;
}
