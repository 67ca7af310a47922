#pragma once
// The toolkit's process-wide database: start-up in a fixed order, the count
// of nested notifications, and the single sensor manager with the wait
// through which the program's event loop lets sensors run.

#include <scenecore/SbTime.h>

class SoSensorManager;

class SoDB {
public:
    // Registers every class and creates the sensor manager; runs once.
    static void init();
    static bool isInitialized() { return initialized; }

    // Nested notifications; the outermost end runs the immediate sensors.
    static void startNotify() { ++notifyCount; }
    static void endNotify();
    static bool isNotifying() { return notifyCount > 0; }

    static SoSensorManager* getSensorManager();
    static void setDelaySensorTimeout(const SbTime& timeout);
    static const SbTime& getDelaySensorTimeout();
    // Runs due sensors until an event is waiting (true) or the timeout has
    // passed (false); a null timeout waits without limit.
    static bool doWaitMessage(const SbTime* timeout);

private:
    static inline bool initialized = false;
    static inline int notifyCount = 0;
};
