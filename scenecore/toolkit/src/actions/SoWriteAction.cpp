/*
 * Writes a node, a path or a path list to an SoOutput in two stages: COUNT_REFS finds out what is
 * used more than once, then WRITE produces the records. While continuing_ is set, an apply joins
 * the write already under way: it leaves the write counter alone and does not reset the output.
 * Path lists arrive as runs of paths that share a head; the runs are kept until the last one,
 * which then counts and writes the whole list.
 */
#include <scenecore/SoBase.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoWriteAction.h>

void SoWriteAction::initClass() { SO_ACTION_INIT_CLASS(SoWriteAction, SoAction); }

SoWriteAction::SoWriteAction() : output_(new SoOutput), ownsOutput_(true) {
    SO_ACTION_CONSTRUCTOR(SoWriteAction);
}

SoWriteAction::SoWriteAction(SoOutput* out) : output_(out), ownsOutput_(false) {
    SO_ACTION_CONSTRUCTOR(SoWriteAction);
}

SoWriteAction::~SoWriteAction() {
    if (ownsOutput_) delete output_;
}

void SoWriteAction::continueToApply(SoNode* node) {
    // The old value is put back, so a nested call does not end the continuation of the outer one.
    bool wasContinuing = continuing_;
    continuing_ = true;
    apply(node);
    continuing_ = wasContinuing;
}

void SoWriteAction::continueToApply(SoPath* path) {
    bool wasContinuing = continuing_;
    continuing_ = true;
    apply(path);
    continuing_ = wasContinuing;
}

void SoWriteAction::apply(SoPath* path) {
    if (path == nullptr) return;
    if (path->getHead() != nullptr) {
        SoAction::apply(path);
        return;
    }
    // An empty path has nothing to traverse but is still a record.
    path->ref();
    if (!continuing_) SoBase::incrementCurrentWriteCounter();
    writeAppliedPath(path, nullptr);
    if (!continuing_) output_->reset();
    // The caller may pass a path with a count of 0; it survives the write and goes back with the
    // same count.
    path->unrefNoDelete();
}

void SoWriteAction::apply(const SoPathList& pathList, SbBool obeysRules) {
    // A single path is written as a path: its head only as far as the path.
    if (pathList.getLength() == 1)
        apply(pathList[0]);
    else
        SoAction::apply(pathList, obeysRules);
}

void SoWriteAction::beginTraversal(SoNode* node) {
    if (getWhatAppliedTo() == APPLIED_PATH_LIST) {
        writePathListRun(node);
        return;
    }
    if (!continuing_) SoBase::incrementCurrentWriteCounter();
    if (listPath_ != nullptr) {
        // A path of a list: the head is traversed as a whole graph.
        SoPath* path = listPath_;
        // Cleared before writing, so that an apply made from within path->write() is not taken for
        // this list entry again.
        listPath_ = nullptr;
        path->write(this);
    } else if (getWhatAppliedTo() == APPLIED_PATH) {
        writeAppliedPath(getPathAppliedTo(), node);
    } else {
        // A nested apply traverses once, in the stage the outer write has reached; the outer write
        // provides both stages.
        if (!continuing_) {
            output_->setStage(SoOutput::COUNT_REFS);
            traverse(node);
            output_->setStage(SoOutput::WRITE);
        }
        traverse(node);
    }
    if (!continuing_) output_->reset();
}

void SoWriteAction::writeAppliedPath(SoPath* path, SoNode* head) {
    // References were counted in the earlier stage, so only the record is left to write.
    if (continuing_ && output_->getStage() == SoOutput::WRITE) {
        path->write(this);
        return;
    }
    // A nested call in the counting stage stops after counting, and the path is written when the
    // outer write comes round again.
    path->addWriteReference(output_, false);
    if (!continuing_) output_->setStage(SoOutput::COUNT_REFS);
    if (head != nullptr) traverse(head);
    if (!continuing_) {
        output_->setStage(SoOutput::WRITE);
        path->write(this);
    }
}

void SoWriteAction::writePathListRun(SoNode* head) {
    const SoPathList& run = *getPathListAppliedTo();
    // True while the last run replays the others, which come back through here merely to be
    // counted.
    if (writingPathLists_) {
        countRun(run, head);
        return;
    }
    // Runs of other heads wait for the last one, so the list is one write.
    if (!isLastPathListAppliedTo()) {
        // Copied because the run is used again after this call has returned.
        deferredLists_.push_back(std::make_unique<SoPathList>(run));
        return;
    }
    if (!continuing_) SoBase::incrementCurrentWriteCounter();
    bool wasContinuing = continuing_;
    writingPathLists_ = true;
    continuing_ = true;

    output_->setStage(SoOutput::COUNT_REFS);
    // Calls the base class directly, since this class's own apply() would turn a run of one path
    // into a path apply and miss countRun().
    for (const auto& deferred : deferredLists_) SoAction::apply(*deferred, TRUE);
    SoAction::apply(run, TRUE);

    // Every path the caller passed, in the caller's order.
    output_->setStage(SoOutput::WRITE);
    const SoPathList& original = *getOriginalPathListAppliedTo();
    for (int i = 0; i < original.getLength(); ++i) {
        SoPath* path = original[i];
        if (path == nullptr) continue;
        if (path->getHead() == nullptr) {
            apply(path);
            continue;
        }
        // Applying to the head brings control to beginTraversal(), which finds this path and
        // writes it in place of the head.
        listPath_ = path;
        apply(path->getHead());
        listPath_ = nullptr;
    }

    writingPathLists_ = false;
    deferredLists_.clear();
    continuing_ = wasContinuing;
    if (!continuing_) output_->reset();
}

// With three paths through one head, each path is counted, the head is traversed once and then
// counted once more, which marks it as shared.
void SoWriteAction::countRun(const SoPathList& run, SoNode* head) {
    for (int i = 0; i < run.getLength(); ++i) run[i]->addWriteReference(output_, false);
    apply(head);
    // Several paths through one head: the head is written once and used after.
    if (run.getLength() > 1) head->addWriteReference(output_, false);
}
