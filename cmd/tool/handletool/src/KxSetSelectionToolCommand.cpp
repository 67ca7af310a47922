#include <app/KxDoc.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <handletool/KxHandleTool.h>
#include <handletool/KxPicker.h>
#include <handletool/KxSetSelectionToolCommand.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxToolMgr.h>
#include <scenecore/SoType.h>

namespace {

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
    KxToolMgr::setUseSecondaryTools(1);
    KxToolMgr::setPrimaryToolName(QbString("Selection"));
    return true;
}

void KxSetSelectionToolCommand::doDeactivateTool() {
    // The path sub-selection tool lives only while the selection tool does.
    const SoType pathTool = SoType::fromName(SbName("KxPathSubSelectionTool"));
    if (ZvGroup* tools = kxSelectionToolGroup(getMetaMgr()); tools != nullptr && !pathTool.isBad())
        for (int i = tools->getNumChildren() - 1; i >= 0; --i)
            if (tools->getChild(i)->isOfType(pathTool)) {
                tools->removeChild(i);
                break;
            }
    KxToolMgr::setUseSecondaryTools(0);
}

void RegisterHandleToolDll() {
    KxResourceMgr::Register(QbString("handletool"));
    new KxSetSelectionToolCommand;
    KxDoc::setPickerMaker([](KxMetaMgr* meta) -> ZvGroup* {
        auto* picker = new KxPicker;
        picker->setMetaMgr(meta);
        return picker;
    });
}
