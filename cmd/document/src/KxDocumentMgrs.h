#pragma once
// The managers the document commands work on, found through the command's
// meta manager; null when the document has none (the command then fails
// and changes nothing).

#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxFileMgr.h>

#include <string>

inline KxFileMgr* kxDocumentFileMgr(const KxCmd& cmd) {
    KxMetaMgr* meta = cmd.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
}

inline KxDocPropertiesMgr* kxDocumentPropertiesMgr(const KxCmd& cmd) {
    KxMetaMgr* meta = cmd.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxDocPropertiesMgr*>(meta->getDocPropertiesMgr())
                           : nullptr;
}

inline KxAppDefaultMgr* kxDocumentDefaultsMgr(const KxCmd& cmd) {
    KxMetaMgr* meta = cmd.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxAppDefaultMgr*>(meta->getAppDefaultMgr()) : nullptr;
}

inline std::string kxDocumentText(const QbString& text) {
    return std::string(static_cast<const char*>(QbCharString(text)));
}
