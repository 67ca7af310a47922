/*
 * Builds a handle of six skewers, one for each signed coordinate direction, around the box of an
 * asset and keeps it fitted to that box. Construction clones one axis template six times; setup
 * then ties the dragger to an asset and derives its centre relative to the box centre. When the
 * surround scale is measured during a traversal, its callback runs updateHandleGeom, which reads
 * the box size and resizes skewers, planes and limit markers. The mode setters mostly flip
 * switches and highlight modes in the same scene nodes, so whether an axis is active is read from
 * its switch. Setters that alter the centre or the limits leave skewer lengths to the next refit.
 */
#include <stageframer/KxTriSkewerDragger.h>

#include <assetkit/KxSetAxisCmd.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffectLimitGesture.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTranslateCenterGesture.h>
#include <motion/KxMotionCmds.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoCone.h>
#include <scenecore/SoCylinder.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

SO_KIT_SOURCE(KxTriSkewerDragger, KxDragger)

// The built-in dragger scenes, by file name.
const char* kxStageFramerScene(const char* name, size_t* size);

namespace {

// These are the Inventor whichChild values for showing no child and showing all children.
constexpr int kSwitchNone = -1;
constexpr int kSwitchAll = -3;
constexpr float kPiSkewer = 3.14159265f;
// Screen distance under which points snap, in pixels.
constexpr int kSnapPixels = 6;

// Child indices of one axis.
constexpr int kAxisTransform = 0;
constexpr int kAxisInactive = 1;
constexpr int kAxisActiveSwitch = 2;
constexpr int kAxisPlaneSwitch = 3;
constexpr int kAxisLimitSwitch = 4;

// Unit directions of the axes 1 to 6.
const SbVec3f kAxisDirections[6] = {SbVec3f(1, 0, 0),  SbVec3f(-1, 0, 0), SbVec3f(0, 1, 0),
                                    SbVec3f(0, -1, 0), SbVec3f(0, 0, 1),  SbVec3f(0, 0, -1)};

// Axes are numbered in pairs, positive side first, so 1 and 2 give coordinate 0, 3 and 4 give 1, 5
// and 6 give 2. For axis 4, (4 - 1) / 2 is 1, the Y coordinate.
int coordOf(int axis) { return (axis - 1) / 2; }
bool isPositive(int axis) { return axis % 2 == 1; }
// Swaps the two members of a pair: 3 becomes 4 and 4 becomes 3.
int oppositeOf(int axis) { return isPositive(axis) ? axis + 1 : axis - 1; }

// A null parent, a parent that is no group, an index out of range and a child of another type all
// give null. Lookups can therefore be nested without a test at each level.
template <class T>
T* childAs(SoNode* parent, int index) {
    auto* group = dynamic_cast<SoGroup*>(parent);
    if (group == nullptr || index < 0 || index >= group->getNumChildren()) return nullptr;
    return dynamic_cast<T*>(group->getChild(index));
}

// An own copy of a named node of the built-in scene, renamed; null when the
// scene lacks it.
SoNode* skewerSceneCopy(const char* name) {
    SoNode* named = SoNode::getByName(name);
    if (named == nullptr) return nullptr;
    SoNode* copy = named->copy();
    // The copy must not keep the looked-up name, or a later getByName could return this already
    // altered copy instead of the scene's own node.
    copy->setName("foo");
    return copy;
}

// Gives the shape its own vertex property, so that one axis' resizing does
// not move the others.
void ownVertexProperty(SoNode* shape) {
    auto* vertexShape = dynamic_cast<SoVertexShape*>(shape);
    if (vertexShape == nullptr) return;
    SoNode* shared = vertexShape->vertexProperty.getValue();
    if (shared != nullptr) vertexShape->vertexProperty.setValue(shared->copy());
}

// Writes to the scene since start-up, so a silent refit can tell whether it
// changed anything.
int skewerSceneWrites = 0;

// Skipping equal values avoids needless notification and keeps skewerSceneWrites honest:
// updateHandleGeom compares the counter before and after a refit.
template <class Field, class Value>
void setIfDifferent(Field& field, const Value& value) {
    if (field.getValue() == value) return;
    field.setValue(value);
    ++skewerSceneWrites;
}

void setY(SoTransform* t, float y) {
    if (t == nullptr) return;
    SbVec3f v = t->translation.getValue();
    v[1] = y;
    setIfDifferent(t->translation, v);
}

// Overwrites just the leading points that differ. Vertices beyond the given list stay as they are,
// and an index past the end makes set1Value extend the field.
void setVertices(SoVertexShape* shape, const std::vector<SbVec3f>& points) {
    if (shape == nullptr) return;
    auto* vp = dynamic_cast<SoVertexProperty*>(shape->vertexProperty.getValue());
    if (vp == nullptr) return;
    for (size_t i = 0; i < points.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index < vp->vertex.getNum() && vp->vertex[index] == points[i]) continue;
        vp->vertex.set1Value(index, points[i]);
        ++skewerSceneWrites;
    }
}

}  // namespace

