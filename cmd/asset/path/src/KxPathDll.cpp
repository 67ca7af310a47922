#include <basics/QbTaskRegistrar.h>
#include <managers/KxResourceMgr.h>

void RegisterKxPathAssetDll() { KxResourceMgr::Register(QbString("path")); }

namespace {
struct PathDllRegistrar {
    PathDllRegistrar() {
        QbTaskRegistrar().registerTask(QbString("FuncRegisterKxPathAssetDll"), 10, QB_TASK_STARTUP,
                                       &RegisterKxPathAssetDll);
    }
    ~PathDllRegistrar() {
        QbTaskRegistrar().unregisterTask(QbString("FuncRegisterKxPathAssetDll"));
    }
    PathDllRegistrar(const PathDllRegistrar&) = delete;
    PathDllRegistrar& operator=(const PathDllRegistrar&) = delete;
};
const PathDllRegistrar pathDllRegistrar;
}  // namespace
