// The player's two locus nodes: AvatarLocus and CameraLocus.
#include <playercore/YpAvatarLocus.h>
#include <playercore/YpBindStacks.h>
#include <playercore/YpCamera.h>
#include <playercore/YpCameraLocus.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>

// ---- YpAvatarLocus

const YpNodeClass& YpAvatarLocus::nodeClass() {
    // Both fields come after those of YpBindableNode. The orientation default is an axis followed
    // by an angle, so "0 0 1 0" means no rotation.
    static const YpNodeClass c("YpAvatarLocus", ypNodeClassGuid(0x46), &YpBindableNode::nodeClass(),
                               {
                                   {"position", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
                                   {"orientation", kYpSFRotation, kYpKindExposedField, "0 0 1 0"},
                               });
    return c;
}

YpNode* YpAvatarLocus::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpAvatarLocus>(block, type, scene);
}

YpNode* createYpAvatarLocus(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpAvatarLocus::create(block, type, scene);
}

YpAvatarLocus::YpAvatarLocus(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpBindableNode(block, type, scene) {
    registerBindType(YpBindStacks::kAvatarLocus, "AvatarLocus");
}

const YpGuid& YpAvatarLocus::getTypeGuid() const { return nodeClass().getGuid(); }

// Accepts any field and passes nothing to the camera, unlike YpCameraLocus.
int YpAvatarLocus::eventInChanged(int) {
    getIsBound();
    return 1;
}

// Worked out afresh from the bound state on each call, so the answer can change without any field
// of this node being set.
uint32_t YpAvatarLocus::getContentFlags() { return getIsBound() ? kBoundFlag : 0; }

YpResult YpAvatarLocus::runPostCascade() {
    // Must be read before the base class runs, since that step may change the bound state. Read
    // afterwards, both values would agree and the change would go unreported. The comparison is
    // made even when the base returns a failure.
    const bool before = getIsBound();
    const YpResult r = YpBindableNode::runPostCascade();
    // The content flag follows isBound: the holders' caches must hear it.
    if (getIsBound() != before) childChanged(0, this);
    return r;
}

// ---- YpCameraLocus

const YpNodeClass& YpCameraLocus::nodeClass() {
    static const YpNodeClass c("YpCameraLocus", ypNodeClassGuid(0x4A), &YpBindableNode::nodeClass(),
                               {
                                   {"position", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
                                   {"orientation", kYpSFRotation, kYpKindExposedField, "0 0 1 0"},
                                   {"fieldOfView", kYpSFFloat, kYpKindExposedField, "0.785398"},
                               });
    return c;
}

YpNode* YpCameraLocus::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpCameraLocus>(block, type, scene);
}

YpNode* createYpCameraLocus(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpCameraLocus::create(block, type, scene);
}

YpCameraLocus::YpCameraLocus(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpBindableNode(block, type, scene) {
    registerBindType(YpBindStacks::kCameraLocus, "CameraLocus");
}

const YpGuid& YpCameraLocus::getTypeGuid() const { return nodeClass().getGuid(); }

// Only the bound node drives the camera; for an unbound one the event is accepted and goes no
// further.
int YpCameraLocus::eventInChanged(int fieldIndex) {
    if (!getIsBound()) return 1;
    // The incoming index counts in the node type's own declaration, which may order fields
    // differently from the class. classFieldIndex() translates the class position before the two
    // are compared.
    if (fieldIndex == classFieldIndex(kPosition))
        applyPosition();
    else if (fieldIndex == classFieldIndex(kOrientation))
        applyOrientation();
    else if (fieldIndex == classFieldIndex(kFieldOfView))
        applyFieldOfView();
    else
        return YpBindableNode::eventInChanged(fieldIndex);
    return 1;
}

// Without a scene or a camera the new value simply stays in the field.
void YpCameraLocus::applyPosition() {
    const float* p = static_cast<YpSFVec3f*>(currentClassField(kPosition))->value;
    if (YpCamera* camera = getScene() ? getScene()->getCamera() : nullptr)
        camera->setPosition(KqrVec3f(p));
}

// The field holds four floats, axis then angle, which KqrRotation takes as one array.
void YpCameraLocus::applyOrientation() {
    const float* r = static_cast<YpSFRotation*>(currentClassField(kOrientation))->value;
    if (YpCamera* camera = getScene() ? getScene()->getCamera() : nullptr)
        camera->setOrientation(KqrRotation(r));
}

void YpCameraLocus::applyFieldOfView() {
    const float fov = static_cast<YpSFFloat*>(currentClassField(kFieldOfView))->value;
    YpCamera* camera = getScene() ? getScene()->getCamera() : nullptr;
    if (!camera) return;
    // The camera takes angle and aspect together, so its present aspect is handed back to leave it
    // unchanged. The early return above also guarantees a scene for the redraw request.
    camera->setFieldOfView(fov, camera->getAspect());
    getScene()->requestRedraw(0);
}
