#pragma once
// Makes the frames a video renderer lends its producer, once the stream's
// format is known. The player supplies one that makes texture-backed frames.

class MvFormat;
class MvFrame;

// Answers of frame allocators and of renderers' format negotiation.
enum : int {
    kMvFormatRefused = 833,
    kMvNoFormat = 834,
    kMvNoMoreFrames = 1153,
};

class MvFrameAllocator {
public:
    virtual ~MvFrameAllocator() = default;
    // 1 with a new frame in *frame (the caller's to keep), or an error code.
    virtual int allocate(MvFrame** frame) = 0;
    // 1 when frames of this format can be made, else an error code.
    virtual int setFormat(MvFormat* format) = 0;
    virtual int getCount() const = 0;
};
