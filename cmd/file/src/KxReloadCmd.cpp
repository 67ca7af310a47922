/*
 * Walks the asset tree from the top group and gives each URL asset its own file again, which makes
 * it load the media anew. Groups are only passed through, and assets of other kinds are skipped.
 * The command reports no failure, even when the document has no asset manager.
 */
#include <file/KxReloadCmd.h>

#include "KxFileCmdSupport.h"

#include <framework/KxGroupAsset.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SoMFString.h>

#include <string>
#include <vector>

KxReloadCmd::KxReloadCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("file"), 7);
    setToolTip(QbString("file"), 8);
}

KxReloadCmd::KxReloadCmd(const KxReloadCmd& other) : KxCmd(other) {}

KxReloadCmd::~KxReloadCmd() = default;

const QbString& KxReloadCmd::doGetType() {
    static const QbString type("KxReloadCmd");
    return type;
}

bool KxReloadCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxReloadCmd::clone() const { return new KxReloadCmd(*this); }

QbCmd::Result KxReloadCmd::doExecute() {
    KxAssetMgr* assets = kxFileCmdAssetMgr(*this);
    if (assets != nullptr) reloadAsset(assets->getTopLevelGroup());
    return ExecutedNoRecord;
}

// A null asset fails both casts and is skipped, so an absent top group does no harm.
void KxReloadCmd::reloadAsset(KxAsset* asset) {
    if (auto* group = dynamic_cast<KxBasicGroupAsset*>(asset)) {
        // A copy: reloading may change the members' list.
        const std::vector<KxAsset*> members = group->getAssetList();
        for (KxAsset* member : members) reloadAsset(member);
        return;
    }
    auto* media = dynamic_cast<KxURLAsset*>(asset);
    if (media == nullptr) return;
    auto* urls = dynamic_cast<SoMFString*>(media->getPropertyTable().getField(QbString("url")));
    // Only the first URL counts. With none, `path` stays empty and setUrl below receives an empty
    // name.
    const std::string url = urls != nullptr && urls->getNum() > 0 ? (*urls)[0].getString() : "";
    std::string path;
    // A web address is no file to reload from: the asset keeps it rather
    // than lose it to an empty name.
    if (!url.empty() && !KxFileMgr::convertUrlToDos(url, path)) return;
    media->setUrl(QbString(path.c_str()), getMetaMgr());
}
