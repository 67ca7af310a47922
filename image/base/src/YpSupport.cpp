/*
 * Routes debug texts through one replaceable sink, closes output files on success and failure
 * alike, and keeps a process-wide count of open files that stays right only while each
 * ypFileOpened is matched by one ypFileClosed.
 */
#include "YpSupport.h"

#include <kvl/kvlFile.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

void standardErrorSink(const char* text) {
    // The environment is read once, when the first text arrives; setting KVL_DEBUG later in the
    // process changes nothing.
    static const bool enabled = std::getenv("KVL_DEBUG") != nullptr;
    if (enabled) std::fputs(text, stderr);
}

YpDebugSink currentSink = standardErrorSink;
std::atomic<int> openFiles{0};

}  // namespace

void ypDebugOutput(const char* text) {
    if (currentSink && text) currentSink(text);
}

YpDebugSink ypSetDebugSink(YpDebugSink sink) {
    YpDebugSink previous = currentSink;
    currentSink = sink ? sink : standardErrorSink;
    return previous;
}

std::string ypLiteralFileSpec(const std::string& name) {
    std::string out;
    out.reserve(name.size() + 4);
    for (char ch : name) {
        out.push_back(ch);
        if (ch == '#' || ch == '%' || ch == ':') out.push_back(ch);
    }
    return out;
}

int32_t ypFinishOutput(kvlFile* out, int32_t written) {
    if (written != kvlSuccess) {
        out->close(1);
        return -2;
    }
    if (out->flush() != kvlSuccess) {
        out->close(1);
        return -3;
    }
    return out->close() == kvlSuccess ? 1 : -4;
}

void ypFileOpened() { ++openFiles; }
void ypFileClosed() { --openFiles; }
int ypOpenFileCount() { return openFiles; }