void KxTriSkewerDragger::initClass() {
    if (!classTypeId.isBad()) return;
    KxDragger::initClass();
    SO_KIT_INIT_CLASS(KxTriSkewerDragger, KxDragger, "KxTriSkewerDragger");
}

KxTriSkewerDragger::KxTriSkewerDragger() {
    SO_KIT_CONSTRUCTOR(KxTriSkewerDragger);
    // With no right sibling named, each part is appended under topSeparator, so the skewers come
    // before the surround scale and the box after it. The scale thus stretches the box but not the
    // skewers, which updateHandleGeom has to size by hand.
    SO_KIT_ADD_CATALOG_ENTRY(triAxisSeparator, SoSeparator, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, JwSurroundScale, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(surroundBox, SoSeparator, TRUE, topSeparator, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = kxStageFramerScene("KxTriSkewerDragger.ot", &size);
        // Must stay alive across readDefaultParts, hence a named local rather than a temporary.
        const ZvDB::OstrelReadingScope toolkitNames;
        readDefaultParts("KxTriSkewerDragger.ot", bytes, size);
    }
    SO_KIT_INIT_INSTANCE();
    silentChangeSensor.setFunction(&KxTriSkewerDragger::silentChangeCB);
    silentChangeSensor.setData(this);
    setUpDefaultParts();
    setMinGesture(15);
    addStartCallback(&KxTriSkewerDragger::skewerStartCB, this);
    addMotionCallback(&KxTriSkewerDragger::skewerMotionCB, this);
    addFinishCallback(&KxTriSkewerDragger::skewerFinishCB, this);
    // The second TRUE forces the set-up even if connectionsOn already reads TRUE.
    setUpConnections(TRUE, TRUE);
}

KxTriSkewerDragger::~KxTriSkewerDragger() {
    // The sensor and the scale both hold a raw pointer to this object. The scale is reference
    // counted and may outlive the dragger, so its callback has to be taken off here.
    silentChangeSensor.unschedule();
    if (auto* scale = dynamic_cast<JwSurroundScale*>(surroundScale.getValue()))
        scale->removeChangeCallback(&KxTriSkewerDragger::surroundScaleChangedCB, this);
    delete centerGesture;
}

// Fields marked as default are left out when the kit is written to a file.
void KxTriSkewerDragger::setDefaultOnNonWritingFields() {
    triAxisSeparator.setDefault(TRUE);
    surroundScale.setDefault(TRUE);
    surroundBox.setDefault(TRUE);
    KxDragger::setDefaultOnNonWritingFields();
}

void KxTriSkewerDragger::setUpDefaultParts() {
    if (SoNode* axes = skewerSceneCopy("TriSkewer"))
        setAnyPartAsDefault("triAxisSeparator", axes, TRUE, FALSE);
    if (SoNode* box = skewerSceneCopy("TriSkewerBox"))
        setAnyPartAsDefault("surroundBox", box, TRUE, FALSE);
    planar = FALSE;

    SoSeparator* group = getTriSkewerGroup();
    // Child 0 is the transform shared by all skewers and child 1 the single axis template. The
    // template is removed before cloning so that the copies land at indices 1 to 6, matching the
    // axis numbers.
    if (group != nullptr && group->getNumChildren() > 1) {
        SoNode* single = group->getChild(1);
        // Holds the template alive, since removeChild drops the group's reference to it.
        single->ref();
        group->removeChild(1);
        // The template points along +Y and each turn swings it to its own direction. For axis 1,
        // -90 degrees about Z takes +Y to +X; for axis 5, +90 degrees about X takes +Y to +Z.
        const SbRotation turns[6] = {SbRotation(SbVec3f(0, 0, 1), -kPiSkewer / 2),
                                     SbRotation(SbVec3f(0, 0, 1), kPiSkewer / 2),
                                     SbRotation::identity(),
                                     SbRotation(SbVec3f(0, 0, 1), kPiSkewer),
                                     SbRotation(SbVec3f(1, 0, 0), kPiSkewer / 2),
                                     SbRotation(SbVec3f(1, 0, 0), -kPiSkewer / 2)};
        for (int axis = 1; axis <= 6; ++axis) {
            SoNode* copy = single->copy();
            // The copy must be in the group before the calls below, because getAxis finds axis n
            // as child n.
            group->addChild(copy);
            ownVertexProperty(childAs<SoNode>(getPlaneSeparator(axis), 1));
            ownVertexProperty(childAs<SoNode>(childAs<SoNode>(getLimitSwitch(axis), 0), 2));
            SoNode* spinner = childAs<SoNode>(getActiveSwitch(axis), 1);
            ownVertexProperty(childAs<SoNode>(spinner, 4));
            ownVertexProperty(childAs<SoNode>(spinner, 6));
            ownVertexProperty(childAs<SoNode>(childAs<SoNode>(getInactiveGeom(axis), 3), 1));
            if (auto* t = childAs<SoTransform>(getAxis(axis), kAxisTransform))
                t->rotation.setValue(turns[axis - 1]);
        }
        single->unref();
    }
    setAxisGeometryType(ARROW);
    if (auto* top = dynamic_cast<SoSeparator*>(getAnyPart("topSeparator", TRUE))) {
        // Refits can change the geometry during a traversal with notification off, so caches and
        // culling boxes kept here could be out of date.
        top->renderCaching = SoSeparator::OFF;
        top->boundingBoxCaching = SoSeparator::OFF;
        top->pickCulling = SoSeparator::OFF;
    }
}

// Returns the state that held before a change: switching on gives FALSE. When nothing is to be
// done it returns the unchanged state.
SbBool KxTriSkewerDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsOn == onOff) return onOff;
    if (onOff) {
        KxDragger::setUpConnections(onOff, FALSE);
        // Runs the field callback once by hand, so the dragger takes up the current field values
        // without waiting for the next change.
        SoInteractionKit::fieldSensorCB(this, nullptr);
    }
    connectionsOn = onOff;
    return !onOff;
}

