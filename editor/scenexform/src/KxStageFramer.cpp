/*
 * Keeps the handles on selected assets and effects in step with the selection, the current tool
 * and the tri-skewer and push pin switches. Manager callbacks arrive in static functions, which
 * pass them to the matching member function; that one updates its part and often ends in
 * verifyAllDraggers, where attachDragger picks a handle for each element. The one tri-skewer and
 * the one push pin move between objects, while frames are drawn from two pools and tracked in
 * `framesInUse`. Three interest lists tie gesture callbacks to the scene paths of the objects
 * involved.
 */
#include <stageframer/KxStageFramer.h>

#include <basics/QbString.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxJwTransformObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <managers/KxToolMgr.h>
#include <placard/KxBackgroundImageAsset.h>
#include <scenecore/JwMotionCBData.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvTransform.h>
#include <stageframer/KxBlueBoxDragger.h>
#include <stageframer/KxBlueRectDragger.h>
#include <stageframer/KxPushPinDragger.h>
#include <stageframer/KxTriSkewerDragger.h>

#include <algorithm>
#include <memory>

namespace {

// What moves and what the links respond to: the selection and its objects.
constexpr int kFramerMotionMask = 3;
// Each bit is one step along the line: 0xFFFF leaves no gap, while 0x0F0F alternates four steps
// off and four on.
constexpr unsigned short kSolidLines = 0xFFFF;
constexpr unsigned short kDashedLines = 0x0F0F;

const SbColor kFramerBlue(0.3f, 0.5f, 1.0f);
const SbColor kFramerDarkBlue(0.0f, 0.2f, 0.6f);
const SbColor kFramerRed(1.0f, 0.0f, 0.0f);
const SbColor kFramerDarkRed(0.4f, 0.0f, 0.0f);

bool isBackgroundImage(const KxAsset* asset) {
    return dynamic_cast<const KxBackgroundImageAsset*>(asset) != nullptr;
}

// Frames go round what can be seen and picked.
bool isFramable(const KxAsset* asset) {
    return asset != nullptr && asset->isTangible() && !isBackgroundImage(asset);
}

}  // namespace

void kxInstallStageFramer() {
    KxStageFramer::initClasses();
    // The slot receives a factory, not a framer; each call builds a new one that the caller owns.
    KxStageFramerServices::Slot::set(
        [](KxMetaMgr* meta) { return std::make_unique<KxStageFramer>(meta); });
}

void KxStageFramer::initClasses() {
    // The scene library must be up before node classes can be registered with it.
    ZvDB::init();
    KxJwTransformObject::initClass();
    KxBlueRectDragger::initClass();
    KxBlueBoxDragger::initClass();
    KxTriSkewerDragger::initClass();
    KxPushPinDragger::initClass();
}

// --- construction --------------------------------------------------------

KxStageFramer::KxStageFramer(KxMetaMgr* meta) : metaMgr(meta) {
    initClasses();
    {
        // The block limits the naming scope to the building of the skewer; the set-up that follows
        // runs outside it.
        const ZvDB::OstrelReadingScope toolkitNames;
        triSkewer = new KxTriSkewerDragger;
    }
    triSkewer->setMetaMgr(metaMgr);
    // This reference keeps the skewer alive while no object carries it; the pin gets one for the
    // same reason. The destructor gives both up.
    triSkewer->ref();
    triSkewer->setSingleAxisMode(true);
    triSkewer->setSymetricAxisMode(true);
    triSkewer->setSurroundScaleBehavior(TRUE);
    pushPin = new KxPushPinDragger;
    pushPin->setMetaMgr(metaMgr);
    pushPin->ref();
    if (KxMotionMgr* motion = motionMgr()) {
        // The callbacks only report changes, so the state at the start has to be read here.
        triSkewerEnabled = motion->getTriSkewerEnabled();
        pushPinEnabled = motion->getPushPinEnabled();
        motion->setTriSkewerDragger(triSkewer);
        motion->setPushPinDragger(pushPin);
        motion->addCallback(KxMotionMgr::TRISKEWER_ENABLED_CB, &triSkewerEnabledCB, this);
        motion->addCallback(KxMotionMgr::TRISKEWER_DISABLED_CB, &triSkewerDisabledCB, this);
        motion->addCallback(KxMotionMgr::PUSHPIN_ENABLED_CB, &pushPinEnabledCB, this);
        motion->addCallback(KxMotionMgr::PUSHPIN_DISABLED_CB, &pushPinDisabledCB, this);
    }
    if (KxSelectionMgr* selection = selectionMgr())
        selection->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
    if (auto* sub = metaMgr != nullptr
                        ? dynamic_cast<KxSubSelectionMgr*>(metaMgr->getSubSelectionMgr())
                        : nullptr)
        sub->addCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &subSelectionChangedCB, this);
    if (auto* effects =
            metaMgr != nullptr ? dynamic_cast<KxEffectMgr*>(metaMgr->getEffectMgr()) : nullptr)
        effects->addCallback(KxEffectMgr::ASSET_CHANGED_CB, &effectAssetChangedCB, this);
    // Tool changes are reported by static functions, so this registration exists even without a
    // meta manager.
    KxToolMgr::addToolChangeCallback(&toolChangeCB, this);
}

