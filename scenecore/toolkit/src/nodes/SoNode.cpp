#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoCone.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoCylinder.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoUnknownNode.h>
#include <scenecore/SoWriteAction.h>

SoType SoNode::classTypeId = SoType::badType();
uint64_t SoNode::nextUniqueId = 10;
int SoNode::nextActionMethodIndex = 0;

void SoNode::initClass() {
    nextActionMethodIndex = 0;
    classTypeId = SoType::createType(SoFieldContainer::getClassTypeId(), "Node", nullptr, 0);
    nextActionMethodIndex = 1;
    nextUniqueId = 10;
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
    SoNode::initClass();         //  0
    reserveActionMethodIndex();  //  1 SoCamera
    SoGroup::initClass();        //  2
    reserveActionMethodIndex();  //  3 SoLight
    reserveActionMethodIndex();  //  4 SoProfile
    SoSeparator::initClass();    //  5
    SoShape::initClass();        //  6
    reserveActionMethodIndex();  //  7 SoTransformation
    reserveActionMethodIndex();  //  8 SoVertexShape
    reserveActionMethodIndex();  //  9 SoIndexedShape
    reserveActionMethodIndex();  // 10 SoNonIndexedShape
    reserveActionMethodIndex();  // 11 SoAnnotation
    reserveActionMethodIndex();  // 12 SoArray
    reserveActionMethodIndex();  // 13 SoAsciiText
    reserveActionMethodIndex();  // 14 SoBaseColor
    reserveActionMethodIndex();  // 15 SoCallback
    reserveActionMethodIndex();  // 16 SoClipPlane
    reserveActionMethodIndex();  // 17 SoColorIndex
    reserveActionMethodIndex();  // 18 SoComplexity
    SoCone::initClass();         // 19
    reserveActionMethodIndex();  // 20 SoCoordinate3
    reserveActionMethodIndex();  // 21 SoCoordinate4
    SoCube::initClass();         // 22
    SoCylinder::initClass();     // 23
    reserveActionMethodIndex();  // 24 SoDirectionalLight
    reserveActionMethodIndex();  // 25 SoDrawStyle
    reserveActionMethodIndex();  // 26 SoEnvironment
    reserveActionMethodIndex();  // 27 SoEventCallback
    reserveActionMethodIndex();  // 28 SoFaceSet
    reserveActionMethodIndex();  // 29 SoFile
    reserveActionMethodIndex();  // 30 SoFont
    reserveActionMethodIndex();  // 31 SoFontStyle
    reserveActionMethodIndex();  // 32 SoIndexedFaceSet
    reserveActionMethodIndex();  // 33 SoIndexedLineSet
    reserveActionMethodIndex();  // 34 SoIndexedTriangleStripSet
    reserveActionMethodIndex();  // 35 SoInfo
    reserveActionMethodIndex();  // 36 SoLabel
    reserveActionMethodIndex();  // 37 SoLevelOfDetail
    reserveActionMethodIndex();  // 38 SoLOD
    reserveActionMethodIndex();  // 39 SoLocateHighlight
    reserveActionMethodIndex();  // 40 SoLightModel
    reserveActionMethodIndex();  // 41 SoLineSet
    reserveActionMethodIndex();  // 42 SoLinearProfile
    reserveActionMethodIndex();  // 43 SoMaterial
    reserveActionMethodIndex();  // 44 SoMaterialBinding
    reserveActionMethodIndex();  // 45 SoMatrixTransform
    reserveActionMethodIndex();  // 46 SoMultipleCopy
    reserveActionMethodIndex();  // 47 SoNormal
    reserveActionMethodIndex();  // 48 SoNormalBinding
    reserveActionMethodIndex();  // 49 SoOrthographicCamera
    reserveActionMethodIndex();  // 50 SoPackedColor
    reserveActionMethodIndex();  // 51 SoPathSwitch
    reserveActionMethodIndex();  // 52 SoPerspectiveCamera
    reserveActionMethodIndex();  // 53 SoPickStyle
    reserveActionMethodIndex();  // 54 SoPointLight
    reserveActionMethodIndex();  // 55 SoPointSet
    reserveActionMethodIndex();  // 56 SoProfileCoordinate2
    reserveActionMethodIndex();  // 57 SoProfileCoordinate3
    reserveActionMethodIndex();  // 58 SoQuadMesh
    reserveActionMethodIndex();  // 59 SoResetTransform
    reserveActionMethodIndex();  // 60 SoRotation
    reserveActionMethodIndex();  // 61 SoRotationXYZ
    reserveActionMethodIndex();  // 62 SoScale
    reserveActionMethodIndex();  // 63 SoShapeHints
    SoSphere::initClass();       // 64
    reserveActionMethodIndex();  // 65 SoSpotLight
    reserveActionMethodIndex();  // 66 SoSwitch
    reserveActionMethodIndex();  // 67 SoText2
    reserveActionMethodIndex();  // 68 SoText3
    reserveActionMethodIndex();  // 69 SoTextureCoordinate2
    reserveActionMethodIndex();  // 70 SoTextureCoordinateBinding
    reserveActionMethodIndex();  // 71 SoTextureCoordinateFunction
    reserveActionMethodIndex();  // 72 SoTextureCoordinateDefault
    reserveActionMethodIndex();  // 73 SoTextureCoordinateEnvironment
    reserveActionMethodIndex();  // 74 SoTextureCoordinatePlane
    reserveActionMethodIndex();  // 75 SoTexture2
    reserveActionMethodIndex();  // 76 SoTexture2Transform
    reserveActionMethodIndex();  // 77 SoTransform
    reserveActionMethodIndex();  // 78 SoTransformSeparator
    reserveActionMethodIndex();  // 79 SoTranslation
    reserveActionMethodIndex();  // 80 SoTriangleStripSet
    reserveActionMethodIndex();  // 81 SoUnits
    SoUnknownNode::initClass();  // 82
    reserveActionMethodIndex();  // 83 SoVertexProperty
    reserveActionMethodIndex();  // 84 SoWWWInline
}