// ---- the scene ----

SoSeparator* KxTriSkewerDragger::getTriSkewerGroup() const {
    return dynamic_cast<SoSeparator*>(triAxisSeparator.getValue());
}

// An invalid axis number gives null, which passes through childAs, so the getters built on this
// one give null as well.
SoSeparator* KxTriSkewerDragger::getAxis(int axis) const {
    if (axis < 1 || axis > 6) return nullptr;
    return childAs<SoSeparator>(getTriSkewerGroup(), axis);
}

SoSwitch* KxTriSkewerDragger::getActiveSwitch(int axis) const {
    return childAs<SoSwitch>(getAxis(axis), kAxisActiveSwitch);
}

SoSwitch* KxTriSkewerDragger::getPlaneSwitch(int axis) const {
    return childAs<SoSwitch>(getAxis(axis), kAxisPlaneSwitch);
}

SoSeparator* KxTriSkewerDragger::getPlaneSeparator(int axis) const {
    return childAs<SoSeparator>(getPlaneSwitch(axis), 0);
}

SoSwitch* KxTriSkewerDragger::getLimitSwitch(int axis) const {
    return childAs<SoSwitch>(getAxis(axis), kAxisLimitSwitch);
}

SoTransform* KxTriSkewerDragger::getLimitTransform(int axis) const {
    return childAs<SoTransform>(childAs<SoNode>(getLimitSwitch(axis), 0), 1);
}

SoLocateHighlight* KxTriSkewerDragger::getInactiveGeom(int axis) const {
    return childAs<SoLocateHighlight>(getAxis(axis), kAxisInactive);
}

SoLocateHighlight* KxTriSkewerDragger::getArrow(int axis) const {
    return childAs<SoLocateHighlight>(getActiveSwitch(axis), 0);
}

SoLocateHighlight* KxTriSkewerDragger::getSpinner(int axis) const {
    return childAs<SoLocateHighlight>(getActiveSwitch(axis), 1);
}

SoSeparator* KxTriSkewerDragger::surroundBoxNode() const {
    return dynamic_cast<SoSeparator*>(surroundBox.getValue());
}

// Axis parts double as axis numbers 1 to 6, and limit parts are shifted down to the same range:
// POS_X_LIMIT + 3 gives 4, the negative Y axis. Any other part gives 0, which callers treat as no
// axis.
int KxTriSkewerDragger::axisOfPart(int part) {
    if (part >= POS_X_AXIS && part <= NEG_Z_AXIS) return part;
    if (part >= POS_X_LIMIT && part <= NEG_Z_LIMIT) return part - POS_X_LIMIT + 1;
    return 0;
}

// ---- following the asset ----

SbVec3f KxTriSkewerDragger::getCenter() const { return center; }
// Stores the value without a refit; the skewers move at the next updateHandleGeom. The value is
// relative to the box centre, as setup computes it.
void KxTriSkewerDragger::setCenter(const SbVec3f& newCenter) { center = newCenter; }
SbVec3f KxTriSkewerDragger::getOffsetCenter() const { return center; }
SbVec3f KxTriSkewerDragger::getOffsetToBBoxCenter() const { return offsetToBBoxCenter; }
SbVec3f KxTriSkewerDragger::getDimension() const { return dimension; }

// The distance from the box centre to the face, so half the box's extent. The axis must be 1 to 6;
// neither this nor limitOf checks it.
float KxTriSkewerDragger::dimensionOfAxis(int axis) const { return dimension[coordOf(axis)]; }