KxStageFramer::~KxStageFramer() {
    // Callbacks go first, so that nothing done further down can call back into a half-destroyed
    // framer. Each removal names the same function and pointer as its registration.
    KxToolMgr::removeToolChangeCallback(&toolChangeCB, this);
    if (auto* effects =
            metaMgr != nullptr ? dynamic_cast<KxEffectMgr*>(metaMgr->getEffectMgr()) : nullptr)
        effects->removeCallback(KxEffectMgr::ASSET_CHANGED_CB, &effectAssetChangedCB, this);
    if (auto* sub = metaMgr != nullptr
                        ? dynamic_cast<KxSubSelectionMgr*>(metaMgr->getSubSelectionMgr())
                        : nullptr)
        sub->removeCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &subSelectionChangedCB,
                            this);
    if (KxSelectionMgr* selection = selectionMgr())
        selection->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
    KxMotionMgr* motion = motionMgr();
    if (motion != nullptr) {
        motion->removeCallback(KxMotionMgr::TRISKEWER_ENABLED_CB, &triSkewerEnabledCB, this);
        motion->removeCallback(KxMotionMgr::TRISKEWER_DISABLED_CB, &triSkewerDisabledCB, this);
        motion->removeCallback(KxMotionMgr::PUSHPIN_ENABLED_CB, &pushPinEnabledCB, this);
        motion->removeCallback(KxMotionMgr::PUSHPIN_DISABLED_CB, &pushPinDisabledCB, this);
    }
    delete search;
    search = nullptr;
    // Nothing of the editor stays in the scene or with the motion manager.
    for (std::vector<Interest>* list : {&assetInterests, &effectInterests, &effectAssetInterests})
        for (const Interest& interest : *list) removeTriSkewer(interest.object);
    while (!framesInUse.empty()) detachSelectionDragger(framesInUse.back().object);
    // By now the skewer is off the linked objects and the frames are back in their pools. The
    // lists had to last until here, as they were used to find those objects.
    releaseAll(assetInterests);
    releaseAll(effectInterests);
    releaseAll(effectAssetInterests);
    // Each frame still has the reference taken when attachSelectionDragger made it. Frames in use
    // would be missed here, which is why they are detached beforehand.
    for (std::vector<KxDragger*>* pool : {&freeBoxes, &freeRects}) {
        for (KxDragger* frame : *pool) frame->unref();
        pool->clear();
    }
    triSkewer->unref();
    pushPin->unref();
}

// --- managers and selection -------------------------------------------------

KxMotionMgr* KxStageFramer::motionMgr() const {
    // Gives null both without a meta manager and when the manager is of another type; callers
    // treat the two alike.
    return metaMgr != nullptr ? dynamic_cast<KxMotionMgr*>(metaMgr->getMotionMgr()) : nullptr;
}

KxSelectionMgr* KxStageFramer::selectionMgr() const {
    return metaMgr != nullptr ? dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr()) : nullptr;
}

int KxStageFramer::numSelected() const {
    KxSelectionMgr* selection = selectionMgr();
    return selection != nullptr ? static_cast<int>(selection->numSelectedElems()) : 0;
}

// An index out of range gives null, so selected(0) can be asked on an empty selection.
KxSelectableElement* KxStageFramer::selected(int index) const {
    KxSelectionMgr* selection = selectionMgr();
    return selection != nullptr && index >= 0 && index < numSelected()
               ? selection->getSelectedElement(index)
               : nullptr;
}

bool KxStageFramer::isSelected(KxAsset* asset) const {
    KxSelectionMgr* selection = selectionMgr();
    return asset != nullptr && selection != nullptr && selection->elementIsSelected(asset->getId());
}

bool KxStageFramer::isSubSelected(KxAsset* asset) const {
    auto* sub = metaMgr != nullptr ? dynamic_cast<KxSubSelectionMgr*>(metaMgr->getSubSelectionMgr())
                                   : nullptr;
    return asset != nullptr && sub != nullptr && sub->elementIsSubSelected(asset->getId());
}

bool KxStageFramer::isCurrentToolSelection() {
    return KxToolMgr::getCurrentToolName() == QbString("Selection");
}

// Splits an element into its asset and effect, either of which may come back null. An effect
// yields the asset it manipulates, and that may be a background image, since such an image can
// still take the pin. A background image selected by itself yields no asset. The result tells
// whether the element is the primary one.
bool KxStageFramer::getElementsFromSelection(KxSelectableElement* element, KxAsset*& asset,
                                             KxEffect*& effect) const {
    asset = nullptr;
    effect = dynamic_cast<KxEffect*>(element);
    if (effect != nullptr) {
        KxAsset* manipulated = effect->getManipAsset();
        if (isFramable(manipulated) || isBackgroundImage(manipulated)) asset = manipulated;
    } else if (auto* own = dynamic_cast<KxAsset*>(element); isFramable(own)) {
        asset = own;
    }
    return element != nullptr && element == selected(0);
}

