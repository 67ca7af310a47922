#pragma once
// Turns the avatar's path of each frame into the enter, exit and position
// events of the ProximitySensors it touches: the path is one or two straight
// segments, crossings of each sensor's box are interpolated between the
// frame times, and the events of all sensors are delivered in time order.
// Owned and fed by the avatar collision action (transaction thread).

#include <playercore/YpCollisionAction.h>

#include <playerbase/YpTime.h>
#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>
#include <portmath/KqrVec3f.h>

#include <memory>
#include <vector>

class YpProximityTracker {
public:
    // One frame's path in local coordinates, with the matrices that take
    // local coordinates to the last pass's box units.
    struct Frame {
        KqrVec3f preMove, start, target, result;
        KqrRotation preMoveOrientation, startOrientation, resultOrientation;
        YpTime previousTime, currentTime;
        KqrMatrix localToBox;
    };

    YpProximityTracker();
    ~YpProximityTracker();
    YpProximityTracker(const YpProximityTracker&) = delete;
    YpProximityTracker& operator=(const YpProximityTracker&) = delete;

    void setTolerance(float tolerance) { tolerance_ = tolerance; }
    void setJumping(bool on) { jumping_ = on; }
    void markUnvisited();
    // Releases every entry and queued event.
    void clear();
    bool isTracked(YpProximityTarget* sensor) const;
    // Registers the sensor with the matrix from local to its coordinates.
    void track(YpProximityTarget* sensor, const KqrMatrix& localToSensor);
    void updateProximity(const Frame& frame);
    void dispatchEvents();
    int getEntryCount() const { return int(entries_.size()); }

private:
    struct Entry;
    struct Event;

    void segment(Entry& e, const Frame& f, const KqrVec3f& a, const KqrVec3f& b,
                 const KqrRotation& ra, const KqrRotation& rb, const YpTime& ta, const YpTime& tb,
                 bool final);
    void leave(Entry& e, const KqrVec3f& point, const YpTime& time);
    void queuePosition(Entry& e, const KqrVec3f& point, const KqrRotation& orientation,
                       const YpTime& time);
    void queue(std::unique_ptr<Event> event);

    float tolerance_ = 0;
    bool jumping_ = false;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Event>> events_;
};
