/*
 * Provides the object class for navigation info nodes. initClass registers canCreate, which
 * accepts ZvNavigationInfo and derived types and refuses null, so that createObjectForNode can
 * pick this class for them.
 */
#include <scenecore/JwNavigationInfoObject.h>
#include <scenecore/ZvNavigationInfo.h>

SO_NODE_SOURCE(JwNavigationInfoObject, JwIntangibleObject);

void JwNavigationInfoObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwNavigationInfoObject, JwIntangibleObject, "NavigationInfoObject");
    registerCreationMethod(classTypeId, &JwNavigationInfoObject::canCreate);
}

JwNavigationInfoObject::JwNavigationInfoObject() { SO_NODE_CONSTRUCTOR(JwNavigationInfoObject); }

JwNavigationInfoObject::~JwNavigationInfoObject() = default;

int JwNavigationInfoObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvNavigationInfo::getClassTypeId());
}
