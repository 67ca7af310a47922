#pragma once
// Action that writes a scene graph, a path or a list of paths to an output
// stream in two passes: one counts references, so that shared objects are
// written once with a name and used afterwards, the other writes. Node and
// path fields write their values through it from inside a running write.

#include <scenecore/SoAction.h>

class SoOutput;
class SoPathList;

class SoWriteAction : public SoAction {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void addMethod(SoType nodeType, SoActionMethod* method) {
        classMethods->addMethod(nodeType, method);
    }

    // Writes to a new output of its own (the standard output).
    SoWriteAction();
    explicit SoWriteAction(SoOutput* out);
    ~SoWriteAction() override;
    SoWriteAction(const SoWriteAction&) = delete;
    SoWriteAction& operator=(const SoWriteAction&) = delete;

    SoOutput* getOutput() const { return output_; }

    using SoAction::apply;
    void apply(SoPath* path) override;
    // Every path of the list, in order, in one write operation. With more
    // than one path, each head's whole graph is written, so that every
    // path's indices lead to nodes in the file.
    void apply(const SoPathList& pathList);

    // Writes (or, in the counting stage, counts) inside a write already
    // under way on the same output.
    void continueToApply(SoNode* node);
    void continueToApply(SoPath* path);

protected:
    void beginTraversal(SoNode* node) override;

private:
    // The counting and writing of a path the action was applied to.
    void writeAppliedPath(SoPath* path, SoNode* head);

    static SoType classTypeId;
    static SoActionMethodList* classMethods;

    SoOutput* output_;
    bool ownsOutput_;
    bool continuing_ = false;
    // While a path of a list is written: that path, whose head the action
    // was applied to.
    SoPath* listPath_ = nullptr;
};
