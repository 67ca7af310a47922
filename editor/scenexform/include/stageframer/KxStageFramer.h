#pragma once
// The transform editor of one document: keeps a frame round every selected
// asset (a rectangle for flat ones, a box for solid ones), the tri-skewer on
// the primary asset while effects have it enabled, the push pin on the
// primary asset's texture while an effect has it enabled, and the links
// through which motion gestures move the selected objects. It follows the
// managers' selection, sub-selection, effect-asset, tri-skewer, push-pin
// and tool notifications.

#include <basics/QbCallbackObj.h>
#include <framework/KxStageFramerServices.h>

#include <vector>

class JwMotionCBData;
class JwMotionGesture;
class JwTangibleObject;
class KxAsset;
class KxDragger;
class KxEffect;
class KxJwTransformObject;
class KxMetaMgr;
class KxMotionMgr;
class KxPushPinDragger;
class KxSelectableElement;
class KxSelectionMgr;
class KxTriSkewerDragger;
class SoNode;
class ZvSearchAction;
class ZvTransform;

// Registers the draggers' classes and fills the main view's factory slot,
// so that every document's main view gets an editor. Once per process.
void kxInstallStageFramer();

class KxStageFramer : public QbCallbackObj, public KxStageFramerServices {
public:
    explicit KxStageFramer(KxMetaMgr* metaMgr);
    ~KxStageFramer() override;
    KxStageFramer(const KxStageFramer&) = delete;
    KxStageFramer& operator=(const KxStageFramer&) = delete;

    // The draggers' classes, before the first editor is made.
    static void initClasses();

    void update() override { verifyAllDraggers(); }

    KxTriSkewerDragger* getTriSkewer() const { return triSkewer; }
    KxPushPinDragger* getPushPin() const { return pushPin; }
    bool isTriSkewerEnabled() const { return triSkewerEnabled; }
    bool isPushPinEnabled() const { return pushPinEnabled; }
    size_t getNumFramesInUse() const { return framesInUse.size(); }
    size_t getNumFreeFrames() const { return freeBoxes.size() + freeRects.size(); }
    size_t getNumSelectedAssetInterests() const { return assetInterests.size(); }
    size_t getNumSelectedEffectInterests() const { return effectInterests.size(); }
    // The editing object on an asset's transform, made when it has none.
    KxJwTransformObject* transformObjectOf(KxAsset* asset);

    static void selectionChangedCB(QbCallbackObj* sender, void* self, void* data);
    static void subSelectionChangedCB(QbCallbackObj* sender, void* self, void* data);
    static void effectAssetChangedCB(QbCallbackObj* sender, void* self, void* data);
    static void triSkewerEnabledCB(QbCallbackObj* sender, void* self, void* data);
    static void triSkewerDisabledCB(QbCallbackObj* sender, void* self, void* data);
    static void pushPinEnabledCB(QbCallbackObj* sender, void* self, void* data);
    static void pushPinDisabledCB(QbCallbackObj* sender, void* self, void* data);
    static void gestureStartCB(QbCallbackObj* sender, void* data, void* gesture);
    static void gestureMiddleCB(QbCallbackObj* sender, void* data, void* gesture);
    static void gestureEndCB(QbCallbackObj* sender, void* data, void* gesture);
    static void reRegisterMotionManagerInterestCB(QbCallbackObj* sender, void* self, void* data);
    static void toolChangeCB(void* editor);

private:
    // A world-editing object whose node gestures move, with the link that
    // moves it; the asset id names the asset whose path changes we follow.
    struct Interest {
        JwTangibleObject* object = nullptr;  // referenced
        JwMotionCBData* data = nullptr;      // owned
        uint32_t assetNumber = 0xFFFFFFFFu;
    };
    struct FrameUse {
        KxDragger* frame = nullptr;          // referenced
        JwTangibleObject* object = nullptr;  // referenced
        bool rectangle = false;
    };

    KxMotionMgr* motionMgr() const;
    KxSelectionMgr* selectionMgr() const;
    int numSelected() const;
    KxSelectableElement* selected(int index) const;
    bool isSelected(KxAsset* asset) const;
    bool isSubSelected(KxAsset* asset) const;
    static bool isCurrentToolSelection();

    bool getElementsFromSelection(KxSelectableElement* element, KxAsset*& asset,
                                  KxEffect*& effect) const;
    KxJwTransformObject* objectOf(ZvTransform* node, bool make);
    KxJwTransformObject* pinObjectOf(KxAsset* asset, bool make);
    KxJwTransformObject* effectXform(KxEffect* effect);
    void setPinOn(KxAsset* asset, bool on);

    void attachSelectionDragger(JwTangibleObject* object, bool rectangle, bool primary,
                                bool subSelected, bool forEffect);
    void detachSelectionDragger(JwTangibleObject* object);
    FrameUse* frameOf(JwTangibleObject* object);
    void setDraggerStyle(SoNode* dragger, bool primary, bool subSelected, bool forEffect);
    void restyleOrAttach(KxAsset* asset, JwTangibleObject* object, bool primary, bool subSelected,
                         bool forEffect);
    void removeTriSkewer(JwTangibleObject* object);
    void attachDragger(KxAsset* asset, JwTangibleObject* object, bool primary, bool forEffect);
    void verifyAllDraggers();

    bool registerMotionManagerInterest(SoNode* node, JwMotionCBData*& data);
    void subscribe(JwMotionCBData* data);
    void unsubscribe(JwMotionCBData* data);
    void addInterest(std::vector<Interest>& list, JwTangibleObject* object, KxAsset* asset);
    void releaseInterest(std::vector<Interest>& list, JwTangibleObject* object);
    void releaseAll(std::vector<Interest>& list);
    bool hasInterest(const std::vector<Interest>& list, JwTangibleObject* object) const;
    void reRegisterAll(KxAsset* sender);
    void forgetEffect(KxEffect* effect);

    void onSelectionChanged(void* data);
    void onSubSelectionChanged(void* data);
    void onEffectAssetChanged(void* data);
    void onTriSkewerEnabled();
    void onTriSkewerDisabled();
    void onPushPinEnabled();
    void onPushPinDisabled();
    void onToolChange();

    KxMetaMgr* metaMgr;
    ZvSearchAction* search = nullptr;
    std::vector<Interest> assetInterests;
    std::vector<Interest> effectInterests;
    std::vector<Interest> effectAssetInterests;
    KxTriSkewerDragger* triSkewer = nullptr;
    bool triSkewerEnabled = false;
    KxPushPinDragger* pushPin = nullptr;
    bool pushPinEnabled = false;
    std::vector<KxDragger*> freeBoxes;
    std::vector<KxDragger*> freeRects;
    std::vector<FrameUse> framesInUse;
    bool singleEffect = false;
    KxSelectableElement* singleEffectElement = nullptr;
};
