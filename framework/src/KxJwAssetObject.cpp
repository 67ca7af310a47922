/*
 * Lets the object behind a scene node lead back to its asset; initClass registers the node type
 * only once.
 */
#include <framework/KxJwAssetObject.h>

SO_NODE_SOURCE(KxJwAssetObject, JwObject);

void KxJwAssetObject::initClass() {
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxJwAssetObject, JwObject, "KxJwAssetObject");
}

KxJwAssetObject::KxJwAssetObject() { SO_NODE_CONSTRUCTOR(KxJwAssetObject); }

KxJwAssetObject::KxJwAssetObject(KxAsset* owner) : asset(owner) {
    SO_NODE_CONSTRUCTOR(KxJwAssetObject);
}

KxJwAssetObject::~KxJwAssetObject() = default;
