#pragma once
// Log calls of the node graph: quiet when no log is installed.

#include <playerbase/YpLog.h>

template <class... A>
void graphWarning(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->warning(id, format, args...);
}

template <class... A>
void graphError(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->error(id, format, args...);
}

// Ids of the graph's own messages beside those of the player's catalogue.
enum : uint32_t {
    kMsgTooManyFields = 0xC0000F00,  // a declaration past the 16-bit limits
    kMsgTooDeep = 0xC0000F03,        // instancing nested too deeply
};