// --- world-editing objects --------------------------------------------------

KxJwTransformObject* KxStageFramer::objectOf(ZvTransform* node, bool make) {
    if (node == nullptr) return nullptr;
    JwObject* object = node->getObject();
    // An object of another type is neither replaced nor returned, even when `make` is set.
    if (object != nullptr) return dynamic_cast<KxJwTransformObject*>(object);
    if (!make) return nullptr;
    auto* made = new KxJwTransformObject;
    // The temporary reference carries the new object through the set-up; after unref() it lives on
    // through the node it was given to.
    made->ref();
    made->setMetaMgr(metaMgr);
    made->setNode(node);
    node->setObject(made);
    made->unref();
    return made;
}

KxJwTransformObject* KxStageFramer::transformObjectOf(KxAsset* asset) {
    return asset != nullptr ? objectOf(asset->getTransform(), true) : nullptr;
}

// The pin sits on the asset's scale transform and the frame or skewer on its main transform, so
// one asset can show both at once.
KxJwTransformObject* KxStageFramer::pinObjectOf(KxAsset* asset, bool make) {
    return asset != nullptr ? objectOf(asset->getScaleTransform(), make) : nullptr;
}

// The frame of an effect goes on its asset 0, whereas its pin goes by getManipAsset().
KxJwTransformObject* KxStageFramer::effectXform(KxEffect* effect) {
    return effect != nullptr ? transformObjectOf(effect->getAsset(0)) : nullptr;
}

void KxStageFramer::setPinOn(KxAsset* asset, bool on) {
    // Passing `on` as the make flag means that switching off never creates an object just to clear
    // it.
    if (KxJwTransformObject* object = pinObjectOf(asset, on))
        object->setPushPin(on ? pushPin : nullptr);
}

// --- frames ------------------------------------------------------------------

KxStageFramer::FrameUse* KxStageFramer::frameOf(JwTangibleObject* object) {
    // The result points into `framesInUse`, so it holds only until the next attach or detach
    // changes that vector.
    for (FrameUse& use : framesInUse)
        if (use.object == object) return &use;
    return nullptr;
}

void KxStageFramer::attachSelectionDragger(JwTangibleObject* object, bool rectangle, bool primary,
                                           bool subSelected, bool forEffect) {
    if (object == nullptr) return;
    // An object has at most one entry in `framesInUse`; its old frame goes back to the pool and
    // may be picked again just below.
    if (frameOf(object) != nullptr) detachSelectionDragger(object);
    // Boxes and rectangles have separate pools because a frame cannot change its shape.
    std::vector<KxDragger*>& pool = rectangle ? freeRects : freeBoxes;
    KxDragger* frame = nullptr;
    if (!pool.empty()) {
        frame = pool.back();
        pool.pop_back();
    } else {
        // Only a newly built frame needs the naming scope; pooled ones have their nodes already.
        const ZvDB::OstrelReadingScope toolkitNames;
        if (rectangle) {
            auto* rect = new KxBlueRectDragger;
            rect->setSurroundScaleBehavior(TRUE);
            frame = rect;
        } else {
            auto* box = new KxBlueBoxDragger;
            box->setSurroundScaleBehavior(TRUE);
            frame = box;
        }
        // This reference stays with the frame through pool and use until the destructor, so
        // detaching never frees it.
        frame->ref();
        frame->setMetaMgr(metaMgr);
    }
    // The entry keeps its object alive; detachSelectionDragger gives this reference back.
    object->ref();
    framesInUse.push_back({frame, object, rectangle});
    // A pooled frame still has the look of its last use, so it is styled before it is shown.
    setDraggerStyle(frame, primary, subSelected, forEffect);
    frame->updateContextDependentGeometry(TRUE, TRUE, TRUE);
    if (KxMotionMgr* motion = motionMgr()) motion->addSelectionDragger(frame);
    object->setDragger(frame);
}

void KxStageFramer::detachSelectionDragger(JwTangibleObject* object) {
    auto it = std::find_if(framesInUse.begin(), framesInUse.end(),
                           [object](const FrameUse& use) { return use.object == object; });
    if (it == framesInUse.end()) return;
    // A copy, because erasing the entry ends the life of what the iterator points to.
    const FrameUse use = *it;
    framesInUse.erase(it);
    (use.rectangle ? freeRects : freeBoxes).push_back(use.frame);
    if (KxMotionMgr* motion = motionMgr()) motion->removeSelectionDragger(use.frame);
    // The object may carry another dragger by now, such as the tri-skewer, and that one must stay.
    if (use.object->getDragger() == use.frame) use.object->setDragger(nullptr);
    // Comes last, as it may free the object.
    use.object->unref();
}