SoType SoNode::createNodeType(SoType parent, const char* name, SoType::CreateMethod* createMethod) {
    int16_t data = static_cast<int16_t>(nextActionMethodIndex++);
    return SoType::createType(parent, name, createMethod, data);
}

SoNode::SoNode() : uniqueId_(nextUniqueId++) {}

SoNode::~SoNode() = default;

SoNode* SoNode::getByName(const SbName& name) {
    return static_cast<SoNode*>(getNamedBase(name, classTypeId));
}

int SoNode::getByName(const SbName& name, SoNodeList& list) {
    return getNamedBases(name, list, classTypeId);
}

void SoNode::setOverride(SbBool state) {
    override_ = state;
    startNotify();
}

void SoNode::startNotify() {
    uniqueId_ = nextUniqueId++;
    SoBase::startNotify();
}

void SoNode::notify(SoNotList* list) {
    if (list->getTimeStamp() <= uniqueId_) return;  // already reached by this notification
    uniqueId_ = nextUniqueId++;
    SoFieldContainer::notify(list);
}

SoFieldContainer* SoNode::copyThroughConnection() const {
    SoFieldContainer* copy = findCopy(this, TRUE);
    return copy != nullptr ? copy : const_cast<SoNode*>(this);
}

void SoNode::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    SoFieldContainer::copyContents(from, copyConnections);
    copyOverrideFrom(static_cast<const SoNode*>(from));
}

SoNode* SoNode::copy(SbBool copyConnections) const {
    // Held while copying, so a graph nobody references survives it.
    ref();
    initCopyDict();
    SoNode* root = addToCopyDict();
    root->ref();
    findCopy(this, copyConnections);
    copyDone();
    root->unrefNoDelete();
    unrefNoDelete();
    return root;
}

SoNode* SoNode::addToCopyDict() const {
    if (SoFieldContainer* existing = checkCopy(this)) return static_cast<SoNode*>(existing);
    auto* copy = static_cast<SoNode*>(getTypeId().createInstance());
    if (copy == nullptr) return nullptr;
    copy->ref();
    addCopy(this, copy);
    copy->unrefNoDelete();
    if (SoChildList* children = getChildren()) {
        for (int i = 0; i < children->getLength(); ++i) (*children)[i]->addToCopyDict();
    }
    return copy;
}

void SoNode::writeInstance(SoOutput* out) {
    SoWriteAction action(out);
    action.continueToApply(this);
}

// ---- actions ----------------------------------------------------------------

void SoNode::rayPick(SoRayPickAction* action) { pick(action); }

namespace {
// Whether the node meets every criterion the search has set.
bool matchesSearch(const SoNode* node, SoSearchAction* action) {
    int lookingFor = action->getFind();
    if ((lookingFor & SoSearchAction::FIND_NODE) != 0 && action->getNode() != node) return false;
    if ((lookingFor & SoSearchAction::FIND_NAME) != 0 && node->getName() != action->getName())
        return false;
    if ((lookingFor & SoSearchAction::FIND_TYPE) != 0) {
        SbBool derivedToo;
        SoType type = action->getType(derivedToo);
        if (derivedToo ? !node->getTypeId().isDerivedFrom(type) : node->getTypeId() != type)
            return false;
    }
    return true;
}
}  // namespace

void SoNode::search(SoSearchAction* action) {
    if (!matchesSearch(this, action)) return;
    action->addPath(action->getCurPath()->copy());
    if (action->getInterest() == SoSearchAction::SEARCH_FIRST) action->setFound();
}

void SoNode::write(SoWriteAction* action) {
    // A plain record: the node and its fields.
    SoFieldContainer::writeInstance(action->getOutput());
}

void SoNode::callbackS(SoAction* action, SoNode* node) {
    auto* cb = static_cast<SoCallbackAction*>(action);
    if (cb->hasTerminated()) return;
    cb->setCurrentNode(node);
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
