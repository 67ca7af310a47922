/*
 * Turns the avatar's movement over a frame into enter, exit and position events for proximity
 * sensors. Sensors are marked unvisited, those still present are tracked again with a current
 * matrix, updateProximity() cuts the path against their boxes, and dispatchEvents() sends the
 * result. An entry remembers between frames whether the avatar was inside, while the event queue
 * stays sorted by time until it is sent.
 */
#include <playercore/YpProximityTracker.h>

#include <playercore/YpNode.h>

#include <cmath>

namespace {
YpTime lerpTime(const YpTime& a, const YpTime& b, float f) {
    // Worked out in double seconds, since large time values would lose fractions in float. With f
    // = 0.25, times 10 and 12 give 10.5.
    const double ta = a.getSeconds(), tb = b.getSeconds();
    return YpTime::fromSeconds(ta + double(f) * (tb - ta));
}
KqrVec3f at(const KqrVec3f& a, const KqrVec3f& b, float f) { return a + (b - a) * f; }
// The sensor's node stays while an entry or event names it.
void hold(YpProximityTarget* sensor, bool on) {
    YpNode* node = sensor->getSensorNode();
    if (!node) return;
    if (on)
        node->ref();
    else
        node->unref();
}
}  // namespace

// Held through unique_ptr and not to be copied: a copy would skip the ref taken in the constructor
// but still unref in the destructor.
struct YpProximityTracker::Entry {
    KqrMatrix matrix;
    int state = 0;  // 0 not yet inside, 1 inside, 2 has left
    // Set before a new round of tracking and cleared by track(). An entry still marked after
    // updateProximity() has handled it is erased.
    bool unvisited = false;
    // The last queued position in the sensor's coordinates, from which leave() looks for the exit
    // point.
    KqrVec3f lastPosition;
    YpProximityTarget* sensor;
    explicit Entry(YpProximityTarget* s) : sensor(s) { hold(sensor, true); }
    ~Entry() { hold(sensor, false); }
};

// Takes its own reference on the sensor's node, because updateProximity() can erase the entry
// while its exit event is still waiting.
struct YpProximityTracker::Event {
    enum Kind { kEnter, kExit, kPosition } kind;
    YpProximityTarget* sensor;
    YpTime time;
    KqrVec3f position;
    KqrRotation orientation;
    float tolerance = 0;
    Event(Kind k, YpProximityTarget* s, const YpTime& t) : kind(k), sensor(s), time(t) {
        hold(sensor, true);
    }
    ~Event() { hold(sensor, false); }
};

YpProximityTracker::YpProximityTracker() = default;
YpProximityTracker::~YpProximityTracker() { clear(); }

void YpProximityTracker::markUnvisited() {
    for (auto& e : entries_) e->unvisited = true;
}

// Pending events are dropped unsent, and no exit is made for sensors the avatar is inside.
void YpProximityTracker::clear() {
    events_.clear();
    entries_.clear();
}

bool YpProximityTracker::isTracked(YpProximityTarget* sensor) const {
    for (const auto& e : entries_)
        if (e->sensor == sensor) return !e->unvisited;
    return false;
}

void YpProximityTracker::track(YpProximityTarget* sensor, const KqrMatrix& localToSensor) {
    if (!sensor) return;
    for (auto& e : entries_)
        if (e->sensor == sensor) {
            // A known sensor gets the new matrix but keeps its state, so being inside carries over
            // to this frame without a second enter event.
            e->matrix = localToSensor;
            e->unvisited = false;
            return;
        }
    auto entry = std::make_unique<Entry>(sensor);
    entry->matrix = localToSensor;
    entries_.push_back(std::move(entry));
}

void YpProximityTracker::queue(std::unique_ptr<Event> event) {
    // Goes past events of equal time, so these stay in the order they were queued. A position
    // queued just before an exit at the same time is therefore sent first.
    auto it = events_.begin();
    while (it != events_.end() && !(event->time < (*it)->time)) ++it;
    events_.insert(it, std::move(event));
}

// The avatar's orientation in the sensor's coordinates, made orthonormal.
void YpProximityTracker::queuePosition(Entry& e, const KqrVec3f& point,
                                       const KqrRotation& orientation, const YpTime& time) {
    e.lastPosition = point;
    KqrMatrix turn;
    turn.setRotate(orientation);
    const KqrMatrix m = turn * e.matrix;
    // The rows of m are the avatar's axes in sensor coordinates. The view direction is the
    // negative z axis, hence the minus sign.
    KqrVec3f forward = -KqrVec3f(m[2]);
    forward.normalize();
    KqrVec3f up = KqrVec3f(m[0]).cross(forward);
    // The cross product vanishes when the x axis and the view direction become parallel, as under
    // a degenerate scale. The y axis then serves as a provisional up.
    const bool fallback = up.normalize() < 1e-5f;
    if (fallback) up = KqrVec3f(m[1]);
    KqrVec3f side = forward.cross(up);
    side.normalize();
    // The provisional up need not be perpendicular to forward, so it is rebuilt from the other two
    // axes.
    if (fallback) {
        up = side.cross(forward);
        up.normalize();
    }
    const KqrMatrix rows(side.x, side.y, side.z, 0, up.x, up.y, up.z, 0, -forward.x, -forward.y,
                         -forward.z, 0, 0, 0, 0, 1);
    auto event = std::make_unique<Event>(Event::kPosition, e.sensor, time);
    event->position = point;
    event->orientation.setValue(rows);
    // Absolute values: a turned sensor must not get a negative tolerance.
    float sum = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) sum += std::fabs(e.matrix[r][c]);
    // A third of the sum acts as an average scale: an unscaled matrix sums to 3 and keeps the
    // tolerance, a uniform scale of 2 sums to 6 and doubles it.
    event->tolerance = tolerance_ * sum * 0.33333f;
    queue(std::move(event));
}

