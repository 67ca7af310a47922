#include <scenecore/SoWriteAction.h>

#include <scenecore/SoBase.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>

SoType SoWriteAction::classTypeId = SoType::badType();
SoActionMethodList* SoWriteAction::classMethods = nullptr;

void SoWriteAction::initClass() {
    classMethods = new SoActionMethodList(SoAction::methods);
    classTypeId = SoType::createType(SoAction::getClassTypeId(), "SoWriteAction");
}

SoWriteAction::SoWriteAction() : output_(new SoOutput), ownsOutput_(true) {
    traversalMethods = classMethods;
}

SoWriteAction::SoWriteAction(SoOutput* out) : output_(out), ownsOutput_(false) {
    traversalMethods = classMethods;
}

SoWriteAction::~SoWriteAction() {
    if (ownsOutput_) delete output_;
}

void SoWriteAction::continueToApply(SoNode* node) {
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
    if (path->getHead() != nullptr) {
        SoAction::apply(path);
        return;
    }
    // An empty path has nothing to traverse but is still a record.
    path->ref();
    if (!continuing_) SoBase::incrementCurrentWriteCounter();
    writeAppliedPath(path, nullptr);
    if (!continuing_) output_->reset();
    path->unrefNoDelete();
}

void SoWriteAction::apply(const SoPathList& pathList) {
    if (pathList.getLength() == 1) {
        apply(pathList[0]);
        return;
    }
    if (pathList.getLength() == 0) return;
    bool wasContinuing = continuing_;
    if (!continuing_) SoBase::incrementCurrentWriteCounter();
    continuing_ = true;
    const SoOutput::Stage stages[] = {SoOutput::COUNT_REFS, SoOutput::WRITE};
    for (SoOutput::Stage stage : stages) {
        output_->setStage(stage);
        for (int i = 0; i < pathList.getLength(); ++i) {
            SoPath* path = pathList[i];
            if (path->getHead() == nullptr) {
                apply(path);
                continue;
            }
            listPath_ = path;
            apply(path->getHead());
            listPath_ = nullptr;
        }
    }
    continuing_ = wasContinuing;
    if (!continuing_) output_->reset();
}

void SoWriteAction::beginTraversal(SoNode* node) {
    if (!continuing_) SoBase::incrementCurrentWriteCounter();
    if (listPath_ != nullptr) {
        // A path of a list: the head is traversed as a whole graph.
        SoPath* path = listPath_;
        listPath_ = nullptr;
        if (output_->getStage() == SoOutput::COUNT_REFS) {
            path->addWriteReference(output_, false);
            traverse(node);
        } else {
            path->write(this);
        }
    } else if (getWhatAppliedTo() == APPLIED_PATH) {
        writeAppliedPath(getPathAppliedTo(), node);
    } else {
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
    if (continuing_ && output_->getStage() == SoOutput::WRITE) {
        path->write(this);
        return;
    }
    path->addWriteReference(output_, false);
    if (!continuing_) output_->setStage(SoOutput::COUNT_REFS);
    if (head != nullptr) traverse(head);
    if (!continuing_) {
        output_->setStage(SoOutput::WRITE);
        path->write(this);
    }
}
