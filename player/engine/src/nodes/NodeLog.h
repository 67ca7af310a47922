#pragma once
// Log calls of the node classes: quiet when no log is installed.

#include <playerbase/YpLog.h>

template <class... A>
void nodeInfo(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->info(id, format, args...);
}

template <class... A>
void nodeWarning(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->warning(id, format, args...);
}

template <class... A>
void nodeError(uint32_t id, const char* format, A... args) {
    if (YpLog::theLog) YpLog::theLog->error(id, format, args...);
}

enum : uint32_t {
    kMsgScheduleFailed = 0xC00004FA,      // a post-cascade call could not be scheduled
    kMsgDeclarationRefused = 0x80000F04,  // a type that cannot hold a class's fields
    kMsgOwnAncestor = 0x80000F06,         // a child event that would close a cycle
};
