#pragma once
// The editing object on an asset's PROTO instance node: a node found by
// picking or searching leads back to the asset that owns it.

#include <scenecore/JwObject.h>

class KxAsset;

class KxJwAssetObject : public JwObject {
    SO_NODE_HEADER(KxJwAssetObject);

public:
    static void initClass();
    KxJwAssetObject();
    explicit KxJwAssetObject(KxAsset* owner);

    void setAsset(KxAsset* owner) { asset = owner; }
    KxAsset* getAsset() const { return asset; }

protected:
    ~KxJwAssetObject() override;

private:
    KxAsset* asset = nullptr;
};
