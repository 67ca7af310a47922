/*
 * Maps a node class name, or a URN naming a native class, to the function that creates the node. A
 * fixed table pairs names with creators; ypResolveNativeUrn reduces a URN to a class name and
 * hands it to ypFindNodeFactory, which searches the table. Null means the name or URN is not one
 * of the engine's own, while a listed class without a creator gets a plain YpNode. A separate
 * atomic slot holds a replaceable creator for prototype loaders, and ypCreateProtoLoader returns
 * null until one is set.
 */
#include <playercore/Yp2DInputSensor.h>
#include <playercore/Yp6DInputSensor.h>
#include <playercore/YpAnchor.h>
#include <playercore/YpAppearance.h>
#include <playercore/YpAudioClip.h>
#include <playercore/YpAvatarLocus.h>
#include <playercore/YpBackground.h>
#include <playercore/YpBillboard.h>
#include <playercore/YpBox.h>
#include <playercore/YpCameraLocus.h>
#include <playercore/YpCollision.h>
#include <playercore/YpColor.h>
#include <playercore/YpColorInterpolator.h>
#include <playercore/YpCone.h>
#include <playercore/YpCoordinate.h>
#include <playercore/YpCoordinateInterpolator.h>
#include <playercore/YpCylinder.h>
#include <playercore/YpCylinderSensor.h>
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpDividingPlane.h>
#include <playercore/YpElevationGrid.h>
#include <playercore/YpExtrusion.h>
#include <playercore/YpFog.h>
#include <playercore/YpFontStyle.h>
#include <playercore/YpFrontToBackGroup.h>
#include <playercore/YpGroup.h>
#include <playercore/YpImageTexture.h>
#include <playercore/YpIndexedFaceSet.h>
#include <playercore/YpIndexedLineSet.h>
#include <playercore/YpInline.h>
#include <playercore/YpKeyboardInputSensor.h>
#include <playercore/YpLOD.h>
#include <playercore/YpMaterial.h>
#include <playercore/YpMovieTexture.h>
#include <playercore/YpNavigationInfo.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFactory.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpNormal.h>
#include <playercore/YpNormalInterpolator.h>
#include <playercore/YpOrientationInterpolator.h>
#include <playercore/YpPixelTexture.h>
#include <playercore/YpPlaneSensor.h>
#include <playercore/YpPointLight.h>
#include <playercore/YpPointSet.h>
#include <playercore/YpPositionInterpolator.h>
#include <playercore/YpProtoNode.h>
#include <playercore/YpProximitySensor.h>
#include <playercore/YpScalarInterpolator.h>
#include <playercore/YpScript.h>
#include <playercore/YpShape.h>
#include <playercore/YpSound.h>
#include <playercore/YpSphere.h>
#include <playercore/YpSphereSensor.h>
#include <playercore/YpSpotLight.h>
#include <playercore/YpSwitch.h>
#include <playercore/YpText.h>
#include <playercore/YpTextureCoordinate.h>
#include <playercore/YpTextureTransform.h>
#include <playercore/YpTimeSensor.h>
#include <playercore/YpTouchSensor.h>
#include <playercore/YpTransform.h>
#include <playercore/YpUserNavigator.h>
#include <playercore/YpViewpoint.h>
#include <playercore/YpVisibilitySensor.h>
#include <playercore/YpWorldInfo.h>
#include <playercore/YpWriteGroup.h>

#include <atomic>
#include <cstring>
#include <string>

const char* const kYpNativeUrnPrefix = "urn:vrml:nimbra-software.com:kelvane";

