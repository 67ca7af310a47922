/*
 * Gives nodes their runtime types, change ids, copying, writing and default action behaviour.
 * Start-up must run initClasses once its types are needed, since it registers the classes in a
 * fixed order and hands out the action-method indices. An action reaches a node through one of the
 * static methods ending in S, which casts both arguments and calls the matching virtual method, so
 * subclasses override only the virtual one. Construction and notification draw on one shared id
 * counter, and copying works through a dictionary that lives between initCopyDict and copyDone.
 */
#include <scenecore/SoAnnotation.h>
#include <scenecore/SoArray.h>
#include <scenecore/SoAsciiText.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallback.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoClipPlane.h>
#include <scenecore/SoColorIndex.h>
#include <scenecore/SoComplexity.h>
#include <scenecore/SoCone.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoCoordinate4.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoCylinder.h>
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoEnvironment.h>
#include <scenecore/SoEventCallback.h>
#include <scenecore/SoFaceSet.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoFile.h>
#include <scenecore/SoFont.h>
#include <scenecore/SoFontStyle.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoIndexedShape.h>
#include <scenecore/SoIndexedTriangleStripSet.h>
#include <scenecore/SoInfo.h>
#include <scenecore/SoLOD.h>
#include <scenecore/SoLabel.h>
#include <scenecore/SoLevelOfDetail.h>
#include <scenecore/SoLight.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoLinearProfile.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoMaterialBinding.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoMultipleCopy.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoNonIndexedShape.h>
#include <scenecore/SoNormal.h>
#include <scenecore/SoNormalBinding.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPackedColor.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathSwitch.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoPointLight.h>
#include <scenecore/SoPointSet.h>
#include <scenecore/SoProfile.h>
#include <scenecore/SoProfileCoordinate2.h>
#include <scenecore/SoProfileCoordinate3.h>
#include <scenecore/SoQuadMesh.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoResetTransform.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoRotationXYZ.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoShapeHints.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoSpotLight.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoText2.h>
#include <scenecore/SoText3.h>
#include <scenecore/SoTexture2.h>
#include <scenecore/SoTexture2Transform.h>
#include <scenecore/SoTextureCoordinate2.h>
#include <scenecore/SoTextureCoordinateBinding.h>
#include <scenecore/SoTextureCoordinateDefault.h>
#include <scenecore/SoTextureCoordinateEnvironment.h>
#include <scenecore/SoTextureCoordinateFunction.h>
#include <scenecore/SoTextureCoordinatePlane.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTransformSeparator.h>
#include <scenecore/SoTransformation.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/SoTriangleStripSet.h>
#include <scenecore/SoUnits.h>
#include <scenecore/SoUnknownNode.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/SoVertexShape.h>
#include <scenecore/SoWWWInline.h>
#include <scenecore/SoWriteAction.h>

// Stays the bad type until initClass runs, so type-based lookups such as getByName depend on
// initialization.
SoType SoNode::classTypeId = SoType::badType();
// Shared by construction and notification; every id a node takes comes from here, so a later
// change has a larger id than an earlier one.
uint64_t SoNode::nextUniqueId = 10;
// The index the next call to createNodeType will store in its type.
int SoNode::nextActionMethodIndex = 0;

// Must run before any other node class is registered, because it resets both counters and creates
// the type that the others descend from. SoNode takes index 0 directly through createType, and the
// counter is then set to 1 for the first class after it.
void SoNode::initClass() {
    nextActionMethodIndex = 0;
    classTypeId = SoType::createType(SoFieldContainer::getClassTypeId(), "Node", nullptr, 0);
    nextActionMethodIndex = 1;
    nextUniqueId = 10;
    // The static functions are registered against SoNode's own type and forward to virtual
    // methods. Each casts its action without a check, so it must be registered only with the
    // action class it casts to.
    SoCallbackAction::addMethod(classTypeId, callbackS);
    SoGLRenderAction::addMethod(classTypeId, GLRenderS);
    SoGetBoundingBoxAction::addMethod(classTypeId, getBoundingBoxS);
    SoGetMatrixAction::addMethod(classTypeId, getMatrixS);
    SoHandleEventAction::addMethod(classTypeId, handleEventS);
    SoPickAction::addMethod(classTypeId, pickS);
    SoRayPickAction::addMethod(classTypeId, rayPickS);
    SoSearchAction::addMethod(classTypeId, searchS);
    SoWriteAction::addMethod(classTypeId, writeS);
}

