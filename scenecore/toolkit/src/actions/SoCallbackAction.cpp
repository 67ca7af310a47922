#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoCreaseAngleElement.h>
#include <scenecore/SoFocalDistanceElement.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontSizeElement.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoLightAttenuationElement.h>
#include <scenecore/SoLinePatternElement.h>
#include <scenecore/SoLineWidthElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPointSizeElement.h>
#include <scenecore/SoProfileCoordinateElement.h>
#include <scenecore/SoProfileElement.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoSwitchElement.h>
#include <scenecore/SoTextureCoordinateElement.h>
#include <scenecore/SoTextureImageElement.h>
#include <scenecore/SoTextureMatrixElement.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewingMatrixElement.h>

void SoCallbackAction::initClass() { SO_ACTION_INIT_CLASS(SoCallbackAction, SoAction); }

SoCallbackAction::SoCallbackAction() { SO_ACTION_CONSTRUCTOR(SoCallbackAction); }

SoCallbackAction::~SoCallbackAction() = default;

void SoCallbackAction::addPreCallback(SoType type, SoCallbackActionCB* cb, void* userData) {
    preCallbacks.push_back({type, cb, userData});
}

void SoCallbackAction::addPostCallback(SoType type, SoCallbackActionCB* cb, void* userData) {
    postCallbacks.push_back({type, cb, userData});
}

void SoCallbackAction::addPreTailCallback(SoCallbackActionCB* cb, void* userData) {
    preTailCallbacks.push_back({SoType::badType(), cb, userData});
}

void SoCallbackAction::addPostTailCallback(SoCallbackActionCB* cb, void* userData) {
    postTailCallbacks.push_back({SoType::badType(), cb, userData});
}

void SoCallbackAction::addTriangleCallback(SoType type, SoTriangleCB* cb, void* userData) {
    triangleCallbacks.push_back({type, cb, userData});
}

void SoCallbackAction::addLineSegmentCallback(SoType type, SoLineSegmentCB* cb, void* userData) {
    lineSegmentCallbacks.push_back({type, cb, userData});
}

void SoCallbackAction::addPointCallback(SoType type, SoPointCB* cb, void* userData) {
    pointCallbacks.push_back({type, cb, userData});
}

void SoCallbackAction::beginTraversal(SoNode* node) {
    response = RESPONSE_CONTINUE;
    traverse(node);
}

// ---- node callbacks ---------------------------------------------------------

bool SoCallbackAction::respond(const NodeCallback& callback, const SoNode* node) {
    Response answer = callback.func(callback.data, this, node);
    if (answer == RESPONSE_CONTINUE) return true;
    response = answer;
    if (answer != RESPONSE_ABORT) return true;
    setTerminated(true);
    return false;
}

void SoCallbackAction::invokeCallbacks(const std::vector<NodeCallback>& list,
                                       const std::vector<NodeCallback>& tailList,
                                       const SoNode* node) {
    // A prune covers one node.
    if (response == RESPONSE_PRUNE) response = RESPONSE_CONTINUE;
    for (const NodeCallback& callback : list) {
        if (node->isOfType(callback.type) && !respond(callback, node)) return;
    }
    if (tailList.empty() || getWhatAppliedTo() != APPLIED_PATH ||
        !(*getCurPath() == *getPathAppliedTo()))
        return;
    for (const NodeCallback& callback : tailList) {
        if (!respond(callback, node)) return;
    }
}

void SoCallbackAction::invokePreCallbacks(const SoNode* node) {
    invokeCallbacks(preCallbacks, preTailCallbacks, node);
}

void SoCallbackAction::invokePostCallbacks(const SoNode* node) {
    invokeCallbacks(postCallbacks, postTailCallbacks, node);
}

// ---- primitives -------------------------------------------------------------

SbBool SoCallbackAction::shouldGeneratePrimitives(const SoNode* shape) const {
    for (const auto& callback : triangleCallbacks)
        if (shape->isOfType(callback.type)) return TRUE;
    for (const auto& callback : lineSegmentCallbacks)
        if (shape->isOfType(callback.type)) return TRUE;
    for (const auto& callback : pointCallbacks)
        if (shape->isOfType(callback.type)) return TRUE;
    return FALSE;
}

