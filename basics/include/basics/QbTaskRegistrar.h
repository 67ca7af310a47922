#pragma once
// Handle on the process-wide registry of start-up and shut-down tasks: each
// library registers named tasks from static objects while it loads, and the
// program runs them in ascending priority (tasks of equal priority in no
// defined order), announcing each on the log stream.
#include <basics/QbDictionaryOf.h>
#include <basics/QbString.h>

#include <iosfwd>
#include <vector>

enum QbTaskType { QB_TASK_STARTUP = 0, QB_TASK_SHUTDOWN = 1 };

struct QbTaskData {
    QbString name;
    uint32_t priority;
    QbTaskType type;
    void (*function)();
};

class QbTaskRegistrar {
public:
    QbTaskRegistrar();
    QbTaskRegistrar(const QbTaskRegistrar&) = delete;
    QbTaskRegistrar& operator=(const QbTaskRegistrar&) = delete;
    ~QbTaskRegistrar();

    // The same name replaces the earlier task.
    void registerTask(const QbString& name, uint32_t priority, QbTaskType type, void (*function)());
    void unregisterTask(const QbString& name);
    bool isMember(const QbString& name) const;
    void unregisterAll();
    void setStreams(std::ostream& log, std::ostream& failure);
    void runTasks(QbTaskType type);
    // Copies of the registered tasks of one type, in no particular order.
    std::vector<QbTaskData> getTasks(QbTaskType type) const;

private:
    static QbDictionaryOf<QbString, QbTaskData*>* theTaskDictionary;
    static uint32_t theReferenceCount;
    static std::ostream* os;
    static std::ostream* osfail;
};

// A start-up task registered while its library is loaded and taken back by
// name when it unloads: a static object of the library holds it.
class QbStartupTask {
public:
    QbStartupTask(const char* taskName, uint32_t priority, void (*function)());
    ~QbStartupTask();
    QbStartupTask(const QbStartupTask&) = delete;
    QbStartupTask& operator=(const QbStartupTask&) = delete;

private:
    QbString name;
};
