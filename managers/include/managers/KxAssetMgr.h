#pragma once
// The document's asset manager: the root of the asset tree, finding assets
// by id, adding, removing and moving them between groups with their world
// placement kept, the hidden assets, the default-name counters and the
// asset passes around a save. Every change is announced through named
// callbacks; the manager never owns the assets.

#include <basics/QbCallbackObj.h>
#include <basics/QbString.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxElement.h>
#include <framework/KxMgr.h>
#include <scenecore/SbMatrix.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KxAsset;
class KxBackgroundAsset;
class KxBasicGroupAsset;
class KxLetterAssetServices;
class KxElementId;
class KxElementType;
class KxTopGroupAsset;

class KxAssetMgr : public KxMgr, public KxAssetMgrServices {
public:
    static const char* const gMyName;
    static const QbCallbackID ASSET_ADDED_CB;
    static const QbCallbackID ASSET_DELETED_CB;
    static const QbCallbackID ASSET_APPEARANCE_CHANGED_CB;
    static const QbCallbackID ASSET_CAMERA_CHANGED_CB;
    static const QbCallbackID ASSET_XFORM_CHANGED_CB;
    static const QbCallbackID ASSET_DEPTH_CHANGED_CB;
    static const QbCallbackID ASSET_CREATED_CB;

    explicit KxAssetMgr(KxMetaMgr* owner);
    ~KxAssetMgr() override;
    KxAssetMgr(const KxAssetMgr&) = delete;
    KxAssetMgr& operator=(const KxAssetMgr&) = delete;

    const char* getName() const override { return gMyName; }

    // Null, and no top group, when the group's scene part cannot be built.
    KxTopGroupAsset* createTopLevelGroup();
    void setTopLevelGroup(KxTopGroupAsset* group);
    KxTopGroupAsset* getTopLevelGroup() const override { return topGroup; }

    // 0, nothing done, without a top group.
    int addAsset(KxAsset* asset, int alreadyInGroup, int withDescendants);
    // The former parent, or null. Only destroy == 1 destroys.
    KxBasicGroupAsset* deleteAsset(KxAsset* asset, int destroy, int withDescendants);

    KxAsset* findAsset(uint32_t idNumber) override;
    virtual KxAsset* findAsset(const KxElementId* id) const;
    KxAsset* findAssetByNumber(uint32_t idNumber) const;
    KxBasicGroupAsset* findParent(const KxElementId* id) const;
    void findAssetAndParent(const KxElementId* id, KxAsset*& asset,
                            KxBasicGroupAsset*& parent) const;

    // Each keeps the asset where it is in the world.
    void appendAssetToGroup(KxBasicGroupAsset* group, KxAsset* asset);
    void insertAssetInGroup(unsigned long index, KxBasicGroupAsset* group, KxAsset* asset);
    void removeAssetFromGroup(KxBasicGroupAsset* group, KxAsset* asset);
    void getAssetMatrix(KxAsset* asset, SbMatrix& result);

    // The top group's own child list, or null.
    const std::vector<KxAsset*>* getAssetList() const;
    // Every leaf in depth-first child order; never a group.
    std::vector<KxAsset*> getAllAssets() const;

    void invokeAppearanceChangedCallbacks(KxAsset* asset);
    void invokeCameraChangedCallbacks();
    void invokeTransformChangedCallbacks(KxAsset* asset) override;
    virtual void invokeDepthChangedCallbacks(KxAsset* asset);
    virtual void invokeCreatedCallbacks(KxAsset* asset);

    // Hidden assets: leaves only, in the order they were hidden, once each.
    void hideAsset(KxAsset* asset);
    void showAsset(KxAsset* asset);
    void showHiddenAssets(std::vector<KxAsset*>& shown);
    void restoreHiddenAssets(const std::vector<KxAsset*>& assets);
    int isAssetHidden(KxAsset* asset) const;
    int anyAssetsHidden() const { return hiddenAssets.empty() ? 0 : 1; }
    unsigned long numAssetsHidden() const { return hiddenAssets.size(); }
    const std::vector<KxAsset*>& getHiddenAssets() const { return hiddenAssets; }
    // Each asset of the document's selection.
    void hideSelectedAssets();
    void showSelectedAssets();

    // Binds the background, or the first one present when null, in the
    // document's scene manager.
    void bindBackground(KxBackgroundAsset* background);
    // Switches off every background image asset but `keep`, so that at most
    // one shows; the hidden assets are left alone.
    void hideOtherBackgroundImageAssets(KxAsset* keep);

    // Once per document: a text asset using fonts the viewer must have.
    void postClientSideFontWarning(const KxLetterAssetServices* text);
    // The string of that warning, in the text asset's module.
    static constexpr unsigned long MSG_CLIENT_SIDE_FONTS = 69;

    // Default names and the project file.
    long getNextDefaultIndex(const KxElementType& type);
    void write(QbString& text) override;
    bool read(QbString& text, int version) override;
    void writeAllAssets(QbString& text);
    void preWrite(KxElement::KxWriteKind kind);
    void postWrite(KxElement::KxWriteKind kind);
    void preWritePrimaryEffects(KxElement::KxWriteKind kind);
    void postWritePrimaryEffects(KxElement::KxWriteKind kind);
    void writePrimaryEffects(QbString& text);
    void deleteAllAssets();

private:
    KxAsset* findAssetInGroup(uint32_t idNumber, KxBasicGroupAsset* group,
                              KxBasicGroupAsset*& parent) const;
    void callChildCallbacks(const QbCallbackID& id, KxAsset* group);
    void moveIntoGroup(KxBasicGroupAsset* group, KxAsset* asset, const unsigned long* index);
    void preWritePrimaryEffects(KxAsset* asset, KxElement::KxWriteKind kind);
    void postWritePrimaryEffects(KxAsset* asset, KxElement::KxWriteKind kind);
    void writePrimaryEffects(KxAsset* asset, QbString& text);
    void warnAboutFontsOf(KxAsset* asset);
    void bindFirstBackground();

    KxTopGroupAsset* topGroup = nullptr;
    std::vector<KxAsset*> hiddenAssets;
    std::map<std::string, uint32_t> defaultNameCounters;
    bool fontWarningPosted = false;
};
