/*
 * Connects tool names such as "Box" and "Pan" to the commands that switch to them. Activating a
 * node command puts a new tool node into the document's tool group, and deactivating it takes the
 * nodes of that type out again. Pan, Look and Zoom work without a node. RegisterSundryToolDll is
 * handed to a startup task and sets up the module: its resources, then the node types, then one
 * prototype of each command.
 */
#include <app/KxDoc.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxToolMgr.h>
#include <scenecore/ZvGroup.h>
#include <sundrytool/KxCameraDistanceTool.h>
#include <sundrytool/KxPathTools.h>
#include <sundrytool/KxShapeTools.h>
#include <sundrytool/KxSundryToolCommands.h>

namespace {

const QbStartupTask kxSundryToolDllTask("FuncRegisterSundryToolDll", 10, &RegisterSundryToolDll);

constexpr uint32_t kxCursorLook = 1680, kxCursorPan = 1681, kxCursorZoomOut = 1682,
                   kxCursorZoom = 1683, kxCursorCreate = 1684, kxCursorPerspective = 1685;

// Null without a manager, or when its document is missing or is not a KxDoc; dynamic_cast passes a
// null document through as null.
ZvGroup* kxSundryToolGroup(KxMetaMgr* meta) {
    auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
    return doc != nullptr ? doc->getToolGroup() : nullptr;
}

template <class Tool>
bool kxSundryAddTool(KxMetaMgr* meta) {
    ZvGroup* tools = kxSundryToolGroup(meta);
    // Tested before the node is made, so a failed activation leaves no stray tool behind.
    if (tools == nullptr) return false;
    auto* tool = new Tool;
    // The tool gets its manager before it joins the scene, so no event can reach it without one.
    tool->setMetaMgr(meta);
    // Index 0 puts the tool ahead of the other children in traversal order.
    tools->insertChild(tool, 0);
    return true;
}

template <class Tool>
void kxSundryRemoveTools(KxMetaMgr* meta) {
    ZvGroup* tools = kxSundryToolGroup(meta);
    if (tools == nullptr) return;
    // Makes sure the class is registered, so that the loop compares against a real type even if no
    // such tool was ever made.
    Tool::initClass();
    // Runs backwards because a removal shifts the later children down. Going forwards with matches
    // at 1 and 2, removing 1 would move the other match to 1 and the loop would step past it.
    for (int i = tools->getNumChildren() - 1; i >= 0; --i)
        if (tools->getChild(i)->isOfType(Tool::getClassTypeId())) tools->removeChild(i);
}

}  // namespace

// The parts that differ only by class and arguments. clone has to be written for each class, since
// a copy made as the base class would lose the activation overrides. The type name is the class
// name, while name is the tool name the user of setTool passes.
#define KX_SUNDRY_COMMAND_COMMON(Class, name, mode, cursor, altCursor)                         \
    Class::Class()                                                                             \
        : KxSetToolCommand(QbString(name), mode, QbString("sundrytool"), cursor, altCursor) {} \
    Class::~Class() = default;                                                                 \
    const QbString& Class::doGetType() {                                                       \
        static const QbString type(#Class);                                                    \
        return type;                                                                           \
    }                                                                                          \
    bool Class::isOfType(const QbString& typeName) const {                                     \
        return typeName == doGetType() || KxSetToolCommand::isOfType(typeName);                \
    }                                                                                          \
    QbCmd* Class::clone() const { return new Class(*this); }

// A tool with a node in the tool group.
#define KX_SUNDRY_NODE_COMMAND(Class, name, Tool, cursor)                        \
    KX_SUNDRY_COMMAND_COMMON(Class, name, 0, cursor, 0)                          \
    bool Class::doActivateTool() { return kxSundryAddTool<Tool>(getMetaMgr()); } \
    void Class::doDeactivateTool() { kxSundryRemoveTools<Tool>(getMetaMgr()); }

// These commands share mode 0 and differ in name, node class and cursor. The deactivation removes
// by node type, so each command needs a node class of its own.
KX_SUNDRY_NODE_COMMAND(KxSetRectangleToolCommand, "Rectangle", KxRectangleTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetEllipseToolCommand, "Ellipse", KxEllipseTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetBoxToolCommand, "Box", KxBoxTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetConeToolCommand, "Cone", KxConeTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetSphereToolCommand, "Sphere", KxSphereTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetCylinderToolCommand, "Cylinder", KxCylinderTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetLightToolCommand, "Light", KxLightTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetTargetToolCommand, "Target", KxTargetTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetCircleToolCommand, "Circle", KxCircleTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetSpiralToolCommand, "Spiral", KxSpiralTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetHelixToolCommand, "Helix", KxHelixTool, kxCursorCreate)
KX_SUNDRY_NODE_COMMAND(KxSetPerspectiveToolCommand, "Perspective", KxPerspectiveTool,
                       kxCursorPerspective)

KX_SUNDRY_COMMAND_COMMON(KxSetPanToolCommand, "Pan", 5, kxCursorPan, 0)
bool KxSetPanToolCommand::doActivateTool() {
    // No node is added; activation only records the name as the primary tool, which leaves
    // deactivation nothing to remove.
    KxToolMgr::setPrimaryToolName(QbString("Pan"));
    return true;
}
void KxSetPanToolCommand::doDeactivateTool() {}

KX_SUNDRY_COMMAND_COMMON(KxSetLookToolCommand, "Look", 3, kxCursorLook, 0)
bool KxSetLookToolCommand::doActivateTool() {
    KxToolMgr::setPrimaryToolName(QbString("Look"));
    return true;
}
void KxSetLookToolCommand::doDeactivateTool() {}

// Zoom alone passes an alternate cursor, and unlike Pan and Look it does not set the primary tool
// name.
KX_SUNDRY_COMMAND_COMMON(KxSetZoomToolCommand, "Zoom", 2, kxCursorZoom, kxCursorZoomOut)
bool KxSetZoomToolCommand::doActivateTool() { return true; }
void KxSetZoomToolCommand::doDeactivateTool() {}

void RegisterSundryToolDll() {
    // The same module name is passed to the base constructor by each command and used by
    // kxSundryText, so the three must agree.
    KxResourceMgr::Register(QbString("sundrytool"));
    // The creation tools' initClass skips a class that is already registered, so their
    // constructors may call it again.
    KxRectangleTool::initClass();
    KxEllipseTool::initClass();
    KxBoxTool::initClass();
    KxConeTool::initClass();
    KxSphereTool::initClass();
    KxCylinderTool::initClass();
    KxLightTool::initClass();
    KxTargetTool::initClass();
    KxCircleTool::initClass();
    KxSpiralTool::initClass();
    KxHelixTool::initClass();
    KxPerspectiveTool::initClass();
    // The prototypes register themselves and live as long as the registry.
    new KxSetRectangleToolCommand;
    new KxSetEllipseToolCommand;
    new KxSetBoxToolCommand;
    new KxSetConeToolCommand;
    new KxSetSphereToolCommand;
    new KxSetCylinderToolCommand;
    new KxSetLightToolCommand;
    new KxSetTargetToolCommand;
    new KxSetCircleToolCommand;
    new KxSetSpiralToolCommand;
    new KxSetHelixToolCommand;
    new KxSetPerspectiveToolCommand;
    // These three have no node class and therefore no initClass call above.
    new KxSetPanToolCommand;
    new KxSetLookToolCommand;
    new KxSetZoomToolCommand;
}