void KxStageFramer::setDraggerStyle(SoNode* dragger, bool primary, bool subSelected,
                                    bool forEffect) {
    // Blue marks effects and sub-selected assets, red the rest. A solid line is kept for the
    // primary asset: a primary asset that is sub-selected is solid blue, a further selected asset
    // dashed red, and an effect dashed blue even when it is primary.
    const bool blue = forEffect || subSelected;
    const SbColor& front = blue ? kFramerBlue : kFramerRed;
    const SbColor& back = blue ? kFramerDarkBlue : kFramerDarkRed;
    const unsigned short pattern = primary && !forEffect ? kSolidLines : kDashedLines;
    if (auto* box = dynamic_cast<KxBlueBoxDragger*>(dragger)) {
        box->setLinePattern(pattern);
        box->setColor(front, front);
        box->setBackColor(back, back);
    } else if (auto* rect = dynamic_cast<KxBlueRectDragger*>(dragger)) {
        rect->setLinePattern(pattern);
        rect->setColor(front);
    } else if (auto* skewer = dynamic_cast<KxTriSkewerDragger*>(dragger)) {
        skewer->setLinePattern(pattern);
        skewer->setColor(front, front);
        skewer->setBackColor(back, back);
    }
}

// A frame already in place is only restyled and keeps its shape; whether the asset is planar
// matters just when a new one is attached. A null object ends in attachSelectionDragger, which
// ignores it.
void KxStageFramer::restyleOrAttach(KxAsset* asset, JwTangibleObject* object, bool primary,
                                    bool subSelected, bool forEffect) {
    if (FrameUse* use = frameOf(object))
        setDraggerStyle(use->frame, primary, subSelected, forEffect);
    else
        attachSelectionDragger(object, asset->hasPlanarFeedback(), primary, subSelected, forEffect);
}

void KxStageFramer::removeTriSkewer(JwTangibleObject* object) {
    // Compares with the shared skewer, so frames and other draggers on the object are left alone.
    if (object != nullptr && object->getDragger() == triSkewer) object->setDragger(nullptr);
}

// Chooses the handle for one element: none but the pin for background images, a frame for
// secondary elements, and the skewer or a frame for the primary one. With `forEffect`, `object`
// belongs to the effect's asset 0 while `asset` is the one it manipulates.
void KxStageFramer::attachDragger(KxAsset* asset, JwTangibleObject* object, bool primary,
                                  bool forEffect) {
    if (asset == nullptr || object == nullptr) return;
    if (isBackgroundImage(asset)) {
        // Primary images get the pin only through an effect, and with the pin switched off nothing
        // is changed here.
        if (primary && pushPinEnabled && forEffect)
            setPinOn(asset, true);
        else if (!primary)
            setPinOn(asset, false);
        return;
    }
    // Secondary elements may have been primary a moment ago, so both shared handles are taken off
    // them.
    if (!primary) {
        removeTriSkewer(object);
        restyleOrAttach(asset, object, false, isSubSelected(asset), forEffect);
        setPinOn(asset, false);
        return;
    }
    // An asset gets the skewer whenever it is switched on. An effect must also be the only
    // selected element, with the Selection tool current; otherwise it gets a frame.
    const bool useSkewer =
        triSkewerEnabled && (!forEffect || (numSelected() <= 1 && isCurrentToolSelection()));
    if (useSkewer) {
        // The frame has to leave first: it goes back to the pool, and the object's dragger is free
        // for the skewer.
        detachSelectionDragger(object);
        // Set before the geometry update below, so that the update sees the right kind of asset.
        triSkewer->setPlanar(asset->hasPlanarFeedback() ? 1 : 0);
        setDraggerStyle(triSkewer, true, false, forEffect);
        object->setDragger(triSkewer);
        triSkewer->updateContextDependentGeometry(TRUE, TRUE, TRUE);
    } else {
        removeTriSkewer(object);
        restyleOrAttach(asset, object, true, isSubSelected(asset), forEffect);
    }
    // The pin does not depend on the choice between skewer and frame.
    if (pushPinEnabled) setPinOn(asset, true);
}

void KxStageFramer::verifyAllDraggers() {
    const int count = numSelected();
    // Runs backwards so that the primary element at index 0 comes last. By then the secondary ones
    // have given up the skewer and the pin, and the primary one takes them over.
    for (int i = count - 1; i >= 0; --i) {
        KxSelectableElement* element = selected(i);
        if (auto* own = dynamic_cast<KxAsset*>(element)) {
            if (isFramable(own)) attachDragger(own, transformObjectOf(own), i == 0, false);
            continue;
        }
        auto* effect = dynamic_cast<KxEffect*>(element);
        KxAsset* asset = nullptr;
        KxEffect* unused = nullptr;
        getElementsFromSelection(element, asset, unused);
        // An asset that is selected itself gets its frame through its own entry, so the effect
        // adds none.
        if (effect == nullptr || asset == nullptr || isSelected(asset)) continue;
        KxJwTransformObject* object = effectXform(effect);
        // An object that already has a dragger keeps it, so this pass does not restyle the frames
        // of effects.
        if (object != nullptr && object->getDragger() == nullptr)
            attachDragger(asset, object, i == 0, true);
        // Waits until the handle is attached, and applies only to an effect selected alone.
        if (i == 0 && count == 1) effect->setupDraggersPostAttach();
    }
}