float KxTriSkewerDragger::limitOf(int axis) const {
    const int k = coordOf(axis);
    return isPositive(axis) ? positiveLimits[k] : negativeLimits[k];
}

// The distance counts outward from the box face and is positive outward on both sides, so the
// negative axes need no sign change.
void KxTriSkewerDragger::storeLimit(int axis, float distance) {
    const int k = coordOf(axis);
    (isPositive(axis) ? positiveLimits : negativeLimits)[k] = distance;
    placeLimitMarker(axis);
}

// The marker stands its limit beyond the box face on its side.
void KxTriSkewerDragger::placeLimitMarker(int axis) {
    SoTransform* t = getLimitTransform(axis);
    if (t == nullptr) return;
    // The axis is already turned, so local Y points outward for each of the six. A face at 2 with
    // a limit of 0.5 puts the marker at 2.5.
    setIfDifferent(t->translation, SbVec3f(0, dimensionOfAxis(axis) + limitOf(axis), 0));
}

void KxTriSkewerDragger::updateHandleGeom(bool notify) {
    SoSeparator* group = getTriSkewerGroup();
    if (group == nullptr) return;
    // Called silently while the surround scale is traversed: the scene must
    // not hear of changes in mid-traversal, so it hears of them once the
    // traversal is over (the boxes it keeps for culling would go stale).
    const int writesBefore = skewerSceneWrites;
    const SbBool wasNotifying = group->enableNotify(notify ? TRUE : FALSE);
    // Without a surround scale the last known size and offset stay in use.
    if (auto* scale = dynamic_cast<JwSurroundScale*>(surroundScale.getValue())) {
        dimension = scale->getCachedScale(0);
        offsetToBBoxCenter = scale->getCachedTranslation(0);
    }
    // A relative limit has to be derived again whenever the box may have changed size: 0.25 on a
    // half extent of 4 gives 1 on both sides.
    if (relativeLimitMode && relativeLimitValue > 0.0f) {
        for (int k = 0; k < 3; ++k) {
            positiveLimits[k] = relativeLimitValue * dimension[k];
            negativeLimits[k] = relativeLimitValue * dimension[k];
        }
    }
    // Moves the origin of the whole group to the box centre; the positions set below are relative
    // to that point.
    if (auto* t = childAs<SoTransform>(group, 0))
        setIfDifferent(t->translation, offsetToBBoxCenter);

    for (int axis = 1; axis <= 6; ++axis) {
        const int k = coordOf(axis);
        if (auto* t = childAs<SoTransform>(getAxis(axis), kAxisTransform)) {
            SbVec3f at = center;
            // A skewer passes through the centre in the two other coordinates but starts level
            // with the box centre along its own. Centre (1, 2, 3) puts axis 3 at (1, 0, 3).
            at[k] = 0;
            setIfDifferent(t->translation, at);
        }
        const float length = dimension[k];
        // How far the centre lies along this axis' own direction. A centre at 3 in X gives 3 for
        // axis 1 and -3 for axis 2.
        const float offset = isPositive(axis) ? center[k] : -center[k];
        const float marker = limitMarkers ? length + limitOf(axis) : length;
        // The skewer must outreach the centre, the box face and a shown limit marker. Offset 3,
        // length 2 and limit 0.5 give a reach of 3 and a rod of 3.35.
        const float reach = std::max({offset, length, marker});

        SoLocateHighlight* inactive = getInactiveGeom(axis);
        const float h = reach + 0.35f;
        // A cylinder is centred on its own origin, so raising it by half its height makes it run
        // from 0 to h. The line below shares this transform and spans the same stretch.
        setY(childAs<SoTransform>(inactive, 1), h / 2);
        if (auto* c = childAs<SoCylinder>(inactive, 2)) setIfDifferent(c->height, h);
        setVertices(childAs<SoVertexShape>(childAs<SoNode>(inactive, 3), 1),
                    {SbVec3f(0, -h / 2, 0), SbVec3f(0, h / 2, 0)});

        // The slight lift keeps the square from coinciding with the box face.
        const float y = length + 0.01f;
        setVertices(childAs<SoVertexShape>(getPlaneSeparator(axis), 1),
                    {SbVec3f(-0.08f, y, 0.08f), SbVec3f(-0.08f, y, -0.08f),
                     SbVec3f(0.08f, y, -0.08f), SbVec3f(0.08f, y, 0.08f)});

        SoLocateHighlight* arrow = getArrow(axis);
        const float shaft = reach + 0.35f;
        setY(childAs<SoTransform>(childAs<SoNode>(arrow, 1), 0), shaft / 2);
        if (auto* c = childAs<SoCylinder>(childAs<SoNode>(arrow, 1), 1))
            setIfDifferent(c->height, shaft);
        // The head's origin lies at reach + 0.275, just short of the shaft's end at reach + 0.35,
        // so the shaft runs into the cone.
        setY(childAs<SoTransform>(childAs<SoNode>(arrow, 2), 0), reach + 0.1f + 0.175f);

        SoLocateHighlight* spinner = getSpinner(axis);
        // Unlike the arrow, the spinner takes no account of the limit marker.
        const float s = std::max(offset, length) + 0.35f;
        setY(childAs<SoTransform>(spinner, 1), s);
        SoNode* spinnerShaft = childAs<SoNode>(spinner, 9);
        // The shaft is placed relative to the spinner, which already sits at s. Shifting it back
        // by half its length makes it run from the axis origin out to the spinner.
        setY(childAs<SoTransform>(spinnerShaft, 1), -s / 2);
        if (auto* c = childAs<SoCylinder>(spinnerShaft, 2)) setIfDifferent(c->height, s);

        placeLimitMarker(axis);
    }
    group->enableNotify(wasNotifying);
    if (!notify && skewerSceneWrites != writesBefore) {
        silentChanges = true;
        silentChangeSensor.schedule();
    } else if (notify && silentChanges) {
        // Values written silently earlier now compare equal, so this pass would not report them
        // itself. They are announced here at once and the pending sensor is no longer needed.
        silentChangeSensor.unschedule();
        announceSilentChanges();
    }
}

