#pragma once
// A stream format offered between a player's output and a renderer. The
// stream style says how frames travel: 0 for frames the renderer lends the
// producer (what frame allocators serve), 1 for frames the producer pushes.

#include <mediacore/MvRefCount.h>

enum : int { kMvStreamPulled = 0, kMvStreamPushed = 1 };

class MvFormat : public MvRefCount {
public:
    int getStreamStyle() const { return streamStyle_; }

protected:
    explicit MvFormat(int streamStyle) : streamStyle_(streamStyle) {}

private:
    int streamStyle_;
};
