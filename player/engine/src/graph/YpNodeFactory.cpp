#include <playercore/YpNodeFactory.h>

#include <playercore/YpAvatarLocus.h>
#include <playercore/YpCameraLocus.h>
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpDividingPlane.h>
#include <playercore/YpFog.h>
#include <playercore/YpFrontToBackGroup.h>
#include <playercore/YpGroup.h>
#include <playercore/YpLOD.h>
#include <playercore/YpNavigationInfo.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpPointLight.h>
#include <playercore/YpProtoNode.h>
#include <playercore/YpScript.h>
#include <playercore/YpSpotLight.h>
#include <playercore/YpSwitch.h>
#include <playercore/YpTransform.h>
#include <playercore/YpViewpoint.h>
#include <playercore/YpWorldInfo.h>
#include <playercore/YpWriteGroup.h>

#include <atomic>
#include <cstring>
#include <string>

const char* const kYpNativeUrnPrefix = "urn:vrml:nimbra-software.com:kelvane";

namespace {

struct FactoryRow {
    const char* className;
    YpNodeFactory factory;  // null: the class is not built yet
};

// Every node class of the engine, in one place. Node classes fill in their
// factory as they are built.
const FactoryRow kFactories[] = {
    {"Yp2DInputSensor", nullptr},
    {"Yp6DInputSensor", nullptr},
    {"YpAnchor", nullptr},
    {"YpAppearance", nullptr},
    {"YpAudioClip", nullptr},
    {"YpAvatarLocus", YpAvatarLocus::create},
    {"YpBackground", nullptr},
    {"YpBillboard", nullptr},
    {"YpBox", nullptr},
    {"YpCameraLocus", YpCameraLocus::create},
    {"YpCollision", nullptr},
    {"YpColor", nullptr},
    {"YpColorInterpolator", nullptr},
    {"YpCone", nullptr},
    {"YpCoordinate", nullptr},
    {"YpCoordinateInterpolator", nullptr},
    {"YpCylinder", nullptr},
    {"YpCylinderSensor", nullptr},
    {"YpDirectionalLight", YpDirectionalLight::create},
    {"YpDividingPlane", YpDividingPlane::create},
    {"YpElevationGrid", nullptr},
    {"YpExtrusion", nullptr},
    {"YpFog", YpFog::create},
    {"YpFontStyle", nullptr},
    {"YpFrontToBackGroup", YpFrontToBackGroup::create},
    {"YpGroup", YpGroup::create},
    {"YpImageTexture", nullptr},
    {"YpIndexedFaceSet", nullptr},
    {"YpIndexedLineSet", nullptr},
    {"YpInline", nullptr},
    {"YpKeyboardInputSensor", nullptr},
    {"YpLOD", YpLOD::create},
    {"YpMaterial", nullptr},
    {"YpMovieTexture", nullptr},
    {"YpNavigationInfo", YpNavigationInfo::create},
    {"YpNormal", nullptr},
    {"YpNormalInterpolator", nullptr},
    {"YpOrientationInterpolator", nullptr},
    {"YpPixelTexture", nullptr},
    {"YpPlaneSensor", nullptr},
    {"YpPointLight", YpPointLight::create},
    {"YpPointSet", nullptr},
    {"YpPositionInterpolator", nullptr},
    {"YpProtoNode", YpProtoNode::create},
    {"YpProximitySensor", nullptr},
    {"YpScalarInterpolator", nullptr},
    {"YpScript", YpScript::create},
    {"YpShape", nullptr},
    {"YpSound", nullptr},
    {"YpSphere", nullptr},
    {"YpSphereSensor", nullptr},
    {"YpSpotLight", YpSpotLight::create},
    {"YpSwitch", YpSwitch::create},
    {"YpText", nullptr},
    {"YpTextureCoordinate", nullptr},
    {"YpTextureTransform", nullptr},
    {"YpTimeSensor", nullptr},
    {"YpTouchSensor", nullptr},
    {"YpTransform", YpTransform::create},
    {"YpUserNavigator", nullptr},
    {"YpViewpoint", YpViewpoint::create},
    {"YpVisibilitySensor", nullptr},
    {"YpWorldInfo", YpWorldInfo::create},
    {"YpWriteGroup", YpWriteGroup::create},
};

std::atomic<YpProtoLoaderFactory> loaderFactory{nullptr};

}  // namespace

YpNodeFactory ypFindNodeFactory(const char* className) {
    if (!className) return nullptr;
    for (const FactoryRow& row : kFactories)
        if (std::strcmp(row.className, className) == 0)
            return row.factory ? row.factory : ypCreateFallbackNode;
    return nullptr;
}

YpNodeFactory ypResolveNativeUrn(const char* url, const char* declaredName) {
    const size_t n = std::strlen(kYpNativeUrnPrefix);
    if (!url || std::strncmp(url, kYpNativeUrnPrefix, n) != 0) return nullptr;
    const char* rest = url + n;
    if (*rest == '\0')
        return ypFindNodeFactory(("Yp" + std::string(declaredName ? declaredName : "")).c_str());
    // Classes of native libraries ("/library#Name") are not the engine's own.
    if (*rest != '#') return nullptr;
    return ypFindNodeFactory(rest + 1);
}

YpNode* ypCreateFallbackNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    type->setTypeId(YpTypeRegistry::instance().nodeBase());
    auto* node = new YpNode(block, type, scene);
    type->initNodeFields(block, scene, false);
    return node;
}

void ypSetProtoLoaderFactory(YpProtoLoaderFactory factory) { loaderFactory.store(factory); }

YpProtoLoader* ypCreateProtoLoader(YpNodeType* declaration, YpExecutionContext* scene) {
    YpProtoLoaderFactory f = loaderFactory.load();
    return f ? f(declaration, scene) : nullptr;
}
