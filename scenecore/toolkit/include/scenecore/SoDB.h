#pragma once
// The toolkit's process-wide database: start-up in a fixed order, the file
// headers the reader recognises, reading objects and whole scenes, the field
// converters, the global fields with the real-time clock, the count of nested
// notifications, and the single sensor manager with the wait through which
// the program's event loop lets sensors run.

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>
#include <scenecore/SbString.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoType.h>

class SoBase;
class SoField;
class SoInput;
class SoNode;
class SoPath;
class SoSeparator;
class SoSFRealTime;
class SoTimerSensor;
using SoDBHeaderCB = void(void* userData, SoInput* in);
class SoSensorManager;

class SoDB {
public:
    // Registers every class and creates the sensor manager; runs once.
    static void init();
    static bool isInitialized() { return initialized; }
    static const char* getVersion();

    // Nested notifications; the outermost end runs the immediate sensors.
    static void startNotify() { ++notifyCount; }
    static void endNotify();
    static bool isNotifying() { return notifyCount > 0; }

    // File headers: the reader accepts a header line that equals a registered
    // one (after padding) or, with substringOK, begins with one.
    static SbBool registerHeader(const SbString& header, SbBool isBinary, float version,
                                 SoDBHeaderCB* preCB = nullptr, SoDBHeaderCB* postCB = nullptr,
                                 void* userData = nullptr);
    static SbBool getHeaderData(const SbString& header, SbBool& isBinary, float& version,
                                SoDBHeaderCB*& preCB, SoDBHeaderCB*& postCB, void*& userData,
                                SbBool substringOK = FALSE);
    static int getNumHeaders();
    static SbString getHeaderString(int i);
    static SbBool isValidHeader(const char* text);

    // Reads one object; the result is null at the end of the input. A
    // character that cannot start an object is an error.
    static SbBool read(SoInput* in, SoBase*& base);
    static SbBool read(SoInput* in, SoNode*& node);
    static SbBool read(SoInput* in, SoPath*& path);
    // Reads the whole input into a separator (the file's own separator when
    // it holds just one); null on a read error. The count is 0.
    static SoSeparator* readAll(SoInput* in);

    // Converter engine types for pairs of field types; none are registered
    // at start-up, so fields of different types do not connect.
    static void addConverter(SoType fromType, SoType toType, SoType converterType);
    static SoType getConverter(SoType fromType, SoType toType);

    // The field of the global field of that name and type, created when needed.
    static SoField* createGlobalField(const SbName& name, SoType type);
    static SoField* getGlobalField(const SbName& name);
    // An empty new name releases the global field.
    static void renameGlobalField(const SbName& oldName, const SbName& newName);

    static SoSensorManager* getSensorManager();
    static void setDelaySensorTimeout(const SbTime& timeout);
    static const SbTime& getDelaySensorTimeout();
    // Runs due sensors until an event is waiting (true) or the timeout has
    // passed (false); a null timeout waits without limit.
    static bool doWaitMessage(const SbTime* timeout);

    // The "realTime" global field: set to the time of day at every interval
    // while something is connected to it.
    static SoSFRealTime* getRealTime() { return realTime; }
    static void setRealTimeInterval(const SbTime& interval);
    static const SbTime& getRealTimeInterval();

private:
    friend class SoSFRealTime;
    // Runs the clock while something is connected to the field.
    static void enableRealTimeSensor(SbBool on);

    static SbBool readOf(SoInput* in, SoType type, const char* what, SoBase*& base);

    static inline SoSFRealTime* realTime = nullptr;
    static inline SoTimerSensor* realTimeSensor = nullptr;
    static inline bool initialized = false;
    static inline int notifyCount = 0;
};
