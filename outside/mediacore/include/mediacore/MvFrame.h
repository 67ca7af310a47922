#pragma once
// Base of the frames that travel through a frame queue.

class MvFrame {
public:
    virtual ~MvFrame() = default;
    // Back to the state of a new frame: the queue calls it whenever a frame
    // becomes empty again, so nothing of an earlier use leaks into the next.
    virtual void reset() = 0;
};
