#pragma once
// The asset a placement command names, looked up in the document's asset
// manager at every execution and undo (the asset object may have been
// replaced by one with the same id); null when there is none.

class KxAsset;
class KxElementId;
class KxMetaMgr;

KxAsset* kxFindPlacedAsset(KxMetaMgr* meta, const KxElementId& id);