namespace {

// The name must match exactly, case included. The search stops at the first match, so a second row
// with the same name would never be reached.
struct FactoryRow {
    const char* className;
    YpNodeFactory factory;  // null: the class is not built yet
};

// Every node class of the engine, in one place. Node classes fill in their
// factory as they are built.
const FactoryRow kFactories[] = {
    {"Yp2DInputSensor", Yp2DInputSensor::create},
    {"Yp6DInputSensor", Yp6DInputSensor::create},
    {"YpAnchor", YpAnchor::create},
    {"YpAppearance", YpAppearance::create},
    {"YpAudioClip", YpAudioClip::create},
    {"YpAvatarLocus", YpAvatarLocus::create},
    {"YpBackground", YpBackground::create},
    {"YpBillboard", YpBillboard::create},
    {"YpBox", YpBox::create},
    {"YpCameraLocus", YpCameraLocus::create},
    {"YpCollision", YpCollision::create},
    {"YpColor", YpColor::create},
    {"YpColorInterpolator", YpColorInterpolator::create},
    {"YpCone", YpCone::create},
    {"YpCoordinate", YpCoordinate::create},
    {"YpCoordinateInterpolator", YpCoordinateInterpolator::create},
    {"YpCylinder", YpCylinder::create},
    {"YpCylinderSensor", YpCylinderSensor::create},
    {"YpDirectionalLight", YpDirectionalLight::create},
    {"YpDividingPlane", YpDividingPlane::create},
    {"YpElevationGrid", YpElevationGrid::create},
    {"YpExtrusion", YpExtrusion::create},
    {"YpFog", YpFog::create},
    {"YpFontStyle", YpFontStyle::create},
    {"YpFrontToBackGroup", YpFrontToBackGroup::create},
    {"YpGroup", YpGroup::create},
    {"YpImageTexture", YpImageTexture::create},
    {"YpIndexedFaceSet", YpIndexedFaceSet::create},
    {"YpIndexedLineSet", YpIndexedLineSet::create},
    {"YpInline", YpInline::create},
    {"YpKeyboardInputSensor", YpKeyboardInputSensor::create},
    {"YpLOD", YpLOD::create},
    {"YpMaterial", YpMaterial::create},
    {"YpMovieTexture", YpMovieTexture::create},
    {"YpNavigationInfo", YpNavigationInfo::create},
    {"YpNormal", YpNormal::create},
    {"YpNormalInterpolator", YpNormalInterpolator::create},
    {"YpOrientationInterpolator", YpOrientationInterpolator::create},
    {"YpPixelTexture", YpPixelTexture::create},
    {"YpPlaneSensor", YpPlaneSensor::create},
    {"YpPointLight", YpPointLight::create},
    {"YpPointSet", YpPointSet::create},
    {"YpPositionInterpolator", YpPositionInterpolator::create},
    {"YpProtoNode", YpProtoNode::create},
    {"YpProximitySensor", YpProximitySensor::create},
    {"YpScalarInterpolator", YpScalarInterpolator::create},
    {"YpScript", YpScript::create},
    {"YpShape", YpShape::create},
    {"YpSound", YpSound::create},
    {"YpSphere", YpSphere::create},
    {"YpSphereSensor", YpSphereSensor::create},
    {"YpSpotLight", YpSpotLight::create},
    {"YpSwitch", YpSwitch::create},
    {"YpText", YpText::create},
    {"YpTextureCoordinate", YpTextureCoordinate::create},
    {"YpTextureTransform", YpTextureTransform::create},
    {"YpTimeSensor", YpTimeSensor::create},
    {"YpTouchSensor", YpTouchSensor::create},
    {"YpTransform", YpTransform::create},
    {"YpUserNavigator", YpUserNavigator::create},
    {"YpViewpoint", YpViewpoint::create},
    {"YpVisibilitySensor", YpVisibilitySensor::create},
    {"YpWorldInfo", YpWorldInfo::create},
    {"YpWriteGroup", YpWriteGroup::create},
};

// Constant initialization makes this null before any static constructor runs, so it can be set or
// read that early. Swapping it does not wait for calls already running through the old pointer.
std::atomic<YpProtoLoaderFactory> loaderFactory{nullptr};

}  // namespace

YpNodeFactory ypFindNodeFactory(const char* className) {
    if (!className) return nullptr;
    for (const FactoryRow& row : kFactories)
        if (std::strcmp(row.className, className) == 0)
            return row.factory ? row.factory : ypCreateFallbackNode;
    // Callers must test for null, because the fallback is handed out only for names that have a
    // row.
    return nullptr;
}

// With declaredName "Box", the bare prefix looks up "YpBox". The prefix followed by "#YpBox" looks
// up the same class and ignores declaredName, while "#Box" finds nothing, because "Yp" is added
// only in the bare form.
YpNodeFactory ypResolveNativeUrn(const char* url, const char* declaredName) {
    const size_t n = std::strlen(kYpNativeUrnPrefix);
    // The null test has to precede strncmp. A url shorter than the prefix fails at its terminator,
    // so url + n below stays inside the string.
    if (!url || std::strncmp(url, kYpNativeUrnPrefix, n) != 0) return nullptr;
    const char* rest = url + n;
    // A null declaredName gives "Yp", which has no row, so the result is null. The temporary
    // string lives until the call returns, and the result is a function pointer that does not
    // refer to it.
    if (*rest == '\0')
        return ypFindNodeFactory(("Yp" + std::string(declaredName ? declaredName : "")).c_str());
    // Classes of native libraries ("/library#Name") are not the engine's own.
    if (*rest != '#') return nullptr;
    return ypFindNodeFactory(rest + 1);
}

// Shares the signature of the create functions, so ypFindNodeFactory can return it in their place.
// The type id is written into the type object itself, so whatever else uses that type sees the
// change too.
YpNode* ypCreateFallbackNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    type->setTypeId(YpTypeRegistry::instance().nodeBase());
    auto* node = new YpNode(block, type, scene);
    type->initNodeFields(block, scene, false);
    return node;
}

// Passing null restores the initial state, in which no loader is created.
void ypSetProtoLoaderFactory(YpProtoLoaderFactory factory) { loaderFactory.store(factory); }

YpProtoLoader* ypCreateProtoLoader(YpNodeType* declaration, YpExecutionContext* scene) {
    // One load into a local serves both the test and the call. With two loads, another thread
    // could clear the slot in between and the call would go through null.
    YpProtoLoaderFactory f = loaderFactory.load();
    return f ? f(declaration, scene) : nullptr;
}
