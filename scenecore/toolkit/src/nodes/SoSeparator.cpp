#include <scenecore/SoSeparator.h>

#include <scenecore/SoAction.h>
#include <scenecore/SoChildList.h>

namespace {
void* createSeparator() { return new SoSeparator; }
}  // namespace

SoType SoSeparator::classTypeId = SoType::badType();

void SoSeparator::initClass() {
    classTypeId = createNodeType(SoGroup::getClassTypeId(), "Separator", createSeparator);
}

void SoSeparator::doAction(SoAction* action) {
    int numIndices;
    const int* indices;
    SoAction::PathCode code = action->getPathCode(numIndices, indices);
    if (code == SoAction::PATH_OFF) return;
    if (code == SoAction::PATH_IN)
        children_->traverse(action, 0, indices[numIndices - 1]);
    else
        children_->traverse(action);
}
