#pragma once
// The player's process-wide message log. Every message has a 32-bit id and an
// English fallback text in printf form; the text shown comes from the message
// catalogue module (playerlang) when it has one for the id. The finished line,
// prefixed by its level, goes to one output callback. A fatal message also
// shows a message box and ends the current operation by throwing its id (as
// uint32_t); entry points catch it.

#include <cstdarg>
#include <cstdint>

class YpString;

enum YpLogLevel { kYpLogInfo = 0, kYpLogWarning = 1, kYpLogError = 2, kYpLogFatal = 3 };

// Id of a message without catalogue entry.
constexpr uint32_t kYpNoMessageId = 0xFFFFFFFFu;

class YpLog {
public:
    // (user data, level, text); the result is ignored. Called on the
    // reporting thread, so it must be safe to call from several at once.
    using Output = int (*)(void* userData, int level, const char* text);

    YpLog(Output callback, void* userData);
    ~YpLog();

    void info(uint32_t id, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void warning(uint32_t id, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void error(uint32_t id, const char* format, ...) __attribute__((format(printf, 3, 4)));
    [[noreturn]] void fatal(uint32_t id, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    // The player's trace hook: traces are not output anywhere.
    void debug(const char* format, ...) __attribute__((format(printf, 2, 3)));

    void vreport(int level, uint32_t id, const char* format, va_list args);

    // The one log while an application runs, else null.
    static YpLog* theLog;

    int32_t levels[4];

private:
    void dispatch(int level, uint32_t id, const char* text);

    void* userData_;
    Output callback_;
};

// A new string with the catalogue text of the id (inserts left as they
// stand), or the fallback; free it with ypDeleteString.
YpString* ypGetMessageText(uint32_t id, const char* fallback);
// Frees a string returned by the library; null is accepted.
void ypDeleteString(YpString* string);
// Releases the catalogue module so that the next message loads it again;
// nonzero when a loaded module was released.
int ypUnloadMessageCatalog();

// The catalogue module to load: null for playerlang beside this library, ""
// for none (every message then shows its fallback). Takes effect at the next
// load.
void ypSetMessageCatalogPath(const char* path);

// Shows a fatal message; the default writes it to standard error. The player's
// user interface installs a message box.
using YpFatalBox = void (*)(const char* caption, const char* text);
void ypSetFatalBox(YpFatalBox box);  // null restores the default

// Reports a fatal message through YpLog::theLog, or throws the id without
// report when no log exists.
[[noreturn]] void ypFatal(uint32_t id, const char* text);
