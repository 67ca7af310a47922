/*
 * Passes each notice to one process-wide hook, or to standard error while the hook is empty; one
 * mutex guards both installing and calling, so a replaced hook is no longer running once
 * setFontLogHook returns.
 */
#include <platformfonts/FontLog.h>

#include <cstdio>
#include <mutex>

namespace plat {

namespace {

std::mutex& hookMutex() {
    static std::mutex mutex;
    return mutex;
}

FontLogHook& currentHook() {
    static FontLogHook hook;
    return hook;
}

}  // namespace

FontLogHook setFontLogHook(FontLogHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex());
    FontLogHook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

void writeFontLog(const std::string& text) {
    std::lock_guard<std::mutex> lock(hookMutex());
    if (currentHook()) {
        currentHook()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace plat
