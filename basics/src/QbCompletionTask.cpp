#include <basics/QbCompletionTask.h>

QbCompletionManager QbCompletionManager::theNullManager;
QbCompletionTask QbCompletionTask::theNullTask(QbCompletionManager::theNullManager, 1.0);

QbCompletionManager::QbCompletionManager(ProgressFunction f, double t) : progress(f) {
    setThreshold(t);
    if (progress) progress(-1.0);
}

QbCompletionManager::~QbCompletionManager() {
    if (progress) progress(-1.0);
}

void QbCompletionManager::setThreshold(double t) {
    if (t > 1.0) t = 1.0;
    if (!(t >= 0.001)) t = 0.001;
    threshold = t;
}

bool QbCompletionManager::update(double change) {
    if (completion <= 0.0)
        completion = change;
    else
        completion += change;
    if (completion > 1.0) completion = 1.0;
    if (completion < 0.0) completion = 0.0;
    if (completion - lastReported > threshold && progress) {
        lastReported = completion;
        if (!progress(completion)) cancelled = true;
    }
    // A stop request holds for the rest of the operation: a reset to 0, which
    // never reaches the progress function, must still see it.
    return !cancelled;
}

QbCompletionTask::QbCompletionTask(QbCompletionManager& m, double w) : manager(&m), weight(w) {}

QbCompletionTask::QbCompletionTask(QbCompletionTask& parent, double fraction)
    : manager(parent.manager), weight(parent.weight * fraction) {}

QbCompletionTask::~QbCompletionTask() { manager->update(weight - progress); }

bool QbCompletionTask::update(double fraction) {
    if (fraction > 1.0) fraction = 1.0;
    if (!(fraction >= 0.0)) fraction = 0.0;
    double next = fraction * weight;
    double change = next - progress;
    progress = next;
    return manager->update(change);
}
