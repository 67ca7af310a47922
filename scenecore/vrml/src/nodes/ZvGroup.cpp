/*
 * Writes a group either as usual or as its bare children, without the group around them. The bare
 * form needs writingChildrenOnly_, the WRITE stage and an action applied directly to this node;
 * the earlier counting stage and nested groups take the base class route.
 */
#include <scenecore/ZvGroup.h>

#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>

SO_NODE_SOURCE(ZvGroup, ZvCullingGroup);

void ZvGroup::initClass() { SO_NODE_INIT_CLASS(ZvGroup, ZvCullingGroup, "Group"); }

ZvGroup::ZvGroup() { SO_NODE_CONSTRUCTOR(ZvGroup); }

ZvGroup::~ZvGroup() = default;

void ZvGroup::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    const bool childrenAlone =
        writingChildrenOnly_ && out->getStage() == SoOutput::WRITE && !action->isContinuing() &&
        action->getWhatAppliedTo() == SoAction::APPLIED_NODE && action->getNodeAppliedTo() == this;
    if (!childrenAlone) {
        ZvCullingGroup::write(action);
        return;
    }
    for (int i = 0; i < children.getNum(); ++i) {
        if (SoNode* child = children[i])
            child->writeInstance(out);
        else
            out->write("NULL\n");
    }
}
