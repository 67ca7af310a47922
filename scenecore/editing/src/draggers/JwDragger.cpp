#include <scenecore/JwDragger.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwQuolmDragger.h>

SO_KIT_SOURCE(JwDragger, SoDragger)

void JwDragger::initClass() {
    if (!classTypeId.isBad()) return;
    SO_KIT_INIT_CLASS(JwDragger, SoDragger, "JwDragger");
}

JwDragger::JwDragger() {
    SO_KIT_CONSTRUCTOR(JwDragger);
    SO_KIT_INIT_INSTANCE();
}

JwDragger::~JwDragger() = default;

SO_KIT_SOURCE(JwQuolmDragger, JwDragger)

void JwQuolmDragger::initClass() {
    if (!classTypeId.isBad()) return;
    JwDragger::initClass();
    SO_KIT_INIT_CLASS(JwQuolmDragger, JwDragger, "JwQuolmDragger");
}

JwQuolmDragger::JwQuolmDragger() {
    SO_KIT_CONSTRUCTOR(JwQuolmDragger);
    SO_KIT_INIT_INSTANCE();
}

JwQuolmDragger::~JwQuolmDragger() = default;

JwMotionManager* JwQuolmDragger::getMotionManager() { return JwManagerManager::getMotionManager(); }
JwSceneManager* JwQuolmDragger::getSceneManager() { return JwManagerManager::getSceneManager(); }
JwSnapManager* JwQuolmDragger::getSnapManager() { return JwManagerManager::getSnapManager(); }
JwViewManager* JwQuolmDragger::getViewManager() { return JwManagerManager::getViewManager(); }
