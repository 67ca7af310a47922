#pragma once
// Keeps nodes that are referenced from fields but not part of the scene
// graph, and every 20 seconds releases those that can no longer be reached
// from the world's root: their holders are told that they are gone.

#include <playercore/YpTransactionSource.h>

#include <cstdint>
#include <memory>

class MvClock;
class YpExecutionContext;
class YpNode;

class YpNodeCollector : public YpTransactionSource {
public:
    YpNodeCollector(YpExecutionContext* sceneManager, MvClock* clock);
    ~YpNodeCollector() override;

    // Keeps the node (once) and arms the 20-second check.
    void add(YpNode* node);
    // Releases every kept node that the world's root cannot reach.
    void collect();
    // World teardown: releases every kept node.
    void releaseAll();
    // Cancels the check.
    void stop();
    int getNumKept() const;

    int handleCall(uint32_t argument) override;

    static constexpr double kCheckSeconds = 20;

private:
    class KeptNodes;
    static void clockCallback(uint32_t handle, void* data);
    void arm();
    void release(YpNode* node);

    std::unique_ptr<KeptNodes> kept_;
    MvClock* clock_;
    uint32_t callback_ = 0;
    bool registered_ = false;
    bool armed_ = false;
    YpExecutionContext* scene_;
};
