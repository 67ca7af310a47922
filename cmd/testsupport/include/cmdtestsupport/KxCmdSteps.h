#pragma once
// Runs commands through a document's command manager as the program does,
// for the command libraries' tests: the manager owns a command once it has
// run, and a refused or cancelled one is deleted here.

#include <basics/QbCmdManager.h>
#include <basics/QbCompletionTask.h>

struct KxCmdSteps {
    QbCmd::Result run(QbCmd* cmd) const {
        const QbCmd::Result r = cmds.execute(cmd, QbCompletionTask::theNullTask);
        if (r == QbCmd::Failed || r == QbCmd::Cancelled) QbCmd::dispose(cmd);
        return r;
    }
    QbCmd::Result undo() const { return cmds.unexecute(QbCompletionTask::theNullTask); }
    QbCmd::Result redo() const {
        return cmds.execute(static_cast<QbCmd*>(nullptr), QbCompletionTask::theNullTask);
    }

    QbCmdManager& cmds;
};
