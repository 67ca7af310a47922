/*
 * Turns a message id and a printf format into text, hands it to the log's callback and, for fatal
 * messages, shows a box and throws the id. The text comes from a catalogue module when that has a
 * fitting one, otherwise from the caller's format. The catalogue is shared by the whole process,
 * loaded on demand and guarded by its mutex.
 */
#include <playerbase/YpLog.h>

#include <playerbase/YpString.h>
#include "YpMessageFormat.h"

#include <platform/Module.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

YpLog* YpLog::theLog = nullptr;

namespace {

// Includes the prefix and the terminator; longer messages are cut.
constexpr size_t kBufferSize = 4096;
constexpr size_t kCatalogTextSize = 256;  // ypGetMessageText's limit
constexpr const char* kFatalCaption = "Nimbra Player: Fatal Error";

using LookupFn = const char* (*)(uint32_t);

// The catalogue module, loaded on the first message after start or release.
struct Catalog {
    std::mutex mutex;
    std::unique_ptr<plat::Module> module;
    // Points into the module, so it is cleared whenever the module is released.
    LookupFn lookup = nullptr;
    bool loadOnNextUse = true;
    // Kept apart from path because a path set to "" means no catalogue at all, while an unset one
    // means the default place.
    bool pathSet = false;
    std::string path;

    static Catalog& instance() {
        static Catalog catalog;
        return catalog;
    }

    std::string modulePath() const {
        if (pathSet) return path;
        // The address of a function from here finds the module this code was linked into; the
        // catalogue is expected in the same directory.
        const std::string self =
            plat::moduleFileName(reinterpret_cast<const void*>(&ypUnloadMessageCatalog));
        return plat::directoryOf(self) + "/" + plat::libraryFileName("playerlang");
    }

    void loadIfDue() {
        if (!loadOnNextUse) return;
        // Cleared before the attempt, so a missing catalogue is not searched for again with each
        // message. The caller holds the mutex.
        loadOnNextUse = false;
        const std::string file = modulePath();
        if (file.empty()) return;
        module = plat::Module::open(file);
        lookup = module ? reinterpret_cast<LookupFn>(module->symbol("playerlangMessage")) : nullptr;
        if (!lookup) module.reset();
    }

