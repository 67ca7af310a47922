#include <framework/KxMetaMgr.h>

const char* const KxMetaMgr::mygDocPropertiesMgrToken = "KxDocPropertiesMgr";
const char* const KxMetaMgr::mygAppDefaultMgrToken = "KxAppDefaultMgr";
const char* const KxMetaMgr::mygAssetMgrToken = "KxAssetMgr";
const char* const KxMetaMgr::mygCmdMgrToken = "KxCmdMgr";
const char* const KxMetaMgr::mygEffectMgrToken = "KxEffectMgr";
const char* const KxMetaMgr::mygFileMgrToken = "KxFileMgr";
const char* const KxMetaMgr::mygResourceMgrToken = "KxResourceMgr";
const char* const KxMetaMgr::mygSelectionMgrToken = "KxSelectionMgr";
const char* const KxMetaMgr::mygToolMgrToken = "KxToolMgr";
const char* const KxMetaMgr::mygPropertiesMgrToken = "KxPropertiesMgr";
const char* const KxMetaMgr::mygSubSelectionMgrToken = "KxSubSelectionMgr";
const char* const KxMetaMgr::mygMotionMgrToken = "KxMotionMgr";

KxMetaMgr::KxMetaMgr(KxDocServices* doc) : QbMetaMgr(doc) {}
