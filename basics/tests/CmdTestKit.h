#pragma once
// A scriptable command for the command and command-manager tests: its name's
// first letter is its type, and it logs "+name" when done, "-name" when
// undone and "~name" when deleted.
#include <basics/QbCmd.h>

#include <string>

class ScriptCmd : public QbCmd {
public:
    // exec / undo: one letter per call (the last one repeats):
    // e Executed, f Failed, x Cancelled, n NotUndoable, r ExecutedNoRecord,
    // m ExecutedMerged, u Unexecuted.
    ScriptCmd(std::string cmdName, std::string* logTo, std::string execScript = "e",
              std::string undoScript = "u")
        : QbCmd(QbCmdID(QbString(cmdName.c_str()))),
          name(std::move(cmdName)),
          log(logTo),
          exec(std::move(execScript)),
          undo(std::move(undoScript)) {}
    ScriptCmd(const ScriptCmd& other) = default;
    ~ScriptCmd() override { *log += "~" + name; }

    QbString getType() const override { return QbString(name.substr(0, 1).c_str()); }
    QbCmd* clone() const override { return new ScriptCmd(*this); }
    Result doExecute() override {
        *log += "+" + name;
        return next(exec, execCalls);
    }
    Result doUnexecute() override {
        *log += "-" + name;
        return next(undo, undoCalls);
    }

    static Result code(char c) {
        switch (c) {
            case 'f': return Failed;
            case 'x': return Cancelled;
            case 'n': return NotUndoable;
            case 'r': return ExecutedNoRecord;
            case 'm': return ExecutedMerged;
            case 'u': return Unexecuted;
            default: return Executed;
        }
    }

    std::string name;

private:
    Result next(const std::string& seq, size_t& calls) {
        size_t i = calls < seq.size() ? calls : seq.size() - 1;
        ++calls;
        return code(seq[i]);
    }

    std::string* log;
    std::string exec, undo;
    size_t execCalls = 0, undoCalls = 0;
};
