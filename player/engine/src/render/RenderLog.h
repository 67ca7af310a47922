#pragma once
// Log calls of the render glue: quiet when no log is installed. A fatal
// message ends the current operation by throwing its id, with or without a
// log.

#include <playerbase/YpLog.h>

#include <cstdio>

template <class... A>
void renderInfo(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->info(id, format, args...);
}

template <class... A>
void renderWarning(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->warning(id, format, args...);
}

template <class... A>
void renderError(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->error(id, format, args...);
}

template <class... A>
[[noreturn]] void renderFatal(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->fatal(id, format, args...);
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    ypFatal(id, text);
}
