/*
 * Registers the handle tools at startup and implements the command for the selection tool. The
 * startup task runs RegisterHandleToolDll, which registers the resources and node classes, creates
 * the four tool commands and gives KxDoc a function that makes pickers. The selection command
 * inserts no tool of its own; it binds a path sub-selection tool when a path is sub-selected and
 * removes it on deactivation.
 */
#include <app/KxDoc.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSelectableElement.h>
#include <handletool/KxDistanceTool.h>
#include <handletool/KxHandleTool.h>
#include <handletool/KxPathSubSelectionTool.h>
#include <handletool/KxPicker.h>
#include <handletool/KxRotateTool.h>
#include <handletool/KxScaleTool.h>
#include <handletool/KxSetManipToolCommands.h>
#include <handletool/KxSetSelectionToolCommand.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <managers/KxToolMgr.h>

namespace {

// Constructed during static initialisation, which is how the registration function gets scheduled
// without a direct call here.
const QbStartupTask kxHandleToolTask("FuncRegisterHandleToolDll", 10, &RegisterHandleToolDll);

ZvGroup* kxSelectionToolGroup(KxMetaMgr* meta) {
    auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
    return doc != nullptr ? doc->getToolGroup() : nullptr;
}

}  // namespace

KxSetSelectionToolCommand::KxSetSelectionToolCommand()
    : KxSetToolCommand(QbString("Selection"), 0, QbString("handletool"), 0, 0) {}

const QbString& KxSetSelectionToolCommand::doGetType() {
    static const QbString type("KxSetSelectionToolCommand");
    return type;
}

bool KxSetSelectionToolCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxSetToolCommand::isOfType(name);
}

QbCmd* KxSetSelectionToolCommand::clone() const { return new KxSetSelectionToolCommand(*this); }

bool KxSetSelectionToolCommand::doActivateTool() {
    KxMetaMgr* meta = getMetaMgr();
    auto* sub =
        meta != nullptr ? dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr()) : nullptr;
    if (sub != nullptr && sub->hasSubSelection()) {
        KxSelectableElement* element = sub->getSubSelectedElement();
        // A sub-selected element of another type gets no path tool, yet the selection tool still
        // becomes the primary one.
        if (element != nullptr && element->isOfType(KxElementType::fromName(QbString("PathAsset"))))
            KxPathSubSelectionTool::bindInTools(kxSelectionToolGroup(meta), meta, element->getId());
    }
    KxToolMgr::setUseSecondaryTools(1);
    KxToolMgr::setPrimaryToolName(QbString("Selection"));
    return true;
}

void KxSetSelectionToolCommand::doDeactivateTool() {
    // The path sub-selection tool lives only while the selection tool does.
    KxPathSubSelectionTool::removeFromTools(kxSelectionToolGroup(getMetaMgr()), true);
    KxToolMgr::setUseSecondaryTools(0);
}

void RegisterHandleToolDll() {
    KxResourceMgr::Register(QbString("handletool"));
    // The node classes are registered before the commands exist, so no command can create a tool
    // whose type is still unknown.
    KxPathSubSelectionTool::initClass();
    KxDistanceTool::initClass();
    KxRotateTool::initClass();
    KxScaleTool::initClass();
    new KxSetSelectionToolCommand;
    new KxSetDistanceToolCommand;
    new KxSetRotateToolCommand;
    new KxSetScaleToolCommand;
    // The lambda captures nothing and builds a new picker on each call, with the meta manager set
    // before the picker is handed over.
    KxDoc::setPickerMaker([](KxMetaMgr* meta) -> ZvGroup* {
        auto* picker = new KxPicker;
        picker->setMetaMgr(meta);
        return picker;
    });
}
