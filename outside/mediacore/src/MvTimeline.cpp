/*
 * Works out from the schedule and the progress alone, keeping no state of its own, whether the
 * media plays at time t, where it stands and when to look again.
 */
#include "MvTimeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

MvPlayState mvPlayStateAt(const MvSchedule& s, double duration, const MvProgress& p, double t) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    MvPlayState state;
    state.next = kNever;
    if (t < s.start) {
        state.next = s.start;
        return state;
    }
    // A stop time at or before the start is ignored.
    const bool hasStop = s.stop > s.start;
    if (hasStop && t >= s.stop) return state;
    const double speed = std::isnan(s.rate) ? 0 : std::fabs(s.rate);
    const double elapsed = p.offset + std::max(0.0, t - p.origin) * speed;
    if (!s.loop && (duration <= 0 || elapsed >= duration)) {
        state.ended = true;
        state.position = std::max(0.0, duration);
        return state;
    }
    state.playing = true;
    double position = elapsed;
    if (duration > 0) position = s.loop ? std::fmod(elapsed, duration) : elapsed;
    state.position = s.rate < 0 && duration > 0 ? duration - position : position;
    if (hasStop) state.next = s.stop;
    // With duration 4, rate 2 and 2 seconds elapsed at t = 11, the end comes at 11 + (4 - 2) / 2 =
    // 12.
    if (!s.loop && speed > 0) state.next = std::min(state.next, t + (duration - elapsed) / speed);
    return state;
}