// Ends a stay for a sensor that the current segment no longer meets. The position where the path
// crosses the box is queued before the exit, with the same time.
void YpProximityTracker::leave(Entry& e, const KqrVec3f& point, const YpTime& time) {
    if (!jumping_) {
        // Both start outside 0 to 1, so a value that is not filled in cannot pass for a crossing.
        float fe = -1, fx = 2;
        if (e.sensor->intersectSegment(e.lastPosition, point, fe, fx) && fx >= 0 && fx <= 1)
            queuePosition(e, at(e.lastPosition, point, fx), KqrRotation(), time);
    }
    queue(std::make_unique<Event>(Event::kExit, e.sensor, time));
    e.state = 2;
}

void YpProximityTracker::segment(Entry& e, const Frame& f, const KqrVec3f& a, const KqrVec3f& b,
                                 const KqrRotation& ra, const KqrRotation& rb, const YpTime& ta,
                                 const YpTime& tb, bool final) {
    // A jump has no time in between, so its events are placed at the end of the segment.
    const YpTime& early = jumping_ ? tb : ta;
    if (e.unvisited) {
        if (e.state == 1) {
            // The stored matrix dates from an earlier round, so the point is converted with the
            // frame's matrix and the sensor's current inverse instead.
            KqrVec3f p;
            (f.localToBox * e.sensor->getInverseMatrix()).multVecMatrix(a, p);
            leave(e, p, early);
        }
        return;
    }
    KqrVec3f a2, b2;
    e.matrix.multVecMatrix(a, a2);
    e.matrix.multVecMatrix(b, b2);
    float fe = -1, fx = 2;
    if (e.sensor->intersectSegment(a2, b2, fe, fx)) {
        if (e.state != 1) {
            // The box is entered within this segment. With fe = 0.25 and times 10 to 12, the enter
            // event gets 10.5.
            if (fe >= 0 && fe <= 1) {
                const YpTime t = jumping_ ? tb : lerpTime(ta, tb, fe);
                queue(std::make_unique<Event>(Event::kEnter, e.sensor, t));
                if (!jumping_) queuePosition(e, at(a2, b2, fe), ra, t);
                e.state = 1;
            } else if (fe < 0) {
                // A negative fraction means the segment starts inside, for example when a sensor
                // appears around the avatar, so there is no crossing to report a position for.
                queue(std::make_unique<Event>(Event::kEnter, e.sensor, early));
                e.state = 1;
            }
        }
        // Tested after the entry, so one segment can pass right through: fractions 0.25 and 0.75
        // over times 10 to 12 give an enter at 10.5 and an exit at 11.5.
        if (fx >= 0 && fx <= 1) {
            if (jumping_) {
                queue(std::make_unique<Event>(Event::kExit, e.sensor, tb));
            } else {
                const YpTime t = lerpTime(ta, tb, fx);
                queuePosition(e, at(a2, b2, fx), KqrRotation::slerp(ra, rb, fx), t);
                queue(std::make_unique<Event>(Event::kExit, e.sensor, t));
            }
            e.state = 2;
        }
    } else if (e.state == 1) {
        leave(e, a2, early);
    }
    // Only the frame's last segment reports the resting position. An entry that is not inside by
    // then is marked for removal, and a later track() starts it afresh.
    if (final) {
        if (e.state == 1)
            queuePosition(e, b2, rb, tb);
        else
            e.unvisited = true;
    }
}

void YpProximityTracker::updateProximity(const Frame& f) {
    const bool displaced = f.preMove != f.start;
    // A displaced frame has two parts: preMove to start, with no time passing, then start to
    // result over the frame. If start already equals target, a single segment from preMove to
    // result covers both.
    const bool userMove = !displaced || f.start != f.target;
    // Runs backwards so that erasing entry i does not shift the ones still to be handled.
    for (int i = int(entries_.size()) - 1; i >= 0; --i) {
        Entry& e = *entries_[size_t(i)];
        if (e.sensor->isTrackable()) {
            if (displaced)
                segment(e, f, f.preMove, userMove ? f.start : f.result, f.preMoveOrientation,
                        userMove ? f.startOrientation : f.resultOrientation, f.previousTime,
                        f.previousTime, !userMove);
            if (userMove)
                segment(e, f, f.start, f.result, f.startOrientation, f.resultOrientation,
                        f.previousTime, f.currentTime, true);
        } else {
            e.unvisited = true;
        }
        if (e.unvisited) entries_.erase(entries_.begin() + i);
    }
}

void YpProximityTracker::dispatchEvents() {
    std::vector<std::unique_ptr<Event>> events;
    // Swapped out first, so a handler that queues events or calls clear() does not disturb the
    // loop; new events wait for the next dispatch.
    events.swap(events_);
    for (const auto& ev : events) {
        switch (ev->kind) {
            case Event::kEnter: ev->sensor->sendEnter(ev->time); break;
            case Event::kExit: ev->sensor->sendExit(ev->time); break;
            case Event::kPosition:
                ev->sensor->sendPositionOrientation(ev->position, ev->orientation, ev->tolerance);
                break;
        }
    }
}
