#pragma once
// Sends the toolkit's four error channels to one handler for a scope and
// puts the previous handlers back afterwards; the file reader and the
// importer use it around toolkit reads.

#include <scenecore/SoError.h>

class ZvErrorRedirect {
public:
    ZvErrorRedirect(SoErrorCB* handler, void* data)
        : general(SoError::getHandlerCallback()),
          generalData(SoError::getHandlerData()),
          read(SoReadError::getHandlerCallback()),
          readData(SoReadError::getHandlerData()),
          memory(SoMemoryError::getHandlerCallback()),
          memoryData(SoMemoryError::getHandlerData()),
          debug(SoDebugError::getHandlerCallback()),
          debugData(SoDebugError::getHandlerData()) {
        SoError::setHandlerCallback(handler, data);
        SoReadError::setHandlerCallback(handler, data);
        SoMemoryError::setHandlerCallback(handler, data);
        SoDebugError::setHandlerCallback(handler, data);
    }
    ~ZvErrorRedirect() {
        SoError::setHandlerCallback(general, generalData);
        SoReadError::setHandlerCallback(read, readData);
        SoMemoryError::setHandlerCallback(memory, memoryData);
        SoDebugError::setHandlerCallback(debug, debugData);
    }
    ZvErrorRedirect(const ZvErrorRedirect&) = delete;
    ZvErrorRedirect& operator=(const ZvErrorRedirect&) = delete;

private:
    SoErrorCB* general;
    void* generalData;
    SoErrorCB* read;
    void* readData;
    SoErrorCB* memory;
    void* memoryData;
    SoErrorCB* debug;
    void* debugData;
};
