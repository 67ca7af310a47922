/*
 * Carries the kit, part and part name of a detail, and holds a reference on both nodes while they
 * are set. The setters take the new reference before dropping the old, so setting the same node
 * again cannot destroy it.
 */
#include <scenecore/SoNodeKitDetail.h>

#include <scenecore/SoBaseKit.h>

SoNodeKitDetail::SoNodeKitDetail(const SoNodeKitDetail& other) : SoDetail(other) {
    setNodeKit(other.myNodeKit);
    setPart(other.myPart);
    myPartName = other.myPartName;
}

SoNodeKitDetail::~SoNodeKitDetail() {
    setNodeKit(nullptr);
    setPart(nullptr);
}

void SoNodeKitDetail::setNodeKit(SoBaseKit* kit) {
    if (kit != nullptr) kit->ref();
    if (myNodeKit != nullptr) myNodeKit->unref();
    myNodeKit = kit;
}

void SoNodeKitDetail::setPart(SoNode* part) {
    if (part != nullptr) part->ref();
    if (myPart != nullptr) myPart->unref();
    myPart = part;
}