// --- motion interests --------------------------------------------------------

bool KxStageFramer::registerMotionManagerInterest(SoNode* node, JwMotionCBData*& data) {
    // On false, `data` stays null and nothing is subscribed. On true, the caller owns the new data
    // and must unsubscribe it before deleting it.
    data = nullptr;
    KxDocServices* doc = metaMgr != nullptr ? metaMgr->getDoc() : nullptr;
    SoNode* root = doc != nullptr ? static_cast<SoNode*>(doc->getRootGroup()) : nullptr;
    // The content group stands in when the document has no root group.
    if (root == nullptr && doc != nullptr) root = doc->getContentGroup();
    if (node == nullptr || root == nullptr) return false;
    // Made on first use and kept for later searches; the destructor deletes it.
    if (search == nullptr) search = new ZvSearchAction;
    search->reset();
    search->setNode(node);
    search->setInterest(SoSearchAction::SEARCH_FIRST);
    search->apply(root);
    SoPath* path = search->getPath();
    if (path == nullptr) return false;
    // Built before reset(), which drops the path the search has found.
    data = new JwMotionCBData(path, kFramerMotionMask);
    search->reset();
    subscribe(data);
    return true;
}

void KxStageFramer::subscribe(JwMotionCBData* data) {
    KxMotionMgr* motion = motionMgr();
    if (motion == nullptr) return;
    // The data pointer itself is the callback argument, so it must stay valid until unsubscribe
    // has run with the same pointer.
    motion->addCallback(KxMotionMgr::GESTURE_START_CB, &gestureStartCB, data);
    motion->addCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &gestureMiddleCB, data);
    motion->addCallback(KxMotionMgr::GESTURE_END_CB, &gestureEndCB, data);
}

void KxStageFramer::unsubscribe(JwMotionCBData* data) {
    KxMotionMgr* motion = motionMgr();
    if (motion == nullptr || data == nullptr) return;
    motion->removeCallback(KxMotionMgr::GESTURE_START_CB, &gestureStartCB, data);
    motion->removeCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &gestureMiddleCB, data);
    motion->removeCallback(KxMotionMgr::GESTURE_END_CB, &gestureEndCB, data);
}

void KxStageFramer::addInterest(std::vector<Interest>& list, JwTangibleObject* object,
                                KxAsset* asset) {
    // One link per object and list; a second one would deliver each gesture twice.
    if (object == nullptr || hasInterest(list, object)) return;
    JwMotionCBData* data = nullptr;
    // An object whose node is not found below the root gets no link, and no reference is taken.
    if (!registerMotionManagerInterest(object->getNode(), data)) return;
    object->ref();
    // Keeps the asset's number instead of a pointer, so that releaseInterest can look up whether
    // the asset still exists. Effect objects come without an asset and keep the invalid number.
    Interest interest{object, data, KxElementId::invalidNumber};
    if (asset != nullptr) {
        interest.assetNumber = asset->getId()->getIdNum();
        // A path holds the nodes from the root down, so it goes stale when the asset moves in the
        // scene; this callback renews it.
        asset->addCallback(KxAsset::PATH_CHANGED_CB, &reRegisterMotionManagerInterestCB, this);
    }
    list.push_back(interest);
}

bool KxStageFramer::hasInterest(const std::vector<Interest>& list, JwTangibleObject* object) const {
    return std::any_of(list.begin(), list.end(),
                       [object](const Interest& i) { return i.object == object; });
}

void KxStageFramer::releaseInterest(std::vector<Interest>& list, JwTangibleObject* object) {
    auto it = std::find_if(list.begin(), list.end(),
                           [object](const Interest& i) { return i.object == object; });
    if (it == list.end()) return;
    // Taken as a copy, since the entry is erased before its contents are released.
    const Interest interest = *it;
    list.erase(it);
    // Must come before the delete, or the motion manager would still hold a pointer to freed data.
    unsubscribe(interest.data);
    delete interest.data;
    // The asset may be gone already; only one still known is told.
    auto* assets = metaMgr != nullptr ? dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr()) : nullptr;
    KxAsset* asset = assets != nullptr && interest.assetNumber != KxElementId::invalidNumber
                         ? assets->findAssetByNumber(interest.assetNumber)
                         : nullptr;
    if (asset != nullptr)
        asset->removeCallback(KxAsset::PATH_CHANGED_CB, &reRegisterMotionManagerInterestCB, this);
    interest.object->unref();
}