void KxTriSkewerDragger::announceSilentChanges() {
    // Cleared before the touch, so that a refit set off by the notification does not announce the
    // same changes again.
    silentChanges = false;
    // touch notifies the scene as if the group had changed, without altering a field.
    if (SoSeparator* group = getTriSkewerGroup()) group->touch();
}

void KxTriSkewerDragger::silentChangeCB(void* data, SoSensor*) {
    static_cast<KxTriSkewerDragger*>(data)->announceSilentChanges();
}

void KxTriSkewerDragger::setup(KxAsset* element) {
    setup(static_cast<KxSelectableElement*>(element));
}

// An element that is null or no KxAsset leaves the dragger as it was. Otherwise the order matters:
// measure the box, refit silently to learn its offset, derive the centre from that, then refit
// with notification.
void KxTriSkewerDragger::setup(KxSelectableElement* element) {
    auto* target = dynamic_cast<KxAsset*>(element);
    if (target == nullptr) return;
    asset = target;
    setPlanar(target->hasPlanarFeedback() ? TRUE : FALSE);
    ZvTransform* transform = target->getTransform();
    KxMetaMgr* meta = getMetaMgr();
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    SoNode* root = doc != nullptr ? doc->getRootGroup() : nullptr;
    if (transform != nullptr && root != nullptr) {
        SoSearchAction search;
        search.setNode(transform);
        search.setInterest(SoSearchAction::SEARCH_FIRST);
        search.apply(root);
        if (SoPath* found = search.getPath()) {
            SbVec2s size(1, 1);
            doc->getViewerWindowSize(size);
            // The result is not read. The action is applied for its traversal of the path to the
            // transform, in which a surround scale can measure the box and call back.
            SoGetBoundingBoxAction box{SbViewportRegion(size)};
            found->ref();
            box.apply(found);
            // The path belongs to the search action, so the extra reference is given back without
            // deleting it.
            found->unrefNoDelete();
        }
    }
    // offsetToBBoxCenter must be current before the centre is worked out from it.
    updateHandleGeom(false);
    if (transform != nullptr) {
        if (transform->center.isDefault()) transform->recenter(offsetToBBoxCenter);
        // Turns the transform's centre into one relative to the box centre: (5, 0, 0) with the box
        // centre at (4, 0, 0) is stored as (1, 0, 0).
        setCenter(transform->center.getValue() - offsetToBBoxCenter);
    }
    setOneAxisHighlighting();
    // The first refit still used the old centre, so the skewers are fitted again.
    updateHandleGeom(true);
}

void KxTriSkewerDragger::updateContextDependentGeometry(int a, int, int) {
    if (!a) return;
    if (auto* scale = dynamic_cast<JwSurroundScale*>(surroundScale.getValue())) {
        // Notification is held back so that marking the scale for a new measurement does not
        // itself report a scene change.
        const SbBool was = scale->enableNotify(FALSE);
        scale->invalidate();
        scale->enableNotify(was);
    }
}

// Repeated calls with the same setting change nothing, so the change callback is registered once
// per scale.
void KxTriSkewerDragger::setSurroundScaleBehavior(int on) {
    auto* existing = dynamic_cast<JwSurroundScale*>(surroundScale.getValue());
    if (on) {
        if (existing != nullptr) return;
        auto* scale = new JwSurroundScale;
        scale->numNodesUpToContainer = 4;
        scale->numNodesUpToReset = -1;
        scale->minSizeInPixels = 1;
        scale->invalidateAlways = TRUE;
        scale->addChangeCallback(&KxTriSkewerDragger::surroundScaleChangedCB, this);
        setAnyPart("surroundScale", scale);
        return;
    }
    if (existing == nullptr) return;
    existing->removeChangeCallback(&KxTriSkewerDragger::surroundScaleChangedCB, this);
    setAnyPart("surroundScale", nullptr);
}

