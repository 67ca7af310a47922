#pragma once
// What the framework calls on the document's asset manager. The asset
// manager implements this.

#include <cstdint>

class KxAsset;
class KxTopGroupAsset;

class KxAssetMgrServices {
public:
    virtual ~KxAssetMgrServices() = default;
    // The asset of that id number, or null.
    virtual KxAsset* findAsset(uint32_t idNumber) = 0;
    // Tells the subscribers that the asset's transforms changed.
    virtual void invokeTransformChangedCallbacks(KxAsset*) {}
    // The root of the asset tree, or null.
    virtual KxTopGroupAsset* getTopLevelGroup() const { return nullptr; }
};
