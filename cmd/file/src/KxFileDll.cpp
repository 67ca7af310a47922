/*
 * Registers the "file" resource module as a start-up task. A static object adds the task when it
 * is constructed and removes it when destroyed, so linking this code in is enough and nothing
 * needs to call it.
 */
#include <file/KxFileDll.h>

#include <basics/QbTaskRegistrar.h>
#include <managers/KxResourceMgr.h>

void RegisterKxFileDll() { KxResourceMgr::Register(QbString("file")); }

namespace {
struct FileDllRegistrar {
    FileDllRegistrar() {
        QbTaskRegistrar().registerTask(QbString("FuncRegisterKxFileDll"), 10, QB_TASK_STARTUP,
                                       &RegisterKxFileDll);
    }
    ~FileDllRegistrar() { QbTaskRegistrar().unregisterTask(QbString("FuncRegisterKxFileDll")); }
    FileDllRegistrar(const FileDllRegistrar&) = delete;
    FileDllRegistrar& operator=(const FileDllRegistrar&) = delete;
};
const FileDllRegistrar fileDllRegistrar;
}  // namespace