void KxTriSkewerDragger::surroundScaleChangedCB(void* data, JwSurroundScale*) {
    // Arrives from within a traversal, hence the silent refit.
    static_cast<KxTriSkewerDragger*>(data)->updateHandleGeom(false);
}

// ---- active axes ----

bool KxTriSkewerDragger::axisIsActive(int part) const {
    // An axis is active when its switch shows a child; the negative values for none and all both
    // count as inactive.
    SoSwitch* sw = getActiveSwitch(part);
    return sw != nullptr && sw->whichChild.getValue() >= 0;
}

bool KxTriSkewerDragger::axisIsActive(const SoSeparator* axis) const {
    for (int a = 1; a <= 6; ++a) {
        if (getAxis(a) == axis) return axisIsActive(a);
    }
    return false;
}

void KxTriSkewerDragger::toggleAxis(int axis) {
    SoSwitch* sw = getActiveSwitch(axis);
    if (sw == nullptr) return;
    auto* cylinder = childAs<SoCylinder>(getInactiveGeom(axis), 2);
    SoSwitch* limit = getLimitSwitch(axis);
    if (axisIsActive(axis)) {
        sw->whichChild = kSwitchNone;
        // An inactive axis shows its plain rod. When active, the arrow or spinner brings its own
        // shaft, so the rod's parts are set to 0 while the thin line in the same group stays.
        if (cylinder != nullptr) cylinder->parts = SoCylinder::ALL;
        if (limitMarkers && limit != nullptr) limit->whichChild = kSwitchNone;
    } else {
        sw->whichChild = axisGeometryType == SPINNER ? 1 : 0;
        if (cylinder != nullptr) cylinder->parts = 0;
        if (limitMarkers && limit != nullptr) limit->whichChild = kSwitchAll;
    }
}

// Takes axis parts but not limit parts, and toggles only on a real change of state, so repeated
// calls are harmless.
void KxTriSkewerDragger::setActiveAxis(int part, bool on) {
    if (part < POS_X_AXIS || part > NEG_Z_AXIS) return;
    if (axisIsActive(part) != on) toggleAxis(part);
}

void KxTriSkewerDragger::clearActiveAxes() {
    for (int axis = 1; axis <= 6; ++axis) setActiveAxis(axis, false);
}

int KxTriSkewerDragger::numActiveAxes() const {
    int count = 0;
    for (int axis = 1; axis <= 6; ++axis) {
        // In symmetric mode a pair counts once, through its positive axis: all six active give 3.
        if (symmetricAxisMode && !isPositive(axis)) continue;
        if (axisIsActive(axis)) ++count;
    }
    return count;
}

// With several active axes the lowest number wins, and with none the answer is +X.
SbVec3f KxTriSkewerDragger::getActiveAxisDirection() const {
    for (int axis = 1; axis <= 6; ++axis) {
        if (axisIsActive(axis)) return kAxisDirections[axis - 1];
    }
    return SbVec3f(1, 0, 0);
}

void KxTriSkewerDragger::setAxisGeometryType(int type) {
    if (type == axisGeometryType) return;
    axisGeometryType = type;
    for (int axis = 1; axis <= 6; ++axis) {
        if (axisIsActive(axis)) getActiveSwitch(axis)->whichChild = type == SPINNER ? 1 : 0;
        // The cones belong to the arrow and are not shown by the spinner, so they are left alone.
        // Any type other than ARROW and SPINNER shows the arrow's shaft without its head.
        if (type == SPINNER) continue;
        if (auto* cone = childAs<SoCone>(childAs<SoNode>(getArrow(axis), 2), 1))
            cone->parts = type == ARROW ? SoCone::ALL : 0;
    }
}

// ---- modes ----

void KxTriSkewerDragger::setHighlightMode(SoLocateHighlight* node, bool on) const {
    if (node == nullptr) return;
    const int mode = on ? SoLocateHighlight::AUTO : SoLocateHighlight::OFF;
    if (node->mode.getValue() != mode) node->mode = mode;
}

void KxTriSkewerDragger::setEnableAxisPicking(bool on) {
    // Remembered so that setOneAxisHighlighting can restore this choice once two or more axes are
    // active.
    axisPicking = on;
    for (int axis = 1; axis <= 6; ++axis) {
        setHighlightMode(getInactiveGeom(axis), on);
        setHighlightMode(getSpinner(axis), on);
        setHighlightMode(getArrow(axis), on);
    }
}

