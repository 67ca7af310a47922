#include <playercore/YpNodeFactory.h>

#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpProtoNode.h>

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
    {"YpAvatarLocus", nullptr},
    {"YpBackground", nullptr},
    {"YpBillboard", nullptr},
    {"YpBox", nullptr},
    {"YpCameraLocus", nullptr},
    {"YpCollision", nullptr},
    {"YpColor", nullptr},
    {"YpColorInterpolator", nullptr},
    {"YpCone", nullptr},
    {"YpCoordinate", nullptr},
    {"YpCoordinateInterpolator", nullptr},
    {"YpCylinder", nullptr},
    {"YpCylinderSensor", nullptr},
    {"YpDirectionalLight", nullptr},
    {"YpDividingPlane", nullptr},
    {"YpElevationGrid", nullptr},
    {"YpExtrusion", nullptr},
    {"YpFog", nullptr},
    {"YpFontStyle", nullptr},
    {"YpFrontToBackGroup", nullptr},
    {"YpGroup", nullptr},
    {"YpImageTexture", nullptr},
    {"YpIndexedFaceSet", nullptr},
    {"YpIndexedLineSet", nullptr},
    {"YpInline", nullptr},
    {"YpKeyboardInputSensor", nullptr},
    {"YpLOD", nullptr},
    {"YpMaterial", nullptr},
    {"YpMovieTexture", nullptr},
    {"YpNavigationInfo", nullptr},
    {"YpNormal", nullptr},
    {"YpNormalInterpolator", nullptr},
    {"YpOrientationInterpolator", nullptr},
    {"YpPixelTexture", nullptr},
    {"YpPlaneSensor", nullptr},
    {"YpPointLight", nullptr},
    {"YpPointSet", nullptr},
    {"YpPositionInterpolator", nullptr},
    {"YpProtoNode", YpProtoNode::create},
    {"YpProximitySensor", nullptr},
    {"YpScalarInterpolator", nullptr},
    {"YpScript", nullptr},
    {"YpShape", nullptr},
    {"YpSound", nullptr},
    {"YpSphere", nullptr},
    {"YpSphereSensor", nullptr},
    {"YpSpotLight", nullptr},
    {"YpSwitch", nullptr},
    {"YpText", nullptr},
    {"YpTextureCoordinate", nullptr},
    {"YpTextureTransform", nullptr},
    {"YpTimeSensor", nullptr},
    {"YpTouchSensor", nullptr},
    {"YpTransform", nullptr},
    {"YpUserNavigator", nullptr},
    {"YpViewpoint", nullptr},
    {"YpVisibilitySensor", nullptr},
    {"YpWorldInfo", nullptr},
    {"YpWriteGroup", nullptr},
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