void SoCallbackAction::invokeTriangleCallbacks(const SoNode* shape, const SoPrimitiveVertex* v1,
                                               const SoPrimitiveVertex* v2,
                                               const SoPrimitiveVertex* v3) {
    for (const auto& callback : triangleCallbacks)
        if (shape->isOfType(callback.type)) callback.func(callback.data, this, v1, v2, v3);
}

void SoCallbackAction::invokeLineSegmentCallbacks(const SoNode* shape, const SoPrimitiveVertex* v1,
                                                  const SoPrimitiveVertex* v2) {
    for (const auto& callback : lineSegmentCallbacks)
        if (shape->isOfType(callback.type)) callback.func(callback.data, this, v1, v2);
}

void SoCallbackAction::invokePointCallbacks(const SoNode* shape, const SoPrimitiveVertex* v) {
    for (const auto& callback : pointCallbacks)
        if (shape->isOfType(callback.type)) callback.func(callback.data, this, v);
}

// ---- state ------------------------------------------------------------------

float SoCallbackAction::getComplexity() const { return SoComplexityElement::get(getState()); }

SoComplexityTypeElement::Type SoCallbackAction::getComplexityType() const {
    return SoComplexityTypeElement::get(getState());
}

int32_t SoCallbackAction::getNumCoordinates() const {
    return SoCoordinateElement::getInstance(getState())->getNum();
}

const SbVec3f& SoCallbackAction::getCoordinate3(int index) const {
    return SoCoordinateElement::getInstance(getState())->get3(index);
}

const SbVec4f& SoCallbackAction::getCoordinate4(int index) const {
    return SoCoordinateElement::getInstance(getState())->get4(index);
}

SoDrawStyleElement::Style SoCallbackAction::getDrawStyle() const {
    return SoDrawStyleElement::get(getState());
}

unsigned short SoCallbackAction::getLinePattern() const {
    return static_cast<unsigned short>(SoLinePatternElement::get(getState()));
}

float SoCallbackAction::getLineWidth() const { return SoLineWidthElement::get(getState()); }

float SoCallbackAction::getPointSize() const { return SoPointSizeElement::get(getState()); }

const SbName& SoCallbackAction::getFontName() const { return SoFontNameElement::get(getState()); }

float SoCallbackAction::getFontSize() const { return SoFontSizeElement::get(getState()); }

int32_t SoCallbackAction::getLightModel() const { return SoLazyElement::getLightModel(getState()); }

const SbVec3f& SoCallbackAction::getLightAttenuation() const {
    return SoLightAttenuationElement::get(getState());
}

void SoCallbackAction::getMaterial(SbColor& ambient, SbColor& diffuse, SbColor& specular,
                                   SbColor& emission, float& shininess, float& transparency,
                                   int materialIndex) const {
    SoState* state = getState();
    ambient = SoLazyElement::getAmbient(state);
    diffuse = SoLazyElement::getDiffuse(state, materialIndex);
    specular = SoLazyElement::getSpecular(state);
    emission = SoLazyElement::getEmissive(state);
    shininess = SoLazyElement::getShininess(state);
    // A single transparency applies to every material index.
    int transparencyIndex =
        SoLazyElement::getInstance(state)->getNumTransparencies() >= 2 ? materialIndex : 0;
    transparency = SoLazyElement::getTransparency(state, transparencyIndex);
}

SoMaterialBindingElement::Binding SoCallbackAction::getMaterialBinding() const {
    return SoMaterialBindingElement::get(getState());
}

int32_t SoCallbackAction::getNumNormals() const {
    return SoNormalElement::getInstance(getState())->getNum();
}

const SbVec3f& SoCallbackAction::getNormal(int index) const {
    return SoNormalElement::getInstance(getState())->get(index);
}

SoNormalBindingElement::Binding SoCallbackAction::getNormalBinding() const {
    return SoNormalBindingElement::get(getState());
}

int32_t SoCallbackAction::getNumProfileCoordinates() const {
    return SoProfileCoordinateElement::getInstance(getState())->getNum();
}

