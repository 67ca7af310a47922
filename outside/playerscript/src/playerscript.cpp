// The library's one entry: the procedure table the engine's native-library
// mechanism reads. "createJavascript" opens a language for the scene it is
// given, and closes (releases) the language it is given.

#include <playerscript/YpJavascript.h>

#include <playercore/YpNativeLibrary.h>

namespace {

void* createJavascript(void* value, int open) {
    if (open) {
        if (!value) return nullptr;
        YpScriptLanguage* language = YpJavascript::open(static_cast<YpExecutionContext*>(value));
        return language;
    }
    if (value) static_cast<YpScriptLanguage*>(value)->release();
    return nullptr;
}

const YpNativeProc kProcs[] = {{"createJavascript", reinterpret_cast<void*>(&createJavascript)},
                               {nullptr, nullptr}};

}  // namespace

extern "C" __attribute__((visibility("default"))) const YpNativeProc* ypNativeProcTable() {
    return kProcs;
}
