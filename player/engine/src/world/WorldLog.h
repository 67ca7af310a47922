#pragma once
// Log calls of the world area: quiet when no log is installed.

#include <playerbase/YpLog.h>

template <class... A>
void worldInfo(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->info(id, format, args...);
}

template <class... A>
void worldWarning(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->warning(id, format, args...);
}

template <class... A>
void worldError(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->error(id, format, args...);
}
