#pragma once
// Status codes of the image-format library and the one process-wide error
// handler that receives its human-readable reports. The library and its
// format modules never throw: they return a kvlStatus and, for conditions
// worth telling a person about, call kvlError.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// Bits 0-11 main status, bits 12-15 kind (1: carries a system error code),
// bits 16-31 the system error code. 0 is success.
using kvlStatus = int32_t;

enum kvlMainStatus : int32_t {
    kvlSuccess = 0,
    kvlNotWritable = 1,
    kvlNotReadable = 2,
    kvlBadParam = 3,
    kvlUnsupportedByLibrary = 4,
    kvlUnsupportedByFormat = 5,
    kvlBadMagic = 6,
    kvlBadFileFormat = 7,
    kvlSetFieldFailed = 8,
    kvlGetFieldFailed = 9,
    kvlConfigError = 10,
    kvlImageIndexOutOfRange = 11,
    kvlNoMemory = 12,
    kvlOpenFailed = 13,
    kvlCloseFailed = 14,
    kvlReadFailed = 15,
    kvlWriteFailed = 16,
    kvlSeekFailed = 17,
    kvlStatFailed = 18,
    kvlNoDatabase = 19,
    kvlScriptFailed = 20,
    kvlPrematureEOF = 21,
    kvlCorruptData = 22,
    kvlFeatureUnsupported = 23,
};

// A status carrying the system error code `code` (errno).
inline kvlStatus kvlSystemStatus(kvlMainStatus main, int code) {
    return kvlStatus((uint32_t(code) << 16) | 0x1000u | uint32_t(main));
}
inline int32_t kvlStatusMain(kvlStatus s) { return s & 0xFFF; }
inline int32_t kvlStatusKind(kvlStatus s) { return (s >> 12) & 0xF; }
inline int32_t kvlStatusCode(kvlStatus s) { return int32_t(uint32_t(s) >> 16); }

enum kvlSeverity : int32_t {
    kvlSevError = 0,
    kvlSevFatal = 1,
    kvlSevWarning = 2,
    kvlSevInfo = 3,
};

// `args` is null when `message` is already formatted (kvlError always
// passes formatted text).
using kvlErrorHandler = void (*)(void* clientData, int32_t severity, const char* message,
                                 va_list* args);

// The status text (the system's text for a system status) copied into
// `buffer`, always terminated; the buffer is untouched when size < 1.
char* kvlStatusToString(kvlStatus status, char* buffer, int32_t size);

// Formats the message (cut to 255 characters) and hands it to the handler.
void kvlError(int32_t severity, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A null current handler is replaced by one chosen from KVL_SILENT /
// KVL_ROBUST before it is returned.
void kvlGetErrorHandler(kvlErrorHandler* handler, void** clientData);
void kvlSetErrorHandler(kvlErrorHandler handler, void* clientData);

// Print every message to the standard error stream (Info only with KVL_DEBUG).
void kvlNaiveErrorHandler(void* clientData, int32_t severity, const char* message, va_list* args);
void kvlRobustErrorHandler(void* clientData, int32_t severity, const char* message, va_list* args);
// Prints fatal errors only.
void kvlSilentErrorHandler(void* clientData, int32_t severity, const char* message, va_list* args);

// Installs a handler for the lifetime of the object and puts the previous
// one back when it goes out of scope.
class kvlSetLocalErrorHandler {
public:
    kvlSetLocalErrorHandler(kvlErrorHandler handler, void* clientData);
    ~kvlSetLocalErrorHandler();
    kvlSetLocalErrorHandler(const kvlSetLocalErrorHandler&) = delete;
    kvlSetLocalErrorHandler& operator=(const kvlSetLocalErrorHandler&) = delete;

private:
    kvlErrorHandler savedHandler_;
    void* savedClientData_;
};
