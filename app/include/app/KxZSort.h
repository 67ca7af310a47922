#pragma once
// The depth order of a document's flat assets (placards, images, text and
// the like): assets whose outlines overlap on one plane are kept at
// distinct depths kZSortStep apart along the plane's normal. A new asset
// goes in front of what it overlaps; an asset moved onto another's depth
// pushes that one back, in the same undo step; and the four ordering
// commands of the document move the first selected asset.

#include <app/KxSelectionEditCommands.h>
#include <app/KxZSortLayer.h>
#include <basics/QbCallbackObj.h>

#include <list>
#include <memory>

class KxAssetMgr;

class KxZSort : public KxDepthSorter, public QbCallbackObj {
public:
    explicit KxZSort(KxMetaMgr* meta);
    ~KxZSort() override;
    KxZSort(const KxZSort&) = delete;
    KxZSort& operator=(const KxZSort&) = delete;

    // Automatic placement; on at construction.
    void setAdjustDepths(bool on) { adjustDepths = on; }
    bool getAdjustDepths() const { return adjustDepths; }

    // Flat assets and text assets; never a background image.
    static bool isSortable(const KxAsset* asset);

    bool canBringForward(KxAsset* asset) override;
    bool canSendBackward(KxAsset* asset) override;
    void bringForward(KxAsset* asset) override;
    void bringToFront(KxAsset* asset) override;
    void sendBackward(KxAsset* asset) override;
    void sendToBack(KxAsset* asset) override;
    // Enters every flat asset of the document afresh, as after reading it.
    void rebuild() override;

    // Mode 0: a newly created asset, placed in front of what it overlaps;
    // mode 1: an added or moved one, which pushes back what it lands on.
    void addAsset(KxAsset* asset, int mode);
    void removeAsset(KxAsset* asset);
    void updateAssetDepth(KxAsset* asset);

    // Newest first.
    const std::list<std::unique_ptr<KxZSortLayer>>& getLayers() const { return layers; }
    KxZSortNode* findNode(const KxAsset* asset, KxZSortLayer** layer = nullptr) const;

private:
    static void addedCB(QbCallbackObj*, void* self, void* asset);
    static void deletedCB(QbCallbackObj*, void* self, void* asset);
    static void movedCB(QbCallbackObj*, void* self, void* asset);
    static void depthCB(QbCallbackObj*, void* self, void* asset);
    static void createdCB(QbCallbackObj*, void* self, void* asset);
    KxAssetMgr* assetMgr() const;
    KxZSortLayer* findLayer(KxZSortNode& node);
    KxZSortNode* sortedNode(const KxAsset* asset, KxZSortLayer*& layer) const;
    using Query = KxZSortNode* (KxZSortLayer::*)(const KxZSortNode&) const;
    void order(KxAsset* asset, Query query, bool behind, bool push);
    void forEachAsset(KxAsset* group);

    KxMetaMgr* meta;
    // The manager subscribed to, kept for the unsubscription.
    KxAssetMgr* subscribed = nullptr;
    bool adjustDepths = true;
    std::list<std::unique_ptr<KxZSortLayer>> layers;
};
