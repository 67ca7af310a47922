/*
 * Loads PROTO definitions on demand for the sub-effect classes and fetches their module strings.
 */
#include <basics/QbTaskRegistrar.h>
#include <framework/KxProtoFile.h>
#include <initiator/KxSubEffectFamily.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/ZvProtoDef.h>

bool KxSubEffectFamily::requireProtoDef(ZvProtoDef*& slot, const QbString& implFile,
                                        const QbString& protoName) {
    // The slot is the class's shared pointer, so a successful read serves later sub-effects too.
    // After a failure it stays null, and the next call reads again and reports again.
    if (slot == nullptr) KxLoadProtoDefInto(slot, implFile, protoName);
    if (slot != nullptr) return true;
    const QbCharString name(protoName);
    KxErrorMgr::postErrorMessage(QbString("fieldsheet"), kMissingProtoMessage,
                                 static_cast<const char*>(name), 0);
    return false;
}

QbString KxSubEffectFamily::moduleString(const char* module, unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString(module), id, text)) return QbString();
    return text;
}
