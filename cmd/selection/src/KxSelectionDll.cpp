#include <basics/QbTaskRegistrar.h>
#include <managers/KxResourceMgr.h>
#include <selection/KxSelectionDll.h>

#include "KxSelectionLookup.h"

void RegisterSelectionDll() { KxResourceMgr::Register(QbString(kxsel::moduleName)); }

namespace {
struct SelectionDllTask {
    SelectionDllTask() {
        QbTaskRegistrar().registerTask(QbString(kName), 10, QB_TASK_STARTUP, &RegisterSelectionDll);
    }
    ~SelectionDllTask() { QbTaskRegistrar().unregisterTask(QbString(kName)); }
    SelectionDllTask(const SelectionDllTask&) = delete;
    SelectionDllTask& operator=(const SelectionDllTask&) = delete;
    static constexpr const char* kName = "FuncRegisterSelectionDll";
};
const SelectionDllTask selectionDllTask;
}  // namespace
