/*
 * Counts connections and enables the real-time sensor while any remain.
 */
#include <scenecore/SoSFRealTime.h>

#include <scenecore/SoDB.h>

void SoSFRealTime::connectionStatusChanged(int numConnections) {
    numConnections_ += numConnections;
    SoDB::enableRealTimeSensor(numConnections_ > 0);
}
