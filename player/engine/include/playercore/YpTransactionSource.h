#pragma once
// Base of objects that must do work on the Transaction Manager thread when
// called from another thread: each call becomes a call transaction at level
// 14, and the ones still outstanding can be aborted together. A source is
// destroyed before the managers it posted to (its destructor aborts its calls).

#include <playercore/YpResult.h>

#include <cstdint>
#include <vector>

class KqrMutex;
class YpTransactionManager;
class YpCallTransaction;

class YpTransactionSource {
public:
    YpTransactionSource();
    virtual ~YpTransactionSource();
    YpTransactionSource(const YpTransactionSource&) = delete;
    YpTransactionSource& operator=(const YpTransactionSource&) = delete;

    // The work of one call, on the manager thread; nonzero for success.
    virtual int handleCall(uint32_t argument) = 0;

    // Posts a call (waiting for it when `wait` is set); the result of submit.
    YpResult submitCall(YpTransactionManager* manager, uint32_t argument, int wait);
    // Aborts every outstanding call: kYpSuccess when each was aborted or its
    // manager was not running, else kYpFailure.
    YpResult abortAll();
    int outstandingCount();

private:
    friend class YpCallTransaction;
    static void unlockSource(void* source);

    KqrMutex* mutex_;
    std::vector<YpCallTransaction*> outstanding_;  // each holds one reference
};
