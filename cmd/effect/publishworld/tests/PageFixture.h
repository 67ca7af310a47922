#pragma once
// The program's document for the page tests: every library's start-up task
// run as at program start, and commands run as the command manager runs
// them.

#include <app/KxDoc.h>
#include <basics/QbCompletionTask.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <managers/KxCmdMgr.h>

#include "ShellFixture.h"

class PageFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        QbTaskRegistrar().runTasks(QB_TASK_STARTUP);
        KxAppImplementation::registerHeaders();
        KxJwAssetObject::initClass();
        KxJwEffectObject::initClass();
    }

    // Whether the command ran; a failed one is disposed of.
    static bool run(KxDoc* doc, QbCmd* cmd) {
        const QbCmd::Result r = doc->getCmdMgr()->execute(cmd, QbCompletionTask::theNullTask);
        if (r == QbCmd::Executed || r == QbCmd::ExecutedNoRecord) return true;
        if (r == QbCmd::Failed || r == QbCmd::Cancelled) QbCmd::dispose(cmd);
        return false;
    }
};
