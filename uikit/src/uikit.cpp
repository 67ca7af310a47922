/*
 * Holds the library's single module object, created on first use, and starts and finalizes it.
 */
#include <uikit/uikit.h>

#include <basics/QbModule.h>

QbModule& uikitModule() {
    static QbModule module;
    return module;
}

bool uikitStart() { return uikitModule().initialize("uikit", true); }

void uikitStop() { uikitModule().finalize(); }