void SoNode::initClasses() {
    // One row per class, in this order: the row number is the class's
    // action-method index. A row whose class is not built yet keeps its index.
    SoNode::initClass();                          //  0
    // A base class has to come before the classes derived from it, since its type is passed as the
    // parent: SoCamera is row 1, ahead of the orthographic camera at 49 and the perspective one at
    // 52. Inserting or moving a row shifts the index of every class that follows.
    SoCamera::initClass();                        //  1
    SoGroup::initClass();                         //  2
    SoLight::initClass();                         //  3
    SoProfile::initClass();                       //  4
    SoSeparator::initClass();                     //  5
    SoShape::initClass();                         //  6
    SoTransformation::initClass();                //  7
    SoVertexShape::initClass();                   //  8
    SoIndexedShape::initClass();                  //  9
    SoNonIndexedShape::initClass();               // 10
    SoAnnotation::initClass();                    // 11
    SoArray::initClass();                         // 12
    SoAsciiText::initClass();                     // 13
    SoBaseColor::initClass();                     // 14
    SoCallback::initClass();                      // 15
    SoClipPlane::initClass();                     // 16
    SoColorIndex::initClass();                    // 17
    SoComplexity::initClass();                    // 18
    SoCone::initClass();                          // 19
    SoCoordinate3::initClass();                   // 20
    SoCoordinate4::initClass();                   // 21
    SoCube::initClass();                          // 22
    SoCylinder::initClass();                      // 23
    SoDirectionalLight::initClass();              // 24
    SoDrawStyle::initClass();                     // 25
    SoEnvironment::initClass();                   // 26
    SoEventCallback::initClass();                 // 27
    SoFaceSet::initClass();                       // 28
    SoFile::initClass();                          // 29
    SoFont::initClass();                          // 30
    SoFontStyle::initClass();                     // 31
    SoIndexedFaceSet::initClass();                // 32
    SoIndexedLineSet::initClass();                // 33
    SoIndexedTriangleStripSet::initClass();       // 34
    SoInfo::initClass();                          // 35
    SoLabel::initClass();                         // 36
    SoLevelOfDetail::initClass();                 // 37
    SoLOD::initClass();                           // 38
    SoLocateHighlight::initClass();               // 39
    SoLightModel::initClass();                    // 40
    SoLineSet::initClass();                       // 41
    SoLinearProfile::initClass();                 // 42
    SoMaterial::initClass();                      // 43
    SoMaterialBinding::initClass();               // 44
    SoMatrixTransform::initClass();               // 45
    SoMultipleCopy::initClass();                  // 46
    SoNormal::initClass();                        // 47
    SoNormalBinding::initClass();                 // 48
    SoOrthographicCamera::initClass();            // 49
    SoPackedColor::initClass();                   // 50
    SoPathSwitch::initClass();                    // 51
    SoPerspectiveCamera::initClass();             // 52
    SoPickStyle::initClass();                     // 53
    SoPointLight::initClass();                    // 54
    SoPointSet::initClass();                      // 55
    SoProfileCoordinate2::initClass();            // 56
    SoProfileCoordinate3::initClass();            // 57
    SoQuadMesh::initClass();                      // 58
    SoResetTransform::initClass();                // 59
    SoRotation::initClass();                      // 60
    SoRotationXYZ::initClass();                   // 61
    SoScale::initClass();                         // 62
    SoShapeHints::initClass();                    // 63
    SoSphere::initClass();                        // 64
    SoSpotLight::initClass();                     // 65
    SoSwitch::initClass();                        // 66
    SoText2::initClass();                         // 67
    SoText3::initClass();                         // 68
    SoTextureCoordinate2::initClass();            // 69
    SoTextureCoordinateBinding::initClass();      // 70
    SoTextureCoordinateFunction::initClass();     // 71
    SoTextureCoordinateDefault::initClass();      // 72
    SoTextureCoordinateEnvironment::initClass();  // 73
    SoTextureCoordinatePlane::initClass();        // 74
    SoTexture2::initClass();                      // 75
    SoTexture2Transform::initClass();             // 76
    SoTransform::initClass();                     // 77
    SoTransformSeparator::initClass();            // 78
    SoTranslation::initClass();                   // 79
    SoTriangleStripSet::initClass();              // 80
    SoUnits::initClass();                         // 81
    SoUnknownNode::initClass();                   // 82
    SoVertexProperty::initClass();                // 83
    SoWWWInline::initClass();                     // 84
}

