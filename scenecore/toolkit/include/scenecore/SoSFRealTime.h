#pragma once
// The time field behind the database's "realTime" global field, of the time
// field's own type so that time fields connect from it. It counts what is
// connected to it, so that the clock that sets it to the time of day runs
// only while something listens.

#include <scenecore/SoSFTime.h>

class SoSFRealTime : public SoSFTime {
public:
    SoSFRealTime() = default;

    void connectionStatusChanged(int numConnections) override;

private:
    int numConnections_ = 0;
};