    // The catalogue text of the id, cut to `limit` - 1 bytes; false when none.
    bool text(uint32_t id, size_t limit, std::string* out) {
        if (id == kYpNoMessageId) return false;
        std::lock_guard<std::mutex> lock(mutex);
        loadIfDue();
        const char* found = lookup ? lookup(id) : nullptr;
        if (!found || !*found) return false;
        // Copied while the mutex is held, since unloading the module would take the text away.
        out->assign(found, strnlen(found, limit - 1));
        return true;
    }
};

void defaultFatalBox(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

std::atomic<YpFatalBox> fatalBox{defaultFatalBox};

// Formats the catalogue text of the id with the caller's arguments; false when
// there is none or it does not fit the arguments of the English format.
bool formatFromCatalog(uint32_t id, const char* fallback, char* buffer, size_t size, va_list args) {
    if (id == kYpNoMessageId) return false;
    // Formats containing exactly %f or %g have catalogue texts in printf notation; the rest use
    // numbered inserts such as %1. A format with only "%.2f" counts among the rest.
    const bool printfText = std::strstr(fallback, "%f") || std::strstr(fallback, "%g");
    std::string text;
    if (!Catalog::instance().text(id, printfText ? kCatalogTextSize : kBufferSize, &text))
        return false;
    std::vector<ypmsg::ArgClass> classes;
    // The argument types are read from the caller's format, which describes what was passed. The
    // catalogue text is then checked against them.
    if (!ypmsg::argumentClasses(fallback, &classes)) return false;
    std::vector<ypmsg::Arg> values;
    va_list copy;
    // Fetching uses up the list, and formatMessage still needs it if the catalogue text fails.
    va_copy(copy, args);
    ypmsg::fetchArguments(classes, copy, &values);
    va_end(copy);
    if (printfText) return ypmsg::formatPrintf(text.c_str(), values, buffer, size) >= 0;
    return ypmsg::formatInserts(text.c_str(), values, buffer, size) > 0;
}

// The text of a message into buffer (size bytes, terminated, cut when long).
void formatMessage(uint32_t id, const char* format, char* buffer, size_t size, va_list args) {
    if (!format) format = "";
    // A failed attempt may leave part of a text in the buffer; vsnprintf then writes over it from
    // the start.
    if (formatFromCatalog(id, format, buffer, size, args)) return;
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(buffer, size, format, copy);
    va_end(copy);
}

}  // namespace

YpLog::YpLog(Output callback, void* userData)
    : levels{2, 2, 2, 2}, userData_(userData), callback_(callback) {}

YpLog::~YpLog() = default;

void YpLog::vreport(int level, uint32_t id, const char* format, va_list args) {
    char buffer[kBufferSize] = {};
    size_t prefix = 0;
    if (level != kYpLogFatal) {
        static const char* const prefixes[] = {"  ", "* ", "# "};
        // Levels outside 0 to 2 get the last prefix. Fatal texts get none, as they also go into
        // the box.
        std::memcpy(buffer, prefixes[level >= 0 && level <= 2 ? level : 2], 2);
        prefix = 2;
    }
    formatMessage(id, format, buffer + prefix, kBufferSize - prefix, args);
    dispatch(level, id, buffer);
}

// Does not return for a fatal message. The callback runs first, so the log has the text before the
// box appears.
void YpLog::dispatch(int level, uint32_t id, const char* text) {
    if (callback_) callback_(userData_, level, text);
    if (level == kYpLogFatal) {
        fatalBox.load()(kFatalCaption, text);
        throw static_cast<uint32_t>(id);
    }
}

// The catch makes sure va_end runs before a fatal id, or an exception from the callback, leaves
// the function. It expects parameters named id and format.
#define YP_LOG_REPORT(level)              \
    va_list args;                         \
    va_start(args, format);               \
    try {                                 \
        vreport(level, id, format, args); \
    } catch (...) {                       \
        va_end(args);                     \
        throw;                            \
    }                                     \
    va_end(args)

void YpLog::info(uint32_t id, const char* format, ...) { YP_LOG_REPORT(kYpLogInfo); }
void YpLog::warning(uint32_t id, const char* format, ...) { YP_LOG_REPORT(kYpLogWarning); }
void YpLog::error(uint32_t id, const char* format, ...) { YP_LOG_REPORT(kYpLogError); }

void YpLog::fatal(uint32_t id, const char* format, ...) {
    YP_LOG_REPORT(kYpLogFatal);
    throw static_cast<uint32_t>(id);  // not reached: dispatch throws
}

void YpLog::debug(const char*, ...) {}

// The caller owns the result and gives it back through ypDeleteString. The text is not formatted,
// and from the catalogue it is at most 255 bytes.
YpString* ypGetMessageText(uint32_t id, const char* fallback) {
    std::string text;
    if (Catalog::instance().text(id, kCatalogTextSize, &text)) return new YpString(text.c_str());
    return new YpString(fallback);
}

void ypDeleteString(YpString* string) { delete string; }

int ypUnloadMessageCatalog() {
    Catalog& c = Catalog::instance();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Returns 1 only when a module was really released; the next lookup then loads it again.
    if (!c.module) return 0;
    c.lookup = nullptr;
    c.module.reset();
    c.loadOnNextUse = true;
    return 1;
}

void ypSetMessageCatalogPath(const char* path) {
    Catalog& c = Catalog::instance();
    std::lock_guard<std::mutex> lock(c.mutex);
    // A null path goes back to the default place. The old module is dropped, so the next message
    // uses the new setting.
    c.pathSet = path != nullptr;
    c.path = path ? path : "";
    c.lookup = nullptr;
    c.module.reset();
    c.loadOnNextUse = true;
}

void ypSetFatalBox(YpFatalBox box) { fatalBox = box ? box : defaultFatalBox; }

void ypFatal(uint32_t id, const char* text) {
    // Passing the text through "%s" keeps percent signs in it from being read as conversions. The
    // throw below serves when there is no log.
    if (YpLog::theLog) YpLog::theLog->fatal(id, "%s", text);
    throw static_cast<uint32_t>(id);
}