// The object passed comes from the list itself, so each call finds and erases an entry and the
// loop ends.
void KxStageFramer::releaseAll(std::vector<Interest>& list) {
    while (!list.empty()) releaseInterest(list, list.back().object);
}

// Gives every link a new path after the scene has changed. The second part, about groups, runs
// only when an asset is known as the sender.
void KxStageFramer::reRegisterAll(KxAsset* sender) {
    for (std::vector<Interest>* list : {&assetInterests, &effectInterests, &effectAssetInterests}) {
        for (Interest& interest : *list) {
            JwMotionCBData* fresh = nullptr;
            // When the node cannot be found now, the old registration stays in place.
            if (!registerMotionManagerInterest(interest.object->getNode(), fresh)) continue;
            // The new data is already subscribed at this point; the old goes before its memory
            // does.
            unsubscribe(interest.data);
            delete interest.data;
            interest.data = fresh;
        }
    }
    if (sender == nullptr) return;
    // Works on a list of its own, so a setAsset call that changes the sender's effects does not
    // disturb the loop.
    const std::vector<KxEffect*> secondary = sender->getSecondaryEffectList();
    for (auto it = secondary.rbegin(); it != secondary.rend(); ++it) {
        auto* group = dynamic_cast<KxBasicGroupAsset*>((*it)->getAsset(0));
        // Asset 1 is cleared for effects whose asset 0 is a group that contains the sender.
        if (group != nullptr && group->assetIsInGroup(sender)) (*it)->setAsset(nullptr, 1);
    }
}

// Undoes the two links made when the effect became the single selection. The asset link is found
// through the manipulated asset, so the effect must still have it.
void KxStageFramer::forgetEffect(KxEffect* effect) {
    if (KxJwEffectObject* object = effect->getEffectObject())
        releaseInterest(effectInterests, object);
    if (KxJwTransformObject* object = transformObjectOf(effect->getManipAsset()))
        releaseInterest(effectAssetInterests, object);
}

// --- notifications -----------------------------------------------------------

void KxStageFramer::selectionChangedCB(QbCallbackObj*, void* self, void* data) {
    static_cast<KxStageFramer*>(self)->onSelectionChanged(data);
}

// Brings handles and links from the old selection to the new one. The steps run in order: the old
// primary effect and removed elements are cleared first, so that the shared skewer and pin are
// free when verifyAllDraggers hands them out.
void KxStageFramer::onSelectionChanged(void* data) {
    const auto* change = static_cast<const KxSelectionChange*>(data);
    if (change == nullptr) return;
    // The manager already holds the new selection here; the old primary comes from `change`.
    KxSelectableElement* primary = selected(0);

    // 1. An effect stops being the primary element.
    auto* oldEffect = dynamic_cast<KxEffect*>(change->previousFirst);
    // Runs also when the effect stays selected but is no longer first.
    if (change->previousFirst != primary && oldEffect != nullptr) {
        removeTriSkewer(effectXform(oldEffect));
        setPinOn(oldEffect->getManipAsset(), false);
        forgetEffect(oldEffect);
        oldEffect->unSetupDraggers();
        oldEffect->onDeselectEffect();
        if (oldEffect == singleEffectElement) singleEffectElement = nullptr;
        // When an asset takes over from the effect, the skewer is set up for it before it is
        // attached.
        if (auto* asset = dynamic_cast<KxAsset*>(primary); triSkewerEnabled && asset != nullptr)
            triSkewer->setup(asset);
    }

    // 2. What left the selection loses its frame, pin and link.
    for (KxSelectableElement* element : change->removed) {
        KxAsset* asset = nullptr;
        KxEffect* effect = nullptr;
        getElementsFromSelection(element, asset, effect);
        if (asset == nullptr) continue;
        // Must be the same object the frame was attached to: asset 0 for an effect, the asset's
        // own transform otherwise.
        JwTangibleObject* object =
            effect != nullptr ? effectXform(effect) : transformObjectOf(asset);
        detachSelectionDragger(object);
        // The tri-skewer leaves with the element it was on.
        removeTriSkewer(object);
        setPinOn(asset, false);
        if (asset->hasPickableParts()) asset->showPartsFeedback(false);
        // Effect links are released by forgetEffect in step 1, so only plain assets have one to
        // give up here.
        if (effect == nullptr) releaseInterest(assetInterests, object);
    }

    // 3. What joined it gets its link.
    for (KxSelectableElement* element : change->added) {
        auto* asset = dynamic_cast<KxAsset*>(element);
        // Effects fail this test as well, since the cast gives null; step 4 handles them.
        if (!isFramable(asset)) continue;
        if (asset->hasPickableParts()) asset->showPartsFeedback(true);
        addInterest(assetInterests, transformObjectOf(asset), asset);
    }

    // 4. One effect alone is set up to be edited.
    auto* single = numSelected() == 1 ? dynamic_cast<KxEffect*>(primary) : nullptr;
    // Forgetting the effect lets it be set up again later. Select A, add B, then drop B: the flags
    // are cleared while both are selected, so A is set up a second time, and addInterest skips the
    // links it still has.
    if (single == nullptr) {
        singleEffect = false;
        singleEffectElement = nullptr;
    } else if (!(singleEffect && singleEffectElement == single)) {
        // The same effect staying the single selection is set up once only.
        singleEffect = true;
        singleEffectElement = single;
        single->onSelectEffect();
        if (KxJwEffectObject* object = single->getEffectObject())
            addInterest(effectInterests, object, nullptr);
        // With another tool current the effect's own draggers wait; onToolChange sets them up once
        // the Selection tool returns.
        if (isCurrentToolSelection()) single->setupDraggers();
        if (KxAsset* asset = single->getManipAsset())
            addInterest(effectAssetInterests, transformObjectOf(asset), asset);
    }

    // 5.
    verifyAllDraggers();
    // Comes after the handles are placed, so that the reset meets the new primary element.
    if (KxMotionMgr* motion = motionMgr(); motion != nullptr && motion->getTriSkewerEnabled())
        motion->resetTriSkewerAsset();
}

