/*
 * Draws an icon for an object that has a scene node and keeps the icon, an optional dragger and
 * the node's fields in step. installIconGraph builds a small graph in iconField from a scene read
 * on first use, and the rest of the code moves the icon by writing iconTransform in that graph.
 * Field sensors pass changes of iconTransform on to the dragger, while the drag helpers turn a
 * motion matrix into icon and field values. Two static type lists, the types that may be hidden
 * and those hidden now, decide in shouldTraverse whether an icon takes part in a traversal.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwIconicObject.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwNodeUndo.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvSearchAction.h>

#include <cmath>
#include <cstddef>

// A null result is taken to mean that there is no such scene; otherwise size receives the length
// handed to the reader.
const char* iconSceneText(const char* name, size_t* size);

SO_NODE_ABSTRACT_SOURCE(JwIconicObject, JwTangibleObject);

void JwIconicObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_ABSTRACT_CLASS(JwIconicObject, JwTangibleObject, "IconicObject");
}

JwIconicObject::JwIconicObject() {
    SO_NODE_CONSTRUCTOR(JwIconicObject);
    SO_NODE_ADD_FIELD(iconField, (nullptr));
    registerSFNode(&iconField);
}

JwIconicObject::~JwIconicObject() {
    // The motion manager is told only if a node is set, which matches setNode: it adds the object
    // only along with a node.
    if (getNode() != nullptr)
        if (JwMotionManager* motion = JwManagerManager::getMotionManager())
            motion->removeIconicObject(this);
    // The sensors carry this object as callback data, so they must not outlive it.
    for (SoFieldSensor*& sensor : syncSensors) {
        delete sensor;
        sensor = nullptr;
    }
}

// ---- the icon scene ----

void JwIconicObject::readIconGeometries() {
    // The scene is read once. After a failure iconRoot stays null, so the next call tries again
    // and posts the error again.
    if (iconRoot != nullptr) return;
    size_t size = 0;
    const char* text = iconSceneText("icons.wrl", &size);
    if (text == nullptr) {
        SoDebugError::post("JwIconicObject::readIconGeometries", "the icon scene is missing");
        return;
    }
    SoInput in;
    in.setBuffer(text, size);
    ZvFileContext context;
    ZvNode* root = ZvDB::read(&in, &context);
    if (root == nullptr) {
        SoDebugError::post("JwIconicObject::readIconGeometries", "the icon scene does not read");
        return;
    }
    // A freshly read root has no owner; this reference keeps it, and the icons found in it, alive.
    root->ref();
    iconRoot = root;
}

// Returns null when no scene is loaded, the name is not found or the node found is of another
// type. The result belongs to the icon scene, so a caller that keeps it must add it to a graph or
// reference it.
ZvNode* JwIconicObject::findNodeInIconGraph(const char* name, SoType type) {
    if (iconRoot == nullptr || name == nullptr) return nullptr;
    ZvSearchAction search;
    search.setName(name);
    search.setFind(SoSearchAction::FIND_NAME);
    // Without this the search would skip switch children that are not currently chosen.
    search.setSearchingAll(TRUE);
    search.apply(iconRoot);
    SoPath* path = search.getPath();
    if (path == nullptr) return nullptr;
    // The node itself: a plain tail stops at the switch whose choices hide it.
    SoNode* tail = path->getNode(path->getFullLength() - 1);
    return tail != nullptr && tail->isOfType(type) ? static_cast<ZvNode*>(tail) : nullptr;
}

// Builds separator, transform, optional size limiter and icon, in that order, because each node
// acts on the siblings after it. If the icon is not found, the graph still gets its transform, so
// code that moves the icon goes on working.
void JwIconicObject::installIconGraph(const char* name, int minSize, int maxSize) {
    readIconGeometries();
    ZvNode* icon = findNodeInIconGraph(name, ZvNode::getClassTypeId());
    auto* graph = new SoSeparator;
    iconTransform = new SoTransform;
    graph->addChild(iconTransform);
    // Both limits must be positive; 0 for either one gives an icon without a limiter, and
    // updateSize then does nothing.
    if (minSize > 0 && maxSize > 0) {
        sizeLimiter = new JwMinSizeMaxSize;
        sizeLimiter->minSizeInPixels.setValue(minSize);
        sizeLimiter->maxSizeInPixels.setValue(maxSize);
        // With the automatic recalculation off, updateSize has to ask for a new scale.
        sizeLimiter->recalcAlways.setValue(FALSE);
        graph->addChild(sizeLimiter);
    }
    // Shared by every icon of the kind.
    if (icon != nullptr) graph->addChild(icon);
    // The field now owns the graph. iconTransform and sizeLimiter are plain pointers into it and
    // stay valid only while it lives.
    iconField.setValue(graph);
}

void JwIconicObject::updateSize() {
    if (sizeLimiter != nullptr) sizeLimiter->recalc();
}

// ---- node and dragger ----

void JwIconicObject::setNode(ZvNode* node) {
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    // Leaves the motion manager while the old node is still set; joining again waits until the new
    // node is in place.
    if (getNode() != nullptr && motion != nullptr) motion->removeIconicObject(this);
    JwTangibleObject::setNode(node);
    if (node == nullptr) return;
    setPosition(AFTER);
    if (motion != nullptr) motion->addIconicObject(this);
}

void JwIconicObject::setDragger(SoDragger* dragger) {
    JwTangibleObject::setDragger(dragger);
    setPosition(AFTER);
}

// Returns the former value so that a caller can restore it. A nonzero flag makes shouldTraverse
// ignore the hidden types.
int JwIconicObject::setShowOverride(int flag) {
    const int former = showOverride;
    showOverride = flag;
    return former;
}

// The copy keeps the icon graph its constructor built.
void JwIconicObject::copyObjectContents(const JwObject* source) {
    // Held across the base copy, which overwrites iconField. Losing this graph would leave
    // iconTransform and sizeLimiter pointing at deleted nodes.
    SoNode* own = iconField.getValue();
    if (own != nullptr) own->ref();
    auto* from = const_cast<JwIconicObject*>(dynamic_cast<const JwIconicObject*>(source));
    SoNode* theirs = nullptr;
    SbBool notifying = TRUE;
    // The source's icon field is emptied for the duration of the base copy, so that its graph is
    // not copied along. The extra reference keeps that graph alive meanwhile, and switching off
    // notification hides the brief change from whatever watches the source.
    if (from != nullptr) {
        theirs = from->iconField.getValue();
        if (theirs != nullptr) theirs->ref();
        notifying = from->iconField.enableNotify(FALSE);
        from->iconField.setValue(nullptr);
    }
    JwTangibleObject::copyObjectContents(source);
    if (from != nullptr) {
        // The value goes back before notification is restored, so the source's watchers see
        // neither step.
        from->iconField.setValue(theirs);
        from->iconField.enableNotify(notifying);
        if (theirs != nullptr) theirs->unref();
    }
    iconField.setValue(own);
    if (own != nullptr) own->unref();
}

// ---- undo and dragger synchronisation ----

void JwIconicObject::saveUndoItemsForTransform() {
    JwCommandManager* commands = JwManagerManager::getCommandManager();
    if (commands != nullptr && iconTransform != nullptr)
        commands->saveUndoItem(new JwNodeUndo(iconTransform, 100));
}

// Can be called repeatedly: existing sensors are reused and attached again only if they watch
// another field. Scale is not watched, so a change of scaleFactor alone does not reach the
// dragger.
void JwIconicObject::attachDraggerSyncSensors() {
    if (iconTransform == nullptr) return;
    SoField* fields[2] = {&iconTransform->translation, &iconTransform->rotation};
    for (int i = 0; i < 2; ++i) {
        if (syncSensors[i] == nullptr) {
            syncSensors[i] = new SoFieldSensor(&JwIconicObject::syncDraggerCB, this);
            // Priority 0 makes the sensor fire at once rather than from the delay queue, so the
            // dragger follows within the same change.
            syncSensors[i]->setPriority(0);
        }
        if (syncSensors[i]->getAttachedField() != fields[i]) syncSensors[i]->attach(fields[i]);
    }
}

// Keeps the sensors for a later attach; the destructor deletes them.
void JwIconicObject::detachDraggerSyncSensors() {
    for (SoFieldSensor* sensor : syncSensors)
        if (sensor != nullptr) sensor->detach();
}

void JwIconicObject::syncDraggerCB(void* data, SoSensor*) {
    auto* self = static_cast<JwIconicObject*>(data);
    self->syncDraggerToFields(self->getDragger());
}

void JwIconicObject::syncDraggerToFields(SoDragger* dragger) {
    if (dragger == nullptr || iconTransform == nullptr) return;
    SbMatrix motion;
    // The matrix is composed with no scale orientation and a centre at the origin, which is why
    // the dragger's own centre is zeroed below.
    motion.setTransform(iconTransform->translation.getValue(), iconTransform->rotation.getValue(),
                        iconTransform->scaleFactor.getValue(), SbRotation::identity(),
                        SbVec3f(0, 0, 0));
    // Callbacks are off while matrix and centre are set one after the other, so listeners do not
    // see a half-updated dragger. The former setting is then restored and valueChanged reports the
    // finished state once.
    const SbBool callbacks = dragger->enableValueChangedCallbacks(FALSE);
    dragger->setMotionMatrix(motion);
    SoField* center = dragger->getField("center");
    if (center != nullptr && center->isOfType(SoSFVec3f::getClassTypeId()))
        static_cast<SoSFVec3f*>(center)->setValue(SbVec3f(0, 0, 0));
    dragger->enableValueChangedCallbacks(callbacks);
    dragger->valueChanged();
}

// ---- icon visibility ----

SoTypeList& JwIconicObject::potentialHiddenTypes() {
    // A local static exists from the first call on, so initClass functions can register types
    // without depending on the order of static initialisation.
    static SoTypeList types;
    return types;
}

SoTypeList& JwIconicObject::currentHiddenTypes() {
    static SoTypeList types;
    return types;
}

// The test of the base class comes first, so showOverride cannot bring back an icon which that
// test rejects.
SbBool JwIconicObject::shouldTraverse(SoAction* action) const {
    if (!ZvNode::shouldTraverse(action)) return FALSE;
    const SoTypeList& hidden = currentHiddenTypes();
    if (showOverride || hidden.getLength() == 0) return TRUE;
    // isOfType also matches derived classes, so hiding a base type hides the icons of its
    // subclasses too.
    for (int i = 0; i < hidden.getLength(); ++i)
        if (isOfType(hidden.get(i))) return FALSE;
    return TRUE;
}

void JwIconicObject::addPotentialHiddenType(SoType type) { potentialHiddenTypes().append(type); }
void JwIconicObject::addHiddenType(SoType type) { currentHiddenTypes().append(type); }

// Removing a type that is not hidden would remove at index -1.
void JwIconicObject::removeHiddenType(SoType type) {
    const int index = currentHiddenTypes().find(type);
    if (index >= 0) currentHiddenTypes().remove(index);
}

int JwIconicObject::areIconsVisible(SoType type) { return currentHiddenTypes().find(type) < 0; }
// Copies the whole list instead of appending, so calling it twice leaves no duplicates.
void JwIconicObject::hideAllIcons() { currentHiddenTypes().copy(potentialHiddenTypes()); }
void JwIconicObject::showAllIcons() { currentHiddenTypes().truncate(0); }
// The check keeps the type from entering the list twice; with two entries, one removal would leave
// it hidden.
void JwIconicObject::hideIconsOfType(SoType type) {
    if (areIconsVisible(type)) addHiddenType(type);
}

void JwIconicObject::showIconsOfType(SoType type) {
    if (!areIconsVisible(type)) removeHiddenType(type);
}

void JwIconicObject::getHiddenTypes(SoTypeList& list) { list.copy(currentHiddenTypes()); }
void JwIconicObject::setHiddenTypes(const SoTypeList& list) { currentHiddenTypes().copy(list); }

// Tells whether the list holds only types registered as potentially hidden; an empty list passes.
// setHiddenTypes does not make this check itself.
int JwIconicObject::checkHiddenTypeList(const SoTypeList& list) {
    for (int i = 0; i < list.getLength(); ++i)
        if (potentialHiddenTypes().find(list.get(i)) < 0) return FALSE;
    return TRUE;
}

int JwIconicObject::areAllIconsVisible() { return currentHiddenTypes().getLength() == 0; }
int JwIconicObject::areAnyIconsVisible() {
    // Compares counts, not types: with 3 potential types and 2 hidden ones the result is TRUE.
    // This relies on the hidden list being a subset of the potential list without duplicates.
    return currentHiddenTypes().getLength() < potentialHiddenTypes().getLength();
}

// ---- icon arithmetic ----

SbMatrix JwIconicObject::gestureMatrix(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                       const SbMatrix& objectToGesture) {
    // Points are row vectors, so the product objectToGesture * motion * gestureToObject takes a
    // point into gesture space, moves it there and brings it back. Identity factors are skipped.
    SbMatrix motion = gesture->getLocalGestureMatrix();
    if (gestureToObject != SbMatrix::identity()) motion.multRight(gestureToObject);
    if (objectToGesture != SbMatrix::identity()) motion.multLeft(objectToGesture);
    return motion;
}

// Appends the matrix to the icon's rotation and reduces the result to a pure rotation. The matrix
// may scale or shear, so the images of the three axes need not be perpendicular and cannot be used
// directly as a rotation.
void JwIconicObject::applyMatrixToIconRotation(const SbMatrix& matrix) {
    if (iconTransform == nullptr) return;
    SbMatrix turned;
    iconTransform->rotation.getValue().getValue(turned);
    turned.multRight(matrix);
    SbVec3f x, y, z;
    // Directions are transformed without the translation, so only the linear part of the matrix
    // counts.
    turned.multDirMatrix(SbVec3f(1, 0, 0), x);
    turned.multDirMatrix(SbVec3f(0, 1, 0), y);
    turned.multDirMatrix(SbVec3f(0, 0, 1), z);
    x.normalize();
    y.normalize();
    z.normalize();
    // The image of z is kept exactly; the other two axes are squared to it.
    SbVec3f newX, newY;
    // Builds the frame from whichever of x and y is closer to perpendicular to z, since a cross
    // product with a nearly parallel axis is unstable. With z = (0,0,1), x = (0.6,0,0.8) and y =
    // (0,1,0), the dot products are 0 for y and 0.8 for x, so y is used: newX = y × z = (1,0,0)
    // and newY = z × newX = (0,1,0).
    if (std::fabs(z.dot(y)) >= std::fabs(z.dot(x))) {
        newY = z.cross(x);
        newY.normalize();
        newX = newY.cross(z);
        newX.normalize();
    } else {
        newX = y.cross(z);
        newX.normalize();
        newY = z.cross(newX);
        newY.normalize();
    }
    // The axes are the rows, as row vectors require. Both branches give a right-handed frame, even
    // if the matrix mirrors.
    SbMatrix frame(newX[0], newX[1], newX[2], 0, newY[0], newY[1], newY[2], 0, z[0], z[1], z[2], 0,
                   0, 0, 0, 1);
    iconTransform->rotation.setValue(SbRotation(frame));
}

// The copy is returned without a reference, because the path found belongs to the local search
// action. The caller must ref and unref it.
SoPath* JwIconicObject::pathToIconNode(SoNode* target) {
    if (target == nullptr) return nullptr;
    ZvSearchAction search;
    search.setNode(target);
    search.setFind(SoSearchAction::FIND_NODE);
    // The icon graph hangs in iconField rather than among children, so the search has to enter
    // node fields.
    search.setTraversingNodesInFields(TRUE);
    search.apply(this);
    SoPath* path = search.getPath();
    return path != nullptr ? path->copy() : nullptr;
}

// Sets the snap source to the origin of the icon's local space, reached by a path that runs
// through this object down to iconTransform. intoPoints chooses which path field receives the
// result. Without a source path or an icon transform, only type, point and orientation are set.
void JwIconicObject::snapToIconCentre(int intoPoints) {
    JwSnapSource* source = getSnapSource();
    if (source == nullptr) return;
    source->sourceType.setValue(JwSnapSource::POINTS);
    SoPath* inside = pathToIconNode(iconTransform);
    SoPath* toSource = source->pathToSource.getValue();
    if (toSource != nullptr && inside != nullptr) {
        inside->ref();
        // Works on a copy, so the path held by the field is not altered in place.
        SoPath* extended = toSource->copy();
        extended->ref();
        // The object hangs below its node; the search ran from the object.
        if (extended->getNode(extended->getFullLength() - 1) != this)
            extended->append(static_cast<SoNode*>(this));
        // Starts at 1 because entry 0 of the inner path is this object, which the extended path
        // already ends with.
        for (int i = 1; i < inside->getFullLength(); ++i) extended->append(inside->getIndex(i));
        if (intoPoints)
            source->pathToPoints.setValue(extended);
        else
            source->pathToSource.setValue(extended);
        extended->unref();
        inside->unref();
    } else if (inside != nullptr) {
        // Taking and dropping a reference deletes the unused copy.
        inside->ref();
        inside->unref();
    }
    source->point.setValue(SbVec3f(0, 0, 0));
    source->pointBasedSnapOrient.setValue(SbRotation::identity());
}

// ---- helpers of the subclasses ----

void JwIconicObject::attachFieldSensor(SoFieldSensor*& sensor, SoField* field,
                                       void (*whenChanged)(void*, SoSensor*)) {
    // A null field leaves the sensor as it was, including an earlier attachment.
    if (field == nullptr) return;
    if (sensor == nullptr) {
        sensor = new SoFieldSensor(whenChanged, this);
        sensor->setPriority(0);
    }
    if (sensor->getAttachedField() != field) sensor->attach(field);
}

void JwIconicObject::detachFieldSensors(SoFieldSensor** sensors, int count) {
    for (int i = 0; i < count; ++i)
        if (sensors[i] != nullptr) sensors[i]->detach();
}

void JwIconicObject::deleteFieldSensors(SoFieldSensor** sensors, int count) {
    for (int i = 0; i < count; ++i) {
        delete sensors[i];
        // Cleared so that a second call does no harm and attachFieldSensor can create a new sensor
        // in the slot.
        sensors[i] = nullptr;
    }
}

// Turns the icon by the shortest rotation from the remembered to the new direction, on top of its
// present rotation, so its twist about the axis is carried along. remembered must hold the
// direction the icon shows now; otherwise the turn starts from the wrong place.
void JwIconicObject::turnIconToDirection(SbVec3f& remembered, const SbVec3f& direction) {
    if (direction == remembered) return;
    SbMatrix turn;
    SbRotation(remembered, direction).getValue(turn);
    applyMatrixToIconRotation(turn);
    remembered = direction;
}

// Applies a drag to the icon and to a location and a direction field. motion is measured from the
// start of the drag, so the start values are passed in on each call. The icon graph must be
// installed, since iconTransform is used without a check.
void JwIconicObject::dragDirectedIcon(const SbMatrix& motion, const SbVec3f& startTranslation,
                                      const SbRotation& startRotation, const SbVec3f& restDirection,
                                      SoSFVec3f& location, SoSFVec3f& direction,
                                      SbVec3f& remembered) {
    SbVec3f p;
    motion.multVecMatrix(startTranslation, p);
    // Fields that already hold the value are not written, which saves notifications and keeps
    // sensors from answering each other endlessly.
    if (!(location.getValue() == p)) location.setValue(p);
    if (!(iconTransform->translation.getValue() == p)) iconTransform->translation.setValue(p);
    // Back to the start rotation first; otherwise each call would add the whole motion to the turn
    // of the call before.
    iconTransform->rotation.setValue(startRotation);
    applyMatrixToIconRotation(motion);
    SbVec3f turned;
    iconTransform->rotation.getValue().multVec(restDirection, turned);
    // Stored before the direction field is written, so a turnIconToDirection call set off by that
    // write finds equal directions and does not turn the icon twice.
    remembered = turned;
    if (!(direction.getValue() == turned)) direction.setValue(turned);
}

void JwIconicObject::saveIconAndFieldUndo(SoField* first, SoField* second) {
    // The qualified name runs this class's version even where a subclass has its own. Either field
    // may be null and is then skipped.
    JwIconicObject::saveUndoItemsForTransform();
    JwCommandManager* commands = JwManagerManager::getCommandManager();
    if (commands == nullptr) return;
    for (SoField* field : {first, second})
        if (field != nullptr) commands->saveUndoItem(new JwFieldUndo(field, 100));
}
