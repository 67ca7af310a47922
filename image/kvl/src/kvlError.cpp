/*
 * Turns status values into text and delivers library messages through one replaceable handler.
 * kvlError formats a message and passes it to the current handler; the built-in handlers print it
 * to standard error or drop it. The handler and its client data are process-wide state, which a
 * kvlSetLocalErrorHandler object replaces for its own lifetime.
 */
#include <kvl/kvlError.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The position is the main status value, so the order must follow that enumeration.
const char* const mainStatusText[] = {
    "Successful operation",
    "Object is not writable",
    "Object is not readable",
    "Bad parameter(s)",
    "Attempted operation is unsupported by library",
    "Attempted operation is unsupported by file format",
    "Unrecognized magic number in file",
    "Bad image file format",
    "Failed to set field in file header",
    "Failed to get field in file header",
    "System configuration error",
    "Image index out of range of file",
    "Can't allocate memory",
    "File open failed",
    "File close failed",
    "File read failed",
    "File write failed",
    "File seek failed",
    "File stat failed",
    "Can't open file type database",
    "Script execution failed",
    "Premature end of file",
    "Corrupted image data",
    "Feature not supported",
};

// As this starts non-null, the environment is consulted only after a null handler has been set.
kvlErrorHandler currentHandler = kvlRobustErrorHandler;
void* currentClientData = nullptr;
int debugSwitch = -1;  // -1 not looked up yet

const char* severityLabel(int32_t severity) {
    switch (severity) {
        case kvlSevError: return "Error";
        case kvlSevFatal: return "Fatal error";
        case kvlSevWarning: return "Warning";
        case kvlSevInfo: return "Info";
    }
    return "(unrecognized severity)";
}

// The platform has no debugger channel; messages go to standard error as the
// prefix, the text and a line end.
void printMessage(int32_t severity, const char* message) {
    if (severity == kvlSevInfo) {
        // Looked up once: later changes to KVL_DEBUG have no effect. Being set is enough, whatever
        // the value.
        if (debugSwitch < 0) debugSwitch = std::getenv("KVL_DEBUG") ? 1 : 0;
        if (!debugSwitch) return;
    }
    static char prefix[256];
    std::snprintf(prefix, sizeof prefix, "KVL %s: ", severityLabel(severity));
    std::fputs(prefix, stderr);
    std::fputs(message ? message : "", stderr);
    std::fputs("\n", stderr);
}

}  // namespace

char* kvlStatusToString(kvlStatus status, char* buffer, int32_t size) {
    if (!buffer || size < 1) return buffer;
    const char* text;
    // Kind 1 carries an errno value in its code.
    if (kvlStatusKind(status) == 1) {
        text = std::strerror(kvlStatusCode(status));
    } else {
        int32_t main = kvlStatusMain(status);
        text = main >= 0 && main < int32_t(sizeof mainStatusText / sizeof *mainStatusText)
                   ? mainStatusText[main]
                   : "(unrecognized kvlMainStatus value)";
    }
    // strncpy adds no terminator when the text fills the space, hence the next line. With size 5,
    // "File open failed" becomes "File".
    std::strncpy(buffer, text, size_t(size) - 1);
    buffer[size - 1] = '\0';
    return buffer;
}

void kvlError(int32_t severity, const char* format, ...) {
    // Longer messages are cut to 255 characters.
    char message[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format ? format : "", args);
    va_end(args);
    kvlErrorHandler handler;
    void* clientData;
    kvlGetErrorHandler(&handler, &clientData);
    // The text is already formatted, so handlers get no argument list.
    handler(clientData, severity, message, nullptr);
}

void kvlGetErrorHandler(kvlErrorHandler* handler, void** clientData) {
    if (!currentHandler) {
        // KVL_SILENT wins over KVL_ROBUST.
        if (std::getenv("KVL_SILENT"))
            currentHandler = kvlSilentErrorHandler;
        else if (std::getenv("KVL_ROBUST"))
            currentHandler = kvlRobustErrorHandler;
        else
            currentHandler = kvlNaiveErrorHandler;
        currentClientData = nullptr;
    }
    if (handler) *handler = currentHandler;
    if (clientData) *clientData = currentClientData;
}

// A null handler asks for a new choice at the next lookup, which also clears the client data.
void kvlSetErrorHandler(kvlErrorHandler handler, void* clientData) {
    currentHandler = handler;
    currentClientData = clientData;
}

void kvlNaiveErrorHandler(void*, int32_t severity, const char* message, va_list*) {
    printMessage(severity, message);
}

void kvlRobustErrorHandler(void*, int32_t severity, const char* message, va_list*) {
    printMessage(severity, message);
}

void kvlSilentErrorHandler(void*, int32_t severity, const char* message, va_list*) {
    // Fatal errors are printed even here.
    if (severity == kvlSevFatal) printMessage(severity, message);
}

kvlSetLocalErrorHandler::kvlSetLocalErrorHandler(kvlErrorHandler handler, void* clientData) {
    // Such objects must end in reverse order of creation, as nested scopes do, or an outdated
    // handler is restored.
    kvlGetErrorHandler(&savedHandler_, &savedClientData_);
    kvlSetErrorHandler(handler, clientData);
}

kvlSetLocalErrorHandler::~kvlSetLocalErrorHandler() {
    kvlSetErrorHandler(savedHandler_, savedClientData_);
}
