#pragma once
// Scheduling a node's post-cascade work on its scene.

#include "NodeLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpPostCascadeCall.h>

// Schedules the call at level 3 of the scene's Transaction Manager; false,
// with the error logged, when it cannot be scheduled.
inline bool schedulePostCascade(YpPostCascadeCall& call, YpExecutionContext* scene) {
    const YpResult r = call.schedule(scene ? scene->getTransactionManager() : nullptr);
    if (!ypFailed(r)) return true;
    nodeError(kMsgScheduleFailed, "Failed to schedule post-cascade callback!");
    return false;
}
