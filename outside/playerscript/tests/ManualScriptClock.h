#pragma once
// A script heap's clock that moves only when told: by advance(), and by
// `step` at each reading, so that a script looping for ever still sees its
// time pass, a fixed amount per look at the clock.

#include <playerscript/ScriptHeap.h>

class ManualScriptClock : public ScriptClock {
public:
    explicit ManualScriptClock(std::chrono::milliseconds step = {}) : step_(step) {}
    time_point now() const override {
        ++reads_;
        const time_point t = now_;
        now_ += step_;
        return t;
    }
    void advance(std::chrono::milliseconds by) { now_ += by; }
    int reads() const { return reads_; }

private:
    std::chrono::milliseconds step_;
    mutable time_point now_{};
    mutable int reads_ = 0;
};
