#include <app/KxAppImplementation.h>
#include <app/KxDoc.h>
#include <app/KxTarnelViewer.h>
#include <app/KxToolCommands.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxToolMgr.h>
#include <toolcommand/KxSetToolCommand.h>
#include <toolcommand/KxToolEvents.h>

#include <string>
#include <vector>

namespace {

const char* const kxToolCommandModule = "toolcommand";

// The open documents that show a view, the active one first.
std::vector<KxDoc*> kxToolOpenDocuments() {
    std::vector<KxDoc*> docs;
    auto* app = dynamic_cast<KxAppImplementation*>(KxApp::getApp());
    if (app == nullptr) return docs;
    auto* active = dynamic_cast<KxDoc*>(app->getActiveDoc());
    if (active != nullptr && active->getViewer() != nullptr) docs.push_back(active);
    for (const auto& doc : app->getDocuments())
        if (doc.get() != active && doc->getViewer() != nullptr) docs.push_back(doc.get());
    return docs;
}

// Runs a clone of the named switch command in the document; Failed when no
// such command is registered.
QbCmd::Result kxToolRunSwitch(KxDoc& doc, const QbString& commandName, bool on) {
    QbCmdRegistryHandle registry;
    auto* cmd = dynamic_cast<KxSetToolCommand*>(registry.create(commandName));
    if (cmd == nullptr) return QbCmd::Failed;
    cmd->setActivate(on);
    return KxCmdMgr::executeFor(doc.getMetaMgr(), cmd);
}

bool kxToolSucceeded(QbCmd::Result result) {
    return result != QbCmd::Failed && result != QbCmd::Cancelled;
}

const QbStartupTask kxToolCommandTask("FuncRegisterToolCommandDll", 10, &RegisterToolCommandDll);

}  // namespace

KxSetToolCommand::KxSetToolCommand(const QbString& toolName, int mode, const QbString& module,
                                   uint32_t cursor, uint32_t altCursor)
    : KxCmd(commandName(toolName), nullptr),
      viewerMode(mode),
      resourceModule(module),
      cursorId(cursor),
      altCursorId(altCursor) {
    setLocalName(QbString(kxToolCommandModule), 1);
    setToolTip(QbString(kxToolCommandModule), 2);
    QbCmdRegistryHandle().registerCmd(this);
}

KxSetToolCommand::KxSetToolCommand(const KxSetToolCommand& other)
    : KxCmd(other),
      viewerMode(other.viewerMode),
      resourceModule(other.resourceModule),
      cursorId(other.cursorId),
      altCursorId(other.altCursorId),
      activate(other.activate) {}

const QbString& KxSetToolCommand::doGetType() {
    static const QbString type("KxSetToolCommand");
    return type;
}

bool KxSetToolCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetToolCommand::clone() const { return new KxSetToolCommand(*this); }

QbString KxSetToolCommand::commandName(const QbString& toolName) {
    return QbString("Set") + toolName + QbString("ToolCommand");
}

QbCmd::Result KxSetToolCommand::doExecute() {
    if (!activate) {
        doDeactivateTool();
        return ExecutedNoRecord;
    }
    if (!doActivateTool()) return Failed;
    KxMetaMgr* meta = getMetaMgr();
    auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
    KxTarnelViewer* viewer = doc != nullptr ? doc->getViewer() : nullptr;
    if (viewer != nullptr) {
        if (cursorId != 0)
            viewer->setMode(viewerMode, int(cursorId),
                            std::string(static_cast<const char*>(QbCharString(resourceModule))),
                            int(altCursorId));
        else
            viewer->setMode(viewerMode, 0, std::string(), 0);
    }
    return ExecutedNoRecord;
}

void KxSetToolCommand::setTool(const QbString& toolName) {
    const QbString newCommand = commandName(toolName);
    // Without a registered command no document could switch: leave every
    // document and the tool manager as they are.
    if (!QbCmdRegistryHandle().isMember(newCommand)) return;
    const QbString oldName = KxToolMgr::getCurrentToolName();
    const QbString oldCommand = commandName(oldName);
    KxToolMgr::setCurrentToolName(toolName);
    bool switched = false;
    for (KxDoc* doc : kxToolOpenDocuments()) {
        const bool hadOld = oldName.getLength() != 0;
        if (hadOld) kxToolRunSwitch(*doc, oldCommand, false);
        if (kxToolSucceeded(kxToolRunSwitch(*doc, newCommand, true))) {
            switched = true;
        } else if (hadOld) {
            // The refusing document keeps working with its old tool.
            kxToolRunSwitch(*doc, oldCommand, true);
        }
    }
    if (switched)
        KxToolMgr::callCallbacks();
    else
        KxToolMgr::setCurrentToolName(oldName);
}

void KxSetToolCommand::revertTool() { setTool(KxToolMgr::getPreviousToolName()); }

void RegisterToolCommandDll() {
    KxResourceMgr::Register(QbString(kxToolCommandModule));
    KxToolCommands::setToolSwitch([](const QbString& name) { KxSetToolCommand::setTool(name); });
    KxTarnelViewer::setSceneEvents(&KxToolEvents::send);
}
