/*
 * Lets the user choose one of the five path tools and puts that tool to work in a document. At
 * startup the task below runs RegisterSetPathToolCommands, which constructs one command per tool
 * and installs the resumer for the pen. Activating a command inserts a fresh tool node into the
 * document's tool group, and deactivating it takes the nodes of that tool type out again. The
 * commands differ in tool class, name and cursor, so a macro writes their common members, and two
 * templates do the work on the group. The group, reached through the command's meta manager, is
 * the state they share.
 */
#include <app/KxDoc.h>
#include <app/KxToolCommands.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <pathedittool/KxAnchorTools.h>
#include <pathedittool/KxPenTool.h>
#include <pathedittool/KxScissorsTool.h>
#include <pathedittool/KxSetPathToolCommands.h>
#include <scenecore/ZvGroup.h>

namespace {

const QbStartupTask kxSetPathToolsTask("FuncRegisterSetPathToolCommands", 100,
                                       &RegisterSetPathToolCommands);

// Gives null for a null meta manager, for a document that is not a KxDoc and for a document
// without a tool group. Both templates below take null to mean that there is nothing to do.
ZvGroup* kxPathToolGroup(KxMetaMgr* meta) {
    auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
    return doc != nullptr ? doc->getToolGroup() : nullptr;
}

template <class Tool>
bool kxPathToolActivate(KxMetaMgr* meta) {
    ZvGroup* tools = kxPathToolGroup(meta);
    // Having no group to insert into still counts as success, so the result does not tell whether
    // a node was added.
    if (tools == nullptr) return true;
    auto* tool = new Tool;
    tool->setMetaMgr(meta);
    // The node gets its meta manager before it joins the group, so it is never a child without
    // one. Index 0 puts it ahead of the tools already there.
    tools->insertChild(tool, 0);
    return true;
}

// `before` runs on each node just before it is taken out.
template <class Tool, class Before>
void kxPathToolDeactivate(KxMetaMgr* meta, Before before) {
    ZvGroup* tools = kxPathToolGroup(meta);
    if (tools == nullptr) return;
    // Deactivating does not depend on an earlier activation, so the class is initialised here
    // before its type id is compared.
    Tool::initClass();
    // Runs backwards because removing a child moves the later ones down. With matches at 0 and 1,
    // a forward loop would remove 0, find the second match moved to 0 and step past it to 1.
    for (int i = tools->getNumChildren() - 1; i >= 0; --i) {
        if (!tools->getChild(i)->isOfType(Tool::getClassTypeId())) continue;
        // The type check above is what permits the static_cast. The callback comes before
        // removeChild because the group may hold the last reference to the node.
        before(static_cast<Tool*>(tools->getChild(i)));
        tools->removeChild(i);
    }
}

}  // namespace

// doDeactivateTool is left out of the macro and written by hand for each class, since the pen has
// work to do on its path first. The type name is the class name itself, through #Class, so
// renaming a class changes what isOfType answers to.
#define KX_SET_PATH_TOOL_SOURCE(Class, Tool, toolName, cursor)                            \
    Class::Class()                                                                        \
        : KxSetToolCommand(QbString(toolName), 0, QbString("pathedittool"), cursor, 0) {} \
    const QbString& Class::doGetType() {                                                  \
        static const QbString type(#Class);                                               \
        return type;                                                                      \
    }                                                                                     \
    bool Class::isOfType(const QbString& name) const {                                    \
        return name == doGetType() || KxSetToolCommand::isOfType(name);                   \
    }                                                                                     \
    QbCmd* Class::clone() const { return new Class(*this); }                              \
    bool Class::doActivateTool() { return kxPathToolActivate<Tool>(getMetaMgr()); }

KX_SET_PATH_TOOL_SOURCE(KxSetPenToolCommand, KxPenTool, "Pen", 1702)
KX_SET_PATH_TOOL_SOURCE(KxSetAddAnchorToolCommand, KxAddAnchorTool, "AddAnchor", 1704)
KX_SET_PATH_TOOL_SOURCE(KxSetDeleteAnchorToolCommand, KxDeleteAnchorTool, "DeleteAnchor", 1700)
KX_SET_PATH_TOOL_SOURCE(KxSetConvertAnchorToolCommand, KxConvertAnchorTool, "ConvertAnchor", 1703)
KX_SET_PATH_TOOL_SOURCE(KxSetScissorsToolCommand, KxScissorsTool, "Scissors", 1701)

#undef KX_SET_PATH_TOOL_SOURCE

// The pen's path is centred before the pen goes.
void KxSetPenToolCommand::doDeactivateTool() {
    kxPathToolDeactivate<KxPenTool>(getMetaMgr(), [](KxPenTool* pen) { pen->centerPath(); });
}

void KxSetAddAnchorToolCommand::doDeactivateTool() {
    kxPathToolDeactivate<KxAddAnchorTool>(getMetaMgr(), [](KxAddAnchorTool*) {});
}

void KxSetDeleteAnchorToolCommand::doDeactivateTool() {
    kxPathToolDeactivate<KxDeleteAnchorTool>(getMetaMgr(), [](KxDeleteAnchorTool*) {});
}

void KxSetConvertAnchorToolCommand::doDeactivateTool() {
    kxPathToolDeactivate<KxConvertAnchorTool>(getMetaMgr(), [](KxConvertAnchorTool*) {});
}

void KxSetScissorsToolCommand::doDeactivateTool() {
    kxPathToolDeactivate<KxScissorsTool>(getMetaMgr(), [](KxScissorsTool*) {});
}

void RegisterSetPathToolCommands() {
    // Construction is the whole registration here: the pointers are not kept, and the tools can
    // afterwards be chosen by name with KxSetToolCommand::setTool.
    new KxSetPenToolCommand;
    new KxSetAddAnchorToolCommand;
    new KxSetDeleteAnchorToolCommand;
    new KxSetConvertAnchorToolCommand;
    new KxSetScissorsToolCommand;
    // A temporary tool let go of goes back to the pen's path.
    KxToolCommands::addResumer([](ZvNode* tool, bool pen) {
        // A request that is not for the pen, or a node that is not a pen, yields null and so
        // false, which leaves the request unhandled. True is returned only after resume() has been
        // called.
        auto* penTool = pen ? dynamic_cast<KxPenTool*>(tool) : nullptr;
        if (penTool == nullptr) return false;
        penTool->resume();
        return true;
    });
}