void KxStageFramer::subSelectionChangedCB(QbCallbackObj*, void* self, void* data) {
    static_cast<KxStageFramer*>(self)->onSubSelectionChanged(data);
}

// Moves the blue marking from the asset sub-selected before to the new one. Assets outside the
// selection are skipped.
void KxStageFramer::onSubSelectionChanged(void* data) {
    const auto* change = static_cast<const KxSubSelectionChange*>(data);
    auto* assets = metaMgr != nullptr ? dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr()) : nullptr;
    if (change == nullptr || assets == nullptr) return;
    KxSelectableElement* primary = selected(0);
    // Only selected assets carry frames.
    KxAsset* now = change->newId.isValid() ? assets->findAsset(&change->newId) : nullptr;
    if (isFramable(now) && isSelected(now)) {
        JwTangibleObject* object = transformObjectOf(now);
        // While it is sub-selected, even the primary asset shows a frame in place of the skewer.
        removeTriSkewer(object);
        restyleOrAttach(now, object, now == primary, true, false);
    }
    KxAsset* before =
        change->previousId.isValid() ? assets->findAsset(&change->previousId) : nullptr;
    // With the same asset before and now, this part would take the blue marking off again.
    if (isFramable(before) && before != now && isSelected(before)) {
        JwTangibleObject* object = transformObjectOf(before);
        // The primary asset gets its skewer back, so the frame that stood in for it goes first. In
        // the other cases the frame stays and turns red.
        if (triSkewerEnabled && before == primary) {
            detachSelectionDragger(object);
            attachDragger(before, object, true, false);
        } else {
            restyleOrAttach(before, object, before == primary, false, false);
        }
        before->showPartsFeedback(true);
    }
}

void KxStageFramer::effectAssetChangedCB(QbCallbackObj*, void* self, void* data) {
    static_cast<KxStageFramer*>(self)->onEffectAssetChanged(data);
}

void KxStageFramer::onEffectAssetChanged(void* data) {
    const auto* change = static_cast<const KxEffectAssetChange*>(data);
    if (change == nullptr || change->effect == nullptr) return;
    KxEffect* effect = change->effect;
    // Only an effect selected alone has links, so only then are they moved to the new asset.
    const bool single = numSelected() == 1 && selected(0) == effect;
    if (KxAsset* previous = change->previousAsset) {
        JwTangibleObject* object = transformObjectOf(previous);
        // A previous asset that is selected in its own right keeps its handle.
        if (!isSelected(previous)) {
            detachSelectionDragger(object);
            removeTriSkewer(object);
        }
        if (pushPinEnabled) setPinOn(previous, false);
        if (single) releaseInterest(effectAssetInterests, object);
    }
    if (single) {
        if (KxAsset* asset = effect->getManipAsset())
            addInterest(effectAssetInterests, transformObjectOf(asset), asset);
    }
    verifyAllDraggers();
    // Renews every link; the null sender leaves out the group check.
    reRegisterAll(nullptr);
    if (KxMotionMgr* motion = motionMgr()) motion->resetTriSkewerAsset();
    if (auto* properties = metaMgr != nullptr
                               ? dynamic_cast<KxPropertiesMgrServices*>(metaMgr->getPropertiesMgr())
                               : nullptr)
        properties->updateProperties(effect);
}

void KxStageFramer::reRegisterMotionManagerInterestCB(QbCallbackObj* sender, void* self, void*) {
    // A sender that is no asset becomes null, and then only the paths are renewed.
    static_cast<KxStageFramer*>(self)->reRegisterAll(dynamic_cast<KxAsset*>(sender));
}

void KxStageFramer::toolChangeCB(void* editor) {
    static_cast<KxStageFramer*>(editor)->onToolChange();
}

