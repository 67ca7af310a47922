#include <basics/QbHashOnString.h>
#include <basics/QbTaskRegistrar.h>

#include "QbSharedRegistry.h"

#include <algorithm>
#include <iostream>
#include <vector>

QbDictionaryOf<QbString, QbTaskData*>* QbTaskRegistrar::theTaskDictionary = nullptr;
uint32_t QbTaskRegistrar::theReferenceCount = 0;
std::ostream* QbTaskRegistrar::os = &std::cout;
std::ostream* QbTaskRegistrar::osfail = &std::cerr;

namespace {
// The library's own handle keeps the registry for the life of the process.
QbTaskRegistrar libraryHandle;
}  // namespace

QbTaskRegistrar::QbTaskRegistrar() {
    qb_registry::acquire<QbHashOnString>(theTaskDictionary, theReferenceCount);
}

QbTaskRegistrar::~QbTaskRegistrar() { qb_registry::release(theTaskDictionary, theReferenceCount); }

void QbTaskRegistrar::registerTask(const QbString& name, uint32_t priority, QbTaskType type,
                                   void (*function)()) {
    unregisterTask(name);
    theTaskDictionary->insert(name, new QbTaskData{name, priority, type, function});
}

void QbTaskRegistrar::unregisterTask(const QbString& name) {
    qb_registry::erase(*theTaskDictionary, name);
}

bool QbTaskRegistrar::isMember(const QbString& name) const {
    return theTaskDictionary->isMember(name);
}

void QbTaskRegistrar::unregisterAll() { theTaskDictionary->removeAndDestroyAll(); }

void QbTaskRegistrar::setStreams(std::ostream& log, std::ostream& failure) {
    os = &log;
    osfail = &failure;
}

std::vector<QbTaskData> QbTaskRegistrar::getTasks(QbTaskType type) const {
    std::vector<QbTaskData> tasks;
    QbIteratorOnDictionaryOf<QbString, QbTaskData*> it(*theTaskDictionary);
    for (; !it.isDone(); it.next())
        if (it.get()->type == type) tasks.push_back(*it.get());
    return tasks;
}

void QbTaskRegistrar::runTasks(QbTaskType type) {
    os->setf(std::ios::left, std::ios::adjustfield);
    osfail->setf(std::ios::left, std::ios::adjustfield);
    std::vector<QbTaskData*> tasks;
    tasks.reserve(theTaskDictionary->getSize());
    QbIteratorOnDictionaryOf<QbString, QbTaskData*> it(*theTaskDictionary);
    for (; !it.isDone(); it.next())
        if (it.get()->type == type) tasks.push_back(it.get());
    // Equal priorities keep no particular order.
    std::sort(tasks.begin(), tasks.end(),
              [](const QbTaskData* a, const QbTaskData* b) { return a->priority < b->priority; });
    for (QbTaskData* t : tasks) {
        *os << "Running Task \"" << t->name << "\":" << std::endl;
        if (t->function) t->function();
    }
}

QbStartupTask::QbStartupTask(const char* taskName, uint32_t priority, void (*function)())
    : name(taskName) {
    QbTaskRegistrar().registerTask(name, priority, QB_TASK_STARTUP, function);
}

QbStartupTask::~QbStartupTask() { QbTaskRegistrar().unregisterTask(name); }
