#pragma once
// Progress reporting and cancellation of long operations: a completion
// manager holds the overall completion (0 to 1) and calls a progress function
// when it has grown by more than a threshold; a completion task reports its
// share of that whole, and splits into sub-tasks.

class QbCompletionManager {
public:
    // Answers true to go on, false to stop.
    using ProgressFunction = bool (*)(double completion);

    static QbCompletionManager theNullManager;

    explicit QbCompletionManager(ProgressFunction f = nullptr, double threshold = 1.0);
    QbCompletionManager(const QbCompletionManager&) = delete;
    QbCompletionManager& operator=(const QbCompletionManager&) = delete;
    virtual ~QbCompletionManager();

    double getCompletion() const { return completion; }
    // True once the progress function has asked to stop.
    bool isCancelled() const { return cancelled; }
    double getThreshold() const { return threshold; }
    void setThreshold(double t);

protected:
    friend class QbCompletionTask;
    friend class QbCmdManager;
    bool update(double change);

private:
    double threshold = 1.0;
    double lastReported = 0.0;
    double completion = -1.0;
    ProgressFunction progress;
    bool cancelled = false;
};

class QbCompletionTask {
public:
    static QbCompletionTask theNullTask;

    QbCompletionTask(QbCompletionManager& manager, double weight);
    // A sub-task: the parent's manager, weight = the parent's weight x fraction.
    QbCompletionTask(QbCompletionTask& parent, double fraction);
    QbCompletionTask(const QbCompletionTask&) = delete;
    QbCompletionTask& operator=(const QbCompletionTask&) = delete;
    // Reports whatever part of the weight is still missing.
    ~QbCompletionTask();

    // Reports that fraction (0 to 1) of this task is done.
    bool update(double fraction);
    double getWeight() const { return weight; }
    double getProgress() const { return progress; }

private:
    QbCompletionManager* manager;
    double weight;
    double progress = 0.0;
};