const SbVec2f& SoCallbackAction::getProfileCoordinate2(int index) const {
    return SoProfileCoordinateElement::getInstance(getState())->get2(index);
}

const SbVec3f& SoCallbackAction::getProfileCoordinate3(int index) const {
    return SoProfileCoordinateElement::getInstance(getState())->get3(index);
}

const SoNodeList& SoCallbackAction::getProfile() const { return SoProfileElement::get(getState()); }

namespace {
struct ShapeHints {
    SoShapeHintsElement::VertexOrdering ordering;
    SoShapeHintsElement::ShapeType shape;
    SoShapeHintsElement::FaceType face;
};
ShapeHints shapeHintsOf(SoState* state) {
    ShapeHints h;
    SoShapeHintsElement::get(state, h.ordering, h.shape, h.face);
    return h;
}
}  // namespace

SoShapeHintsElement::VertexOrdering SoCallbackAction::getVertexOrdering() const {
    return shapeHintsOf(getState()).ordering;
}

SoShapeHintsElement::ShapeType SoCallbackAction::getShapeType() const {
    return shapeHintsOf(getState()).shape;
}

SoShapeHintsElement::FaceType SoCallbackAction::getFaceType() const {
    return shapeHintsOf(getState()).face;
}

float SoCallbackAction::getCreaseAngle() const { return SoCreaseAngleElement::get(getState()); }

int32_t SoCallbackAction::getNumTextureCoordinates() const {
    return SoTextureCoordinateElement::getInstance(getState())->getNum();
}

const SbVec2f& SoCallbackAction::getTextureCoordinate2(int index) const {
    return SoTextureCoordinateElement::getInstance(getState())->get2(index);
}

const SbVec4f& SoCallbackAction::getTextureCoordinate4(int index) const {
    return SoTextureCoordinateElement::getInstance(getState())->get4(index);
}

SoTextureCoordinateBindingElement::Binding SoCallbackAction::getTextureCoordinateBinding() const {
    return SoTextureCoordinateBindingElement::get(getState());
}

namespace {
// Everything the texture image element holds.
struct TextureImage {
    const unsigned char* bytes;
    SbVec2s size;
    int numComponents;
    int wrapS;
    int wrapT;
    int model;
    SbColor blendColor;
};
TextureImage textureImageOf(SoState* state) {
    TextureImage t;
    t.bytes = SoTextureImageElement::get(state, t.size, t.numComponents, t.wrapS, t.wrapT, t.model,
                                         t.blendColor);
    return t;
}
}  // namespace

const unsigned char* SoCallbackAction::getTextureImage(SbVec2s& size, int& numComponents) const {
    TextureImage t = textureImageOf(getState());
    size = t.size;
    numComponents = t.numComponents;
    return t.bytes;
}

SbColor SoCallbackAction::getTextureBlendColor() const {
    return textureImageOf(getState()).blendColor;
}

int SoCallbackAction::getTextureModel() const { return textureImageOf(getState()).model; }

int SoCallbackAction::getTextureWrapS() const { return textureImageOf(getState()).wrapS; }

int SoCallbackAction::getTextureWrapT() const { return textureImageOf(getState()).wrapT; }

const SbMatrix& SoCallbackAction::getTextureMatrix() const {
    return SoTextureMatrixElement::get(getState());
}

const SbMatrix& SoCallbackAction::getModelMatrix() const {
    return SoModelMatrixElement::get(getState());
}

const SbMatrix& SoCallbackAction::getProjectionMatrix() const {
    return SoProjectionMatrixElement::get(getState());
}

const SbMatrix& SoCallbackAction::getViewingMatrix() const {
    return SoViewingMatrixElement::get(getState());
}

const SbViewVolume& SoCallbackAction::getViewVolume() const {
    return SoViewVolumeElement::get(getState());
}

SoUnitsElement::Units SoCallbackAction::getUnits() const { return SoUnitsElement::get(getState()); }

float SoCallbackAction::getFocalDistance() const { return SoFocalDistanceElement::get(getState()); }

SoPickStyleElement::Style SoCallbackAction::getPickStyle() const {
    return SoPickStyleElement::get(getState());
}

int32_t SoCallbackAction::getSwitch() const { return SoSwitchElement::get(getState()); }