void KxTriSkewerDragger::setSingleAxisMode(bool on) {
    singleAxisMode = on;
    for (int axis = 1; axis <= 6; ++axis) {
        setHighlightMode(getSpinner(axis), !on);
        setHighlightMode(getArrow(axis), !on);
    }
}

void KxTriSkewerDragger::setOneAxisHighlighting() {
    if (numActiveAxes() >= 2) {
        setEnableAxisPicking(axisPicking);
        return;
    }
    for (int axis = 1; axis <= 6; ++axis) {
        if (!axisIsActive(axis)) continue;
        // The one remaining direction cannot be switched off: no highlight.
        setHighlightMode(getSpinner(axis), false);
        setHighlightMode(getArrow(axis), false);
        // For a positive axis the next number is its opposite, so in symmetric mode both halves of
        // the remaining direction lose their highlight.
        if (symmetricAxisMode && axis < 6) {
            setHighlightMode(getSpinner(axis + 1), false);
            setHighlightMode(getArrow(axis + 1), false);
        }
        return;
    }
}

void KxTriSkewerDragger::highlight(bool on) {
    if (on) {
        setOneAxisHighlighting();
        return;
    }
    for (int axis = 1; axis <= 6; ++axis) {
        setHighlightMode(getInactiveGeom(axis), false);
        setHighlightMode(getSpinner(axis), false);
        setHighlightMode(getArrow(axis), false);
    }
}

void KxTriSkewerDragger::setMoveCenterEnabled(bool on) {
    moveCenterEnabled = on;
    for (int axis = 1; axis <= 6; ++axis) {
        if (SoSwitch* plane = getPlaneSwitch(axis))
            plane->whichChild = on ? kSwitchAll : kSwitchNone;
        SoLocateHighlight* spinner = getSpinner(axis);
        // The draw style and pick style act on the children after them. Both are needed, because
        // invisible geometry in Inventor can still be picked.
        if (auto* style = childAs<SoDrawStyle>(spinner, 2))
            style->style = on ? SoDrawStyle::INVISIBLE : SoDrawStyle::FILLED;
        if (auto* pick = childAs<SoPickStyle>(spinner, 3))
            pick->style = on ? SoPickStyle::UNPICKABLE : SoPickStyle::SHAPE;
    }
}

void KxTriSkewerDragger::setPlanar(int flag) {
    // Normalised first, so that any nonzero flag compares equal to the stored TRUE.
    const int p = flag ? TRUE : FALSE;
    if (p == planar) return;
    planar = p;
    // The new box is a fresh copy of the scene's node. Colours and line pattern set on the old one
    // do not carry over and have to be set again.
    if (SoNode* box = skewerSceneCopy(p ? "TriSkewerRect" : "TriSkewerBox"))
        setAnyPart("surroundBox", box);
}

// ---- limits ----

void KxTriSkewerDragger::enableLimitMarkers(bool on) {
    if (on == limitMarkers) return;
    limitMarkers = on;
    for (int axis = 1; axis <= 6; ++axis) {
        // Only active axes show a marker; toggleAxis keeps to the same rule when an axis changes
        // later.
        if (SoSwitch* limit = getLimitSwitch(axis))
            limit->whichChild = on && axisIsActive(axis) ? kSwitchAll : kSwitchNone;
    }
}

void KxTriSkewerDragger::setRelativeLimitMode(bool on) {
    relativeLimitMode = on;
    // The limits themselves keep their last distances.
    if (!on) relativeLimitValue = 0.0f;
}

void KxTriSkewerDragger::setLimitDistance(int part, float distance) {
    const int axis = axisOfPart(part);
    if (axis == 0 || !std::isfinite(distance)) return;
    storeLimit(axis, distance);
    if (symmetricLimitMode) storeLimit(oppositeOf(axis), distance);
    if (!biSymmetricLimitMode) return;
    // Cleared during the recursion, otherwise each call would spread the distance to the other
    // axes again without end. Part 2 * k + 1 is the positive axis of coordinate k, and symmetric
    // mode lets each call fill the opposite side too.
    biSymmetricLimitMode = false;
    for (int k = 0; k < 3; ++k) {
        if (k != coordOf(axis)) setLimitDistance(2 * k + 1, distance);
    }
    biSymmetricLimitMode = true;
}

float KxTriSkewerDragger::getLimitDistance(int part) const {
    const int axis = axisOfPart(part);
    return axis == 0 ? 0.0f : limitOf(axis);
}

float KxTriSkewerDragger::getRelativeLimitDistance(int part) const {
    const int axis = axisOfPart(part);
    if (axis == 0) return 0.0f;
    const float d = dimensionOfAxis(axis);
    // The inverse of the relative setter: a limit of 1 on a half extent of 4 gives 0.25. A flat
    // dimension gives 0 instead of a division by zero.
    return d != 0.0f ? limitOf(axis) / d : 0.0f;
}

