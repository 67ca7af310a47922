#include <scenecore/SoDB.h>

#include <scenecore/SoAction.h>
#include <scenecore/SoBase.h>
#include <scenecore/SoError.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSensorManager.h>

namespace {
SoSensorManager* sensorManager = nullptr;
}  // namespace

void SoDB::init() {
    if (initialized)
        return;
    initialized = true;
    getSensorManager();
    SoType::init();

    // Class registration, in the order type data and method indices rely on.
    SoBase::initClass();
    SoPath::initClass();
    SoError::initClasses();
    SoAction::initClasses();
    SoNode::initClasses();

    setDelaySensorTimeout(SbTime(1.0 / 12.0));
}

void SoDB::endNotify() {
    if (--notifyCount == 0)
        getSensorManager()->runImmediateSensors();
}

SoSensorManager* SoDB::getSensorManager() {
    if (sensorManager == nullptr)
        sensorManager = new SoSensorManager;
    return sensorManager;
}

void SoDB::setDelaySensorTimeout(const SbTime& timeout) {
    getSensorManager()->setDelayQueueTimeout(timeout);
}

const SbTime& SoDB::getDelaySensorTimeout() {
    return getSensorManager()->getDelayQueueTimeout();
}

bool SoDB::doWaitMessage(const SbTime* timeout) {
    return getSensorManager()->doWaitMessage(timeout);
}
