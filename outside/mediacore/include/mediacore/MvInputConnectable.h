#pragma once
// The input side of a connection: a renderer that takes the frames of a
// player's output. The producer (a decoder thread) borrows empty frames,
// writes them and hands them back when they are due.

#include <mediacore/MvTime.h>

class MvFrame;
class MvOutputConnectable;

class MvInputConnectable {
public:
    virtual ~MvInputConnectable() = default;

    // The core connects an output; 1 when taken.
    virtual int connect(MvOutputConnectable* output) = 0;
    virtual MvOutputConnectable* getConnectedTo() const = 0;
    // A frame to write for media time `time`, or null when none is free.
    virtual MvFrame* getEmptyFrame(const MvTime& time) = 0;
    // A borrowed frame goes back unused.
    virtual int putEmptyFrame(MvFrame* frame) = 0;
    virtual void endOfMedia() = 0;
    // A written frame is due now.
    virtual int frameDue(MvFrame* frame) = 0;
};