void KxTriSkewerDragger::setRelativeLimitDistance(int part, float relative) {
    const int axis = axisOfPart(part);
    if (axis == 0 || !std::isfinite(relative)) return;
    if (relativeLimitMode) relativeLimitValue = relative;
    const bool bi = biSymmetricLimitMode;
    // Switched off because setLimitDistance would copy one absolute distance to the other axes.
    // Each needs its own: 0.5 on half extents (2, 4, 6) gives 1, 2 and 3.
    biSymmetricLimitMode = false;
    for (int k = 0; k < 3; ++k) {
        const int a = k == coordOf(axis) ? axis : 2 * k + 1;
        if (k == coordOf(axis) || bi) setLimitDistance(a, relative * dimension[k]);
    }
    biSymmetricLimitMode = bi;
}

void KxTriSkewerDragger::getMarkerLimits(SbVec3f& positive, SbVec3f& negative) const {
    positive = positiveLimits;
    negative = negativeLimits;
}

void KxTriSkewerDragger::updateLimits() {
    // Absolute limits do not depend on the box size, so only relative ones call for a refit.
    if (relativeLimitMode && relativeLimitValue > 0.0f) updateHandleGeom(true);
}

// Moves the markers alone; skewers that must reach further are lengthened by updateHandleGeom.
void KxTriSkewerDragger::updateLimitGeometry() {
    for (int axis = 1; axis <= 6; ++axis) placeLimitMarker(axis);
}

// ---- box and colours ----

SoMaterial* KxTriSkewerDragger::boxMaterial(bool front) const {
    SoSeparator* box = surroundBoxNode();
    // The flat rectangle holds one material directly as child 1 and has no back. The box keeps
    // front and back in children 1 and 2, each with its material as child 1.
    if (planar) return front ? childAs<SoMaterial>(box, 1) : nullptr;
    return childAs<SoMaterial>(childAs<SoNode>(box, front ? 1 : 2), 1);
}

namespace {

void setMaterialColors(SoMaterial* m, const SbColor& diffuse, const SbColor& emissive) {
    if (m == nullptr) return;
    m->diffuseColor.setValue(diffuse);
    m->emissiveColor.setValue(emissive);
}

void getMaterialColors(const SoMaterial* m, SbColor& diffuse, SbColor& emissive) {
    // Without a material the caller's colours stay untouched, so they should be initialised
    // beforehand.
    if (m == nullptr) return;
    diffuse = m->diffuseColor[0];
    emissive = m->emissiveColor[0];
}

}  // namespace

void KxTriSkewerDragger::setColor(const SbColor& diffuse, const SbColor& emissive) {
    setMaterialColors(boxMaterial(true), diffuse, emissive);
}

void KxTriSkewerDragger::getColor(SbColor& diffuse, SbColor& emissive) const {
    getMaterialColors(boxMaterial(true), diffuse, emissive);
}

// Has no effect while the box is planar, since boxMaterial then gives null for the back.
void KxTriSkewerDragger::setBackColor(const SbColor& diffuse, const SbColor& emissive) {
    setMaterialColors(boxMaterial(false), diffuse, emissive);
}

void KxTriSkewerDragger::getBackColor(SbColor& diffuse, SbColor& emissive) const {
    getMaterialColors(boxMaterial(false), diffuse, emissive);
}

void KxTriSkewerDragger::setLinePattern(const unsigned short& pattern) {
    if (auto* style = childAs<SoDrawStyle>(surroundBoxNode(), 0)) style->linePattern = pattern;
}

unsigned short KxTriSkewerDragger::getLinePattern() const {
    auto* style = childAs<SoDrawStyle>(surroundBoxNode(), 0);
    // 0xFFFF is a solid line, Inventor's own default.
    return style != nullptr ? style->linePattern.getValue() : 0xFFFF;
}

// ---- sync data ----

void KxTriSkewerDragger::addSyncDataCallback(SyncDataCB* function, void* data) {
    // The same pair may be added more than once; it is then called once per entry, and each
    // removal takes out one entry.
    syncListeners.push_back({function, data});
}

void KxTriSkewerDragger::removeSyncDataCallback(SyncDataCB* function, void* data) {
    for (auto it = syncListeners.begin(); it != syncListeners.end(); ++it) {
        if (it->function == function && it->data == data) {
            syncListeners.erase(it);
            return;
        }
    }
}

void KxTriSkewerDragger::invokeSyncDataCallbacks() {
    // A listener may remove itself while called.
    const std::vector<SyncListener> listeners = syncListeners;
    // Runs over the copy, so a listener removed during the round may still be called in it, and
    // one added waits for the next round.
    for (const SyncListener& l : listeners) l.function(l.data, this);
}
