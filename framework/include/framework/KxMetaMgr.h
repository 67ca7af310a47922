#pragma once
// The per-document holder of the document's managers. Elements and managers
// reach each other and the document through it; a getter answers null for a
// manager the document did not make. The managers' own classes live above
// the framework, so the getters answer the manager base (the command
// manager is a basic-library undo manager, not a KxMgr).

#include <basics/QbMetaMgr.h>

class KxDocServices;

class KxMetaMgr : public QbMetaMgr {
public:
    explicit KxMetaMgr(KxDocServices* doc = nullptr);

    KxDocServices* getDoc() { return static_cast<KxDocServices*>(getClientData()); }
    const KxDocServices* getDoc() const {
        return static_cast<const KxDocServices*>(getClientData());
    }

    static const char* const mygDocPropertiesMgrToken;
    static const char* const mygAppDefaultMgrToken;
    static const char* const mygAssetMgrToken;
    static const char* const mygCmdMgrToken;
    static const char* const mygEffectMgrToken;
    static const char* const mygFileMgrToken;
    static const char* const mygResourceMgrToken;
    static const char* const mygSelectionMgrToken;
    static const char* const mygToolMgrToken;
    static const char* const mygPropertiesMgrToken;
    static const char* const mygSubSelectionMgrToken;
    static const char* const mygMotionMgrToken;

    QbMgr* getDocPropertiesMgr() { return find(mygDocPropertiesMgrToken); }
    const QbMgr* getDocPropertiesMgr() const { return find(mygDocPropertiesMgrToken); }
    QbMgr* getAppDefaultMgr() { return find(mygAppDefaultMgrToken); }
    const QbMgr* getAppDefaultMgr() const { return find(mygAppDefaultMgrToken); }
    QbMgr* getAssetMgr() { return find(mygAssetMgrToken); }
    const QbMgr* getAssetMgr() const { return find(mygAssetMgrToken); }
    QbMgr* getCmdMgr() { return find(mygCmdMgrToken); }
    const QbMgr* getCmdMgr() const { return find(mygCmdMgrToken); }
    QbMgr* getEffectMgr() { return find(mygEffectMgrToken); }
    const QbMgr* getEffectMgr() const { return find(mygEffectMgrToken); }
    QbMgr* getFileMgr() { return find(mygFileMgrToken); }
    const QbMgr* getFileMgr() const { return find(mygFileMgrToken); }
    QbMgr* getResourceMgr() { return find(mygResourceMgrToken); }
    const QbMgr* getResourceMgr() const { return find(mygResourceMgrToken); }
    QbMgr* getSelectionMgr() { return find(mygSelectionMgrToken); }
    const QbMgr* getSelectionMgr() const { return find(mygSelectionMgrToken); }
    QbMgr* getToolMgr() { return find(mygToolMgrToken); }
    const QbMgr* getToolMgr() const { return find(mygToolMgrToken); }
    QbMgr* getPropertiesMgr() { return find(mygPropertiesMgrToken); }
    const QbMgr* getPropertiesMgr() const { return find(mygPropertiesMgrToken); }
    QbMgr* getSubSelectionMgr() { return find(mygSubSelectionMgrToken); }
    QbMgr* getMotionMgr() { return find(mygMotionMgrToken); }

private:
    QbMgr* find(const char* name) { return getMgr(name); }
    const QbMgr* find(const char* name) const { return getMgr(name); }
};