// Stores the counter's value from before the increment as the type's data. The first call after
// SoNode::initClass therefore stores 1 and the second stores 2. The value is narrowed to 16 bits,
// which bounds how many node types can have distinct indices.
SoType SoNode::createNodeType(SoType parent, const char* name, SoType::CreateMethod* createMethod) {
    int16_t data = static_cast<int16_t>(nextActionMethodIndex++);
    return SoType::createType(parent, name, createMethod, data);
}

// A new node takes a fresh id at once, so it never shares one with a node built earlier from the
// same counter.
SoNode::SoNode() : uniqueId_(nextUniqueId++) {}

SoNode::~SoNode() = default;

// The cast relies on the lookup returning only objects of the type passed in, which is why
// classTypeId goes along with the name.
SoNode* SoNode::getByName(const SbName& name) {
    return static_cast<SoNode*>(getNamedBase(name, classTypeId));
}

int SoNode::getByName(const SbName& name, SoNodeList& list) {
    return getNamedBases(name, list, classTypeId);
}

// Notifies even when the flag already had this value, so each call gives the node a new id.
void SoNode::setOverride(SbBool state) {
    override_ = state;
    startNotify();
}

// The node where a change begins takes its new id here, before the base class spreads the
// notification; anything comparing ids then sees this node as changed too.
void SoNode::startNotify() {
    uniqueId_ = nextUniqueId++;
    SoBase::startNotify();
}

// Updates the id and passes the notification on, at most once for each notification. With a time
// stamp of 50, a node whose id is 42 goes on and takes, say, 57; when the same list arrives by a
// second parent route, 50 <= 57 ends it there.
void SoNode::notify(SoNotList* list) {
    if (list->getTimeStamp() <= uniqueId_) return;  // already reached by this notification
    // Must come before the call below: the new id is what stops a repeat arrival while the
    // notification is still spreading.
    uniqueId_ = nextUniqueId++;
    SoFieldContainer::notify(list);
}

// Answers for a node met through a field connection. If the dictionary yields a copy, that is
// used; otherwise the original itself is returned, so the copied field stays connected to the same
// node as before.
SoFieldContainer* SoNode::copyThroughConnection() const {
    SoFieldContainer* copy = findCopy(this, TRUE);
    return copy != nullptr ? copy : const_cast<SoNode*>(this);
}

// Copies the fields through the base class, then the override flag, which is not a field. The
// source must be a node, because the cast is unchecked.
void SoNode::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    SoFieldContainer::copyContents(from, copyConnections);
    copyOverrideFrom(static_cast<const SoNode*>(from));
}

// Works in two passes: addToCopyDict first creates and records an instance for each node reachable
// through children, and only then does findCopy resolve the copy of this node. Having the
// instances in place first lets connections between copied nodes find their counterparts. The
// result carries no reference from this method, so the caller has to take one to keep it.
SoNode* SoNode::copy(SbBool copyConnections) const {
    // Held while copying, so a graph nobody references survives it.
    ref();
    initCopyDict();
    SoNode* root = addToCopyDict();
    // Keeps the new root alive while the second pass takes and drops references to it.
    root->ref();
    findCopy(this, copyConnections);
    copyDone();
    // Drops the count without deleting; a plain unref here could destroy the copy just before it
    // is returned.
    root->unrefNoDelete();
    unrefNoDelete();
    return root;
}

// Creates bare instances of this node and its descendants and records them; field values are not
// copied here. Returns null, and skips the children, when the type cannot create an instance.
SoNode* SoNode::addToCopyDict() const {
    // A node shared by two parents is met twice, but the second visit gets the instance made by
    // the first. Sharing is thus kept in the copy, and the subgraph below is not walked again.
    if (SoFieldContainer* existing = checkCopy(this)) return static_cast<SoNode*>(existing);
    auto* copy = static_cast<SoNode*>(getTypeId().createInstance());
    if (copy == nullptr) return nullptr;
    // A new instance starts unreferenced, so a reference is held while it is recorded; the later
    // unrefNoDelete gives that reference back without destroying it.
    copy->ref();
    addCopy(this, copy);
    copy->unrefNoDelete();
    if (SoChildList* children = getChildren()) {
        for (int i = 0; i < children->getLength(); ++i) (*children)[i]->addToCopyDict();
    }
    return copy;
}

