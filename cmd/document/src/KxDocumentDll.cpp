/*
 * A static object registers the library's start-up task when it is constructed and takes it out by
 * name when it is destroyed.
 */
#include <document/KxDocumentDll.h>

#include <basics/QbTaskRegistrar.h>
#include <managers/KxResourceMgr.h>

void RegisterDocumentDll() { KxResourceMgr::Register(QbString("document")); }

namespace {
struct DocumentDllRegistrar {
    DocumentDllRegistrar() {
        QbTaskRegistrar().registerTask(QbString("FuncRegisterDocumentDll"), 10, QB_TASK_STARTUP,
                                       &RegisterDocumentDll);
    }
    ~DocumentDllRegistrar() {
        QbTaskRegistrar().unregisterTask(QbString("FuncRegisterDocumentDll"));
    }
    // A copy's destructor would unregister the task while the first object still stands for it.
    DocumentDllRegistrar(const DocumentDllRegistrar&) = delete;
    DocumentDllRegistrar& operator=(const DocumentDllRegistrar&) = delete;
};
const DocumentDllRegistrar documentDllRegistrar;
}  // namespace
