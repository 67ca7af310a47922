#pragma once
// Action that writes a scene graph, a path or a list of paths to an output
// stream in two passes: one counts references, so that shared objects are
// written once with a name and used afterwards, the other writes. Node and
// path fields write their values through it from inside a running write.

#include <memory>
#include <vector>

#include <scenecore/SoSubAction.h>

class SoOutput;
class SoPathList;

class SoWriteAction : public SoAction {
    SO_ACTION_HEADER(SoWriteAction)
    static void initClass();

    // Writes to a new output of its own (the standard output).
    SoWriteAction();
    explicit SoWriteAction(SoOutput* out);
    ~SoWriteAction() override;

    SoOutput* getOutput() const { return output_; }

    using SoAction::apply;
    void apply(SoPath* path) override;
    // Every path of the list, in the caller's order, in one write
    // operation. With more than one path, each head's whole graph is
    // written, so that every path's indices lead to nodes in the file.
    void apply(const SoPathList& pathList, SbBool obeysRules = FALSE) override;

    // Writes (or, in the counting stage, counts) inside a write already
    // under way on the same output.
    void continueToApply(SoNode* node);
    void continueToApply(SoPath* path);
    // Whether this apply continues a write already under way (a node or
    // path written from a field).
    bool isContinuing() const { return continuing_; }

protected:
    void beginTraversal(SoNode* node) override;
    // Heads are written whole, never along their paths.
    SbBool shouldCompactPathLists() const override { return FALSE; }

private:
    // The counting and writing of a path the action was applied to.
    void writeAppliedPath(SoPath* path, SoNode* head);
    // A one-head run of a path list: kept for later, or (the last run)
    // the whole list's write.
    void writePathListRun(SoNode* head);
    // Counts a run's paths and its head's graph.
    void countRun(const SoPathList& run, SoNode* head);

    SoOutput* output_;
    bool ownsOutput_;
    bool continuing_ = false;
    bool writingPathLists_ = false;
    // Runs met before the last one of a path list.
    std::vector<std::unique_ptr<SoPathList>> deferredLists_;
    // While a path of a list is written: that path, whose head the action
    // was applied to.
    SoPath* listPath_ = nullptr;
};
