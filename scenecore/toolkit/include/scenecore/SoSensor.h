#pragma once
// A callback the toolkit calls later: when watched data changed, when the
// program is idle, or at a given time. Sensors wait in the sensor manager's
// queues and run on the thread that pumps the program's events.

class SoSensor;

using SoSensorCB = void(void* data, SoSensor* sensor);

class SoSensor {
public:
    SoSensor() = default;
    SoSensor(SoSensorCB* function, void* data) : func_(function), funcData_(data) {}
    virtual ~SoSensor() = default;
    SoSensor(const SoSensor&) = delete;
    SoSensor& operator=(const SoSensor&) = delete;

    static void initClass() {}

    void setFunction(SoSensorCB* function) { func_ = function; }
    SoSensorCB* getFunction() const { return func_; }
    void setData(void* data) { funcData_ = data; }
    void* getData() const { return funcData_; }

    virtual void schedule() = 0;
    virtual void unschedule() = 0;
    virtual bool isScheduled() const = 0;

    // Calls the callback with (data, this sensor).
    virtual void trigger();
    // Whether this sensor goes before `other` in its queue.
    virtual bool isBefore(const SoSensor* other) const = 0;

    void setNextInQueue(SoSensor* next) { nextInQueue_ = next; }
    SoSensor* getNextInQueue() const { return nextInQueue_; }

protected:
    SoSensorCB* func_ = nullptr;
    void* funcData_ = nullptr;

private:
    friend class SoSensorManager;  // links the queues through nextInQueue_
    SoSensor* nextInQueue_ = nullptr;
};
