#pragma once
// The per-document holder of the document's managers. Elements and managers
// reach each other and the document through it; a getter answers null for a
// manager the document did not make. The managers' own classes live above
// the framework, so the getters answer the manager base.

#include <basics/QbMetaMgr.h>

class KxMgr;

class KxMetaMgr : public QbMetaMgr {
public:
    explicit KxMetaMgr(void* doc = nullptr);

    void* getDoc() { return getClientData(); }
    const void* getDoc() const { return getClientData(); }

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

    KxMgr* getDocPropertiesMgr() { return find(mygDocPropertiesMgrToken); }
    const KxMgr* getDocPropertiesMgr() const { return find(mygDocPropertiesMgrToken); }
    KxMgr* getAppDefaultMgr() { return find(mygAppDefaultMgrToken); }
    const KxMgr* getAppDefaultMgr() const { return find(mygAppDefaultMgrToken); }
    KxMgr* getAssetMgr() { return find(mygAssetMgrToken); }
    const KxMgr* getAssetMgr() const { return find(mygAssetMgrToken); }
    KxMgr* getCmdMgr() { return find(mygCmdMgrToken); }
    const KxMgr* getCmdMgr() const { return find(mygCmdMgrToken); }
    KxMgr* getEffectMgr() { return find(mygEffectMgrToken); }
    const KxMgr* getEffectMgr() const { return find(mygEffectMgrToken); }
    KxMgr* getFileMgr() { return find(mygFileMgrToken); }
    const KxMgr* getFileMgr() const { return find(mygFileMgrToken); }
    KxMgr* getResourceMgr() { return find(mygResourceMgrToken); }
    const KxMgr* getResourceMgr() const { return find(mygResourceMgrToken); }
    KxMgr* getSelectionMgr() { return find(mygSelectionMgrToken); }
    const KxMgr* getSelectionMgr() const { return find(mygSelectionMgrToken); }
    KxMgr* getToolMgr() { return find(mygToolMgrToken); }
    const KxMgr* getToolMgr() const { return find(mygToolMgrToken); }
    KxMgr* getPropertiesMgr() { return find(mygPropertiesMgrToken); }
    const KxMgr* getPropertiesMgr() const { return find(mygPropertiesMgrToken); }
    KxMgr* getSubSelectionMgr() { return find(mygSubSelectionMgrToken); }
    KxMgr* getMotionMgr() { return find(mygMotionMgrToken); }

private:
    // Null also for a manager of that name that is not a KxMgr.
    KxMgr* find(const char* name);
    const KxMgr* find(const char* name) const;
};