// Writes the node as the root of a write action, so the whole traversal runs rather than a single
// record being put out. The action calls back into write for the nodes it visits.
void SoNode::writeInstance(SoOutput* out) {
    SoWriteAction action(out);
    action.continueToApply(this);
}

// ---- actions ----------------------------------------------------------------

void SoNode::rayPick(SoRayPickAction* action) { pick(action); }

namespace {
// Whether the node meets every criterion the search has set.
bool matchesSearch(const SoNode* node, SoSearchAction* action) {
    // Each criterion has its own bit, and one whose bit is clear is not tested. With both name and
    // type set, a node must pass both.
    int lookingFor = action->getFind();
    if ((lookingFor & SoSearchAction::FIND_NODE) != 0 && action->getNode() != node) return false;
    if ((lookingFor & SoSearchAction::FIND_NAME) != 0 && node->getName() != action->getName())
        return false;
    if ((lookingFor & SoSearchAction::FIND_TYPE) != 0) {
        SbBool derivedToo;
        // The call also fills in derivedToo. Searching for SoProfile finds a SoLinearProfile when
        // it is true; when it is false, only a node of exactly the requested type matches.
        SoType type = action->getType(derivedToo);
        if (derivedToo ? !node->getTypeId().isDerivedFrom(type) : node->getTypeId() != type)
            return false;
    }
    return true;
}
}  // namespace

void SoNode::search(SoSearchAction* action) {
    if (!matchesSearch(this, action)) return;
    // The current path keeps changing as traversal goes on, so the result has to be a copy of it.
    action->addPath(action->getCurPath()->copy());
    // Only a search for the first match is marked found here; other searches go on and can add
    // more paths. Group nodes can test isFound after this method to decide whether to visit their
    // children.
    if (action->getInterest() == SoSearchAction::SEARCH_FIRST) action->setFound();
}

void SoNode::write(SoWriteAction* action) {
    // A plain record: the node and its fields.
    SoFieldContainer::writeInstance(action->getOutput());
}

void SoNode::callbackS(SoAction* action, SoNode* node) {
    auto* cb = static_cast<SoCallbackAction*>(action);
    // Once the action has ended, a node gets neither pre- nor post-callbacks.
    if (cb->hasTerminated()) return;
    cb->setCurrentNode(node);
    // These callbacks can change the response or end the action, so both are tested after them and
    // not before.
    cb->invokePreCallbacks(node);
    // A prune or an abort skips the node's own work, never its post-callbacks.
    if (!cb->hasTerminated() && cb->getCurrentResponse() != SoCallbackAction::RESPONSE_PRUNE)
        node->callback(cb);
    cb->invokePostCallbacks(node);
}

void SoNode::GLRenderS(SoAction* action, SoNode* node) {
    auto* ra = static_cast<SoGLRenderAction*>(action);
    // A cache recorded in part would be wrong: the open ones are dropped.
    if (ra->abortNow())
        SoCacheElement::invalidate(action->getState());
    else
        node->GLRender(ra);
}

void SoNode::getBoundingBoxS(SoAction* action, SoNode* node) {
    auto* ba = static_cast<SoGetBoundingBoxAction*>(action);
    // The two reset checks must enclose the node's own work, so that a reset can take effect
    // either before or after this node's box is added.
    ba->checkResetBefore();
    node->getBoundingBox(ba);
    ba->checkResetAfter();
}

void SoNode::getMatrixS(SoAction* action, SoNode* node) {
    node->getMatrix(static_cast<SoGetMatrixAction*>(action));
}

void SoNode::handleEventS(SoAction* action, SoNode* node) {
    node->handleEvent(static_cast<SoHandleEventAction*>(action));
}

void SoNode::pickS(SoAction* action, SoNode* node) {
    node->pick(static_cast<SoPickAction*>(action));
}

void SoNode::rayPickS(SoAction* action, SoNode* node) {
    node->rayPick(static_cast<SoRayPickAction*>(action));
}

void SoNode::searchS(SoAction* action, SoNode* node) {
    node->search(static_cast<SoSearchAction*>(action));
}

void SoNode::writeS(SoAction* action, SoNode* node) {
    node->write(static_cast<SoWriteAction*>(action));
}
