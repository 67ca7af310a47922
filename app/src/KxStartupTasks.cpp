/*
 * Registers three startup tasks while static objects are being built and removes them when those
 * are destroyed. One task registers the resource module "tarnel" and makes it the default; the
 * other two hand their tables of named numbers to KxAppDefaultMgr as factory defaults.
 */
#include <app/KxStartupTasks.h>
#include <basics/QbTaskRegistrar.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxResourceMgr.h>

namespace {
struct KxShellFactoryValue {
    const char* name;
    long value;
};

constexpr KxShellFactoryValue kxShellDocumentDefaults[] = {
    {"Document Compressed", 1},
    {"Document Width", 200},
    {"Document Height", 150},
    {"Document Fallback Option", 0},
};

constexpr KxShellFactoryValue kxShellApplicationDefaults[] = {
    {"First Time", 1}, {"PI Visible", 1},       {"PI Docked", 1}, {"PI X", 0},
    {"PI Y", 0},       {"AI Visible", 0},       {"AI Docked", 0}, {"AI X", 0},
    {"AI Y", 0},       {"Window X1", 0},        {"Window X2", 0}, {"Window Y1", 0},
    {"Window Y2", 0},  {"ogl acceleration", 0},
};

// The array comes in by reference so that N is deduced; a row added to a table needs no count
// changed elsewhere.
template <std::size_t N>
void kxShellSetFactoryValues(const KxShellFactoryValue (&values)[N]) {
    for (const KxShellFactoryValue& v : values)
        KxAppDefaultMgr::setFactoryDefault(QbString(v.name), v.value);
}

// Registers the tasks while the program library loads and takes them back
// when it unloads.
struct KxShellTaskRegistration {
    KxShellTaskRegistration() {
        registrar.registerTask(QbString("FuncRegisterTarnelDll"), 10, QB_TASK_STARTUP,
                               &FuncRegisterTarnelDll);
        registrar.registerTask(QbString("FuncSetDocumentDefaults"), 11, QB_TASK_STARTUP,
                               &FuncSetDocumentDefaults);
        registrar.registerTask(QbString("FuncSetApplicationDefaults"), 11, QB_TASK_STARTUP,
                               &FuncSetApplicationDefaults);
    }
    // Tasks are taken back by name alone, so these strings must stay equal to the ones in the
    // constructor.
    ~KxShellTaskRegistration() {
        registrar.unregisterTask(QbString("FuncRegisterTarnelDll"));
        registrar.unregisterTask(QbString("FuncSetDocumentDefaults"));
        registrar.unregisterTask(QbString("FuncSetApplicationDefaults"));
    }
    QbTaskRegistrar registrar;
};

// The tables are constexpr and need no run-time setup, so they are ready whenever this constructor
// runs.
KxShellTaskRegistration kxShellTasks;
}  // namespace

void FuncRegisterTarnelDll() {
    KxResourceMgr::Register(QbString("tarnel"));
    KxResourceMgr::SetDefault(QbString("tarnel"));
}

void FuncSetDocumentDefaults() { kxShellSetFactoryValues(kxShellDocumentDefaults); }

void FuncSetApplicationDefaults() { kxShellSetFactoryValues(kxShellApplicationDefaults); }
