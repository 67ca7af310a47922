#pragma once
// Result codes of the engine: 32-bit, the top bit clear for success and set
// for failure (read as a signed number, a failure is negative).

#include <cstdint>

using YpResult = uint32_t;

enum : YpResult {
    kYpSuccess = 0x20000000,        // nested run ended, pending flag cleared, call handled
    kYpOk = 0x21000000,             // start, shutdown, thread loop
    kYpSubmitRun = 0x21000001,      // submit: the transaction has run
    kYpSubmitQueued = 0x21000002,   // submit: queued (also: already pending)
    kYpAbortRemoved = 0x21000003,   // abort: removed from the queue
    kYpScheduled = 0x21000009,      // deferred call submitted
    kYpFailure = 0xE0000000,        // pending flag not set, call failed
    kYpErrAlreadyRun = 0xE1000001,  // abort: the transaction had already run
    kYpErrAborted = 0xE1000003,     // submit: the transaction was aborted
    kYpErrFailed = 0xE1000004,      // failed
    kYpErrRunning = 0xE1000006,     // start: already running
    kYpErrNotRunning = 0xE1000007,  // the manager is not running
    kYpErrNotQueued = 0xE1000008,   // abort: neither queued nor done nor failed
};

inline bool ypFailed(YpResult r) { return static_cast<int32_t>(r) < 0; }