void KxStageFramer::onToolChange() {
    // Only an effect selected alone depends on the tool; the draggers of assets do not.
    auto* effect = numSelected() == 1 ? dynamic_cast<KxEffect*>(selected(0)) : nullptr;
    if (effect != nullptr) {
        if (isCurrentToolSelection()) {
            effect->setupDraggers();
        } else {
            // Taking the skewer off leaves the object without it, so verifyAllDraggers can give it
            // a frame instead.
            removeTriSkewer(effectXform(effect));
            setPinOn(effect->getManipAsset(), false);
            effect->unSetupDraggers();
        }
    }
    verifyAllDraggers();
}

void KxStageFramer::triSkewerEnabledCB(QbCallbackObj*, void* self, void*) {
    static_cast<KxStageFramer*>(self)->onTriSkewerEnabled();
}

void KxStageFramer::onTriSkewerEnabled() {
    // A repeated notice changes nothing, so handles are not rebuilt needlessly.
    if (triSkewerEnabled) return;
    // Set before attachDragger runs, as that reads the flag to choose between skewer and frame.
    triSkewerEnabled = true;
    KxSelectableElement* primary = selected(0);
    KxAsset* asset = nullptr;
    KxEffect* effect = nullptr;
    getElementsFromSelection(primary, asset, effect);
    if (effect != nullptr && numSelected() == 1) effect->setupDraggers();
    if (asset == nullptr) return;
    JwTangibleObject* object = effect != nullptr ? effectXform(effect) : transformObjectOf(asset);
    detachSelectionDragger(object);
    // For an effect this may still end in a frame, when more elements are selected or another tool
    // is current.
    attachDragger(asset, object, true, effect != nullptr);
}

void KxStageFramer::triSkewerDisabledCB(QbCallbackObj*, void* self, void*) {
    static_cast<KxStageFramer*>(self)->onTriSkewerDisabled();
}

void KxStageFramer::onTriSkewerDisabled() {
    if (!triSkewerEnabled) return;
    KxSelectableElement* primary = selected(0);
    KxAsset* asset = nullptr;
    KxEffect* effect = nullptr;
    getElementsFromSelection(primary, asset, effect);
    if (effect != nullptr) effect->unSetupDraggers();
    // Background images carry neither skewer nor frame, so there is nothing to exchange.
    if (asset != nullptr && !isBackgroundImage(asset)) {
        JwTangibleObject* object =
            effect != nullptr ? effectXform(effect) : transformObjectOf(asset);
        removeTriSkewer(object);
        // Called directly, because attachDragger would see the flag still set and could put the
        // skewer back.
        restyleOrAttach(asset, object, true, false, effect != nullptr);
    }
    triSkewerEnabled = false;
}

void KxStageFramer::pushPinEnabledCB(QbCallbackObj*, void* self, void*) {
    static_cast<KxStageFramer*>(self)->onPushPinEnabled();
}

void KxStageFramer::onPushPinEnabled() {
    if (pushPinEnabled) return;
    KxAsset* asset = nullptr;
    KxEffect* effect = nullptr;
    getElementsFromSelection(selected(0), asset, effect);
    if (asset != nullptr) {
        // setPinOn does not look at the flag, so the pin can go on before the flag is set at the
        // end.
        setPinOn(asset, true);
        // Tells the nodes above about a change, so that the scene is drawn again with the pin.
        if (ZvTransform* node = asset->getScaleTransform()) node->touch();
    }
    pushPinEnabled = true;
}

void KxStageFramer::pushPinDisabledCB(QbCallbackObj*, void* self, void*) {
    static_cast<KxStageFramer*>(self)->onPushPinDisabled();
}

void KxStageFramer::onPushPinDisabled() {
    if (!pushPinEnabled) return;
    auto* assets = metaMgr != nullptr ? dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr()) : nullptr;
    const KxElementId& id = pushPin->getAssetId();
    // Looked up afresh by id, since the asset may have been deleted since; a null result makes the
    // next call do nothing.
    KxAsset* asset = assets != nullptr && id.isValid() ? assets->findAsset(&id) : nullptr;
    setPinOn(asset, false);
    // A pin that was never aimed at an asset still leaves the primary one.
    KxAsset* primary = nullptr;
    KxEffect* effect = nullptr;
    getElementsFromSelection(selected(0), primary, effect);
    setPinOn(primary, false);
    pushPinEnabled = false;
}

void KxStageFramer::gestureStartCB(QbCallbackObj*, void* data, void* gesture) {
    // Here `data` is the link's own JwMotionCBData from subscribe, not a framer, so the gesture
    // reaches that one link directly.
    JwMotionCBData::gestureStartCB(data, static_cast<JwMotionGesture*>(gesture));
}

void KxStageFramer::gestureMiddleCB(QbCallbackObj*, void* data, void* gesture) {
    JwMotionCBData::gestureMiddleCB(data, static_cast<JwMotionGesture*>(gesture));
}

void KxStageFramer::gestureEndCB(QbCallbackObj*, void* data, void* gesture) {
    JwMotionCBData::gestureEndCB(data, static_cast<JwMotionGesture*>(gesture));
}
