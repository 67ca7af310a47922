/*
 * Turns tool commands and held modifier keys into calls on one process-wide tool switch. A command
 * goes through the row table to kxToolRun, which may add a double-command effect and then selects
 * the tool by name. Key presses take another path: KxDoc records the held keys and switches to the
 * temporary tool they call for, while the user's own tool is kept as the primary one. On release
 * the primary tool comes back, and an unfinished drawing resumes if the selection did not change
 * meanwhile. Until the switch is installed, no tool can be selected.
 */
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxToolCommands.h>
#include <basics/QbCmdRegistryHandle.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxToolMgr.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>
#include <scenecore/SbRotation.h>
#include <scenecore/ZvGroup.h>

#include <set>
#include <string>

using plat::ui::CommandState;

namespace {

constexpr int kxToolPanId = 16115, kxToolZoomId = 16169, kxToolLookId = 16112,
              kxToolSelectionId = 16141, kxToolZoom100Id = 16178;

KxToolCommands::Switch& kxToolSwitch() {
    static KxToolCommands::Switch toolSwitch;
    return toolSwitch;
}

KxToolCommands::Resumer& kxToolResumer() {
    static KxToolCommands::Resumer resumer;
    return resumer;
}

// Process-wide: the keyboard and the double-command clock are shared by every
// document.
std::set<int>& kxToolHeldKeys() {
    static std::set<int> held;
    return held;
}
plat::ui::Ms kxToolLastPanTime = 0;
plat::ui::Ms kxToolLastZoomTime = 0;

// Whether this command follows the last one of its kind within the
// double-click time; equal times never count.
bool kxToolIsDoubleCommand(plat::ui::Ms& last) {
    plat::ui::Backend& backend = plat::ui::Backend::current();
    const plat::ui::Ms now = backend.input().messageTime();
    const plat::ui::Ms d = now - last;
    // The time moves on with each call, so three quick commands give two doubles. With a
    // double-click time of 500, a call at 1300 after one at 1000 counts, and one at 1900 does not.
    last = now;
    return d != 0 && d < backend.screen().doubleClickTime();
}

// Turns the camera to look straight along the view basis.
void kxToolSquareCamera(KxTarnelViewer& viewer) {
    viewer.recordViewStart(1);
    SbVec3f up, direction, origin;
    float fieldOfView = 0;
    int id = 0;
    viewer.getViewBasis(up, direction, origin, fieldOfView, id);
    SbVec3f back = -direction;
    back.normalize();
    // A camera looks down its negative z axis, so +z is turned onto the reversed direction; a view
    // direction of (0, 0, -1) gives no rotation. The up vector plays no part in the result.
    viewer.setCameraOrientation(SbRotation(SbVec3f(0, 0, 1), back));
    viewer.recordViewStart(0);
    viewer.endViewChange(false);
}

void kxToolRun(KxDoc& doc, const KxToolCommands::Tool& tool) {
    KxTarnelViewer* viewer = doc.getViewer();
    if (tool.id == kxToolPanId) {
        // The double test comes first in the condition, so the time is recorded even when the
        // document has no viewer.
        if (kxToolIsDoubleCommand(kxToolLastPanTime) && viewer != nullptr)
            kxToolSquareCamera(*viewer);
    } else if (tool.id == kxToolZoomId) {
        if (kxToolIsDoubleCommand(kxToolLastZoomTime)) doc.commands().run(kxToolZoom100Id);
    }
    KxToolCommands::setTool(QbString(tool.name));
    if (tool.id == kxToolLookId && viewer != nullptr) viewer->setFocus();
}

void kxToolUpdate(const KxToolCommands::Tool& tool, CommandState& state) {
    const QbString name(tool.name);
    state.enable(!tool.managerEnables || KxToolMgr::toolIsEnabled(name) != 0);
    state.check(KxToolMgr::getCurrentToolName() == name ? 1 : 0);
}

// The tool for the keys held now, given the primary tool; `command` is the
// id to run for it, 0 to switch by name.
QbString kxToolTemporary(const QbString& primary, int& command) {
    const bool control = KxToolCommands::keyHeld(KxToolCommands::kControl);
    const bool space = KxToolCommands::keyHeld(KxToolCommands::kSpace);
    const bool alt = KxToolCommands::keyHeld(KxToolCommands::kAlt);
    command = 0;
    // Space outranks Control and Control outranks Alt, so the order of the tests matters: Space
    // with both others held gives Zoom, and Control with Alt gives Selection. Alt alone swaps Pan
    // and Look; over another primary tool it changes nothing.
    if (space) {
        if (control) return command = kxToolZoomId, QbString("Zoom");
        if (alt) return command = kxToolLookId, QbString("Look");
        return command = kxToolPanId, QbString("Pan");
    }
    if (control) return command = kxToolSelectionId, QbString("Selection");
    if (alt) {
        if (primary == QbString("Pan")) return command = kxToolLookId, QbString("Look");
        if (primary == QbString("Look")) return command = kxToolPanId, QbString("Pan");
    }
    return primary;
}

void kxToolSendKey(KxDoc& doc, int key, bool down) {
    if (KxTarnelViewer* viewer = doc.getViewer())
        down ? viewer->sendKeyDown(key) : viewer->sendKeyUp(key);
}

bool kxToolLeftButtonHeld(KxDoc& doc) {
    const KxTarnelViewer* viewer = doc.getViewer();
    return viewer != nullptr && viewer->isButtonDown();
}

}  // namespace

namespace KxToolCommands {

const std::vector<Tool>& tools() {
    static const std::vector<Tool> table{
        {15001, "AddAnchor", false},     {15018, "Circle", false},    {15019, "Cone", false},
        {15020, "ConvertAnchor", false}, {15025, "Box", false},       {15026, "Cylinder", false},
        {15027, "DeleteAnchor", false},  {15036, "Distance", true},   {15064, "Ellipse", false},
        {15080, "Helix", false},         {16102, "Light", false},     {16112, "Look", false},
        {16115, "Pan", false},           {16120, "Pen", false},       {16121, "Perspective", false},
        {16135, "Rectangle", false},     {16138, "Rotate", true},     {16139, "Scale", true},
        {16140, "Scissors", false},      {16141, "Selection", false}, {16143, "Sphere", false},
        {16144, "Spiral", false},        {16145, "Target", false},    {16155, "Type", false},
        {16169, "Zoom", false},
    };
    return table;
}

const Tool* findTool(int id) {
    for (const Tool& tool : tools())
        if (tool.id == id) return &tool;
    return nullptr;
}

void setToolSwitch(Switch toolSwitch) { kxToolSwitch() = std::move(toolSwitch); }

bool toolAvailable(const QbString& name) {
    if (!kxToolSwitch()) return false;
    QbCmdRegistryHandle registry;
    // The name is part of the registry key: "Pan" is looked up as "SetPanToolCommand".
    return registry.isMember(QbString("Set") + name + QbString("ToolCommand"));
}

bool setTool(const QbString& name) {
    if (!toolAvailable(name)) return false;
    kxToolSwitch()(name);
    return true;
}

void setResumer(Resumer resumer) { kxToolResumer() = std::move(resumer); }

void addResumer(Resumer resumer) {
    if (!resumer) return;
    // The older chain is moved into the new one and asked only when the newer resumer returns
    // false, so the last one added has the first say.
    Resumer next = std::move(kxToolResumer());
    kxToolResumer() = [first = std::move(resumer), next = std::move(next)](ZvNode* tool, bool pen) {
        return first(tool, pen) || (next && next(tool, pen));
    };
}

bool resume(ZvNode* tool, bool pen) {
    return tool != nullptr && kxToolResumer() && kxToolResumer()(tool, pen);
}

bool keyHeld(int key) { return kxToolHeldKeys().count(key) != 0; }

void resetState() {
    kxToolHeldKeys().clear();
    kxToolLastPanTime = 0;
    kxToolLastZoomTime = 0;
}

}  // namespace KxToolCommands

KxDocCommandRows kxToolCommandRows() {
    KxDocCommandRows rows;
    for (const KxToolCommands::Tool& tool : KxToolCommands::tools()) {
        KxDocCommandRow row = KxDocCommandTable::command(
            tool.id, [tool](KxDoc& doc, int) { kxToolRun(doc, tool); }, "tools",
            [tool](KxDoc&, CommandState& state) { kxToolUpdate(tool, state); });
        row.available = [tool](KxDoc&) {
            return KxToolCommands::toolAvailable(QbString(tool.name));
        };
        rows.push_back(std::move(row));
    }
    return rows;
}

void KxDoc::reselectCurrentTool() { KxToolCommands::setTool(KxToolMgr::getCurrentToolName()); }

void KxDoc::selectionChangedCB(QbCallbackObj*, void* self, void*) {
    static_cast<KxDoc*>(self)->selectionChanged = true;
}

// May be called repeatedly: the callback is added once and removed with the same arguments. The
// changed flag is cleared on each call, so passing true while already watching starts a fresh
// watch.
void KxDoc::watchSelection(bool on) {
    QbMgr* selection = metaMgr->getSelectionMgr();
    if (on && !watchingSelection && selection != nullptr) {
        selection->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
        watchingSelection = true;
    } else if (!on && watchingSelection) {
        if (selection != nullptr)
            selection->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB,
                                      this);
        watchingSelection = false;
    }
    selectionChanged = false;
}

void KxDoc::keyDown(int key) {
    using namespace KxToolCommands;
    // A space typed into a text asset is text.
    if (key == kSpace && typingMode) return;
    // The key must be recorded before the tool is chosen, because kxToolTemporary reads the held
    // set, not the key passed along.
    if (key == kShift || key == kControl || key == kAlt || key == kSpace)
        kxToolHeldKeys().insert(key);
    chooseTemporaryTool(key);
}

void KxDoc::chooseTemporaryTool(int key) {
    using namespace KxToolCommands;
    watchSelection(true);
    if (key == kShift) {
        kxToolSendKey(*this, kShift, true);
        return;
    }
    // The tool for Alt is chosen first, so the viewer receives the key-down after the switch;
    // keyUp takes the opposite order.
    if (key == kAlt) {
        chooseTemporaryTool(0);
        kxToolSendKey(*this, kAlt, true);
        return;
    }
    if (key != kSpace && key != kControl && key != 0) return;
    // Read before switching, because the switch overwrites the primary tool; it is written back at
    // the end.
    const QbString primary = KxToolMgr::getPrimaryToolName();
    if (kxToolLeftButtonHeld(*this)) return;
    int command = 0;
    const QbString tool = kxToolTemporary(primary, command);
    // A repeated key-down finds the tool already current and runs nothing. Without this test, two
    // Pan commands in quick succession would count as a double command and square the camera.
    if (!(tool == KxToolMgr::getCurrentToolName())) {
        if (command != 0)
            commands().run(command);
        else
            setTool(tool);
    }
    if ((tool == QbString("Zoom") || command == kxToolZoomId) && keyHeld(kAlt))
        kxToolSendKey(*this, kAlt, true);
    // The switch made the temporary tool primary; the user's tool is.
    KxToolMgr::setUseSecondaryTools(1);
    KxToolMgr::setPrimaryToolName(primary);
}

void KxDoc::keyUp(int key) {
    using namespace KxToolCommands;
    // Erased even while typing, so a space pressed before typing began does not stay held.
    kxToolHeldKeys().erase(key);
    if (key == kSpace && typingMode) return;
    if (key == kShift) {
        kxToolSendKey(*this, kShift, false);
        return;
    }
    if (key == kAlt) {
        kxToolSendKey(*this, kAlt, false);
        chooseTemporaryTool(0);
        return;
    }
    if (key != kSpace && key != kControl && key != 0) return;
    if (kxToolLeftButtonHeld(*this)) return;
    const QbString primary = KxToolMgr::getPrimaryToolName();
    int command = 0;
    const QbString tool = kxToolTemporary(primary, command);
    // Choosing the tools of keys still held starts watching afresh; a
    // selection made with the temporary tool still ends the drawing.
    const bool changedWhileHeld = selectionChanged;
    // Say Selection is primary and Space and Control are held, which gives Zoom. Releasing Control
    // leaves Space, which calls for Pan: Selection is set first, then chooseTemporaryTool runs
    // Pan. Releasing Space as well sets Selection, and the second choice finds nothing to switch.
    if (!(tool == KxToolMgr::getCurrentToolName())) {
        const bool alt = keyHeld(kAlt);
        setTool(primary);
        // Keys still held choose their temporary tool again.
        chooseTemporaryTool(key);
        if (alt) chooseTemporaryTool(kAlt);
        // Back on the primary tool, the viewer is told whether Alt is still down.
        if (KxToolMgr::getCurrentToolName() == KxToolMgr::getPrimaryToolName())
            kxToolSendKey(*this, kAlt, alt);
    }
    // A path or text the user was drawing goes on when the temporary tool
    // left the selection as it was.
    if (!changedWhileHeld && !selectionChanged && toolGroup != nullptr &&
        toolGroup->getNumChildren() > 0) {
        ZvNode* first = toolGroup->getChild(0);
        // The pen is tried first, and only when it is the primary tool; text is resumed only in
        // typing mode and when the pen did not take the node.
        if (!(primary == QbString("Pen") && resume(first, true)) && typingMode)
            resume(first, false);
    }
    // While a temporary tool is still active the watch goes on, so a later release can see
    // selection changes.
    if (KxToolMgr::getCurrentToolName() == KxToolMgr::getPrimaryToolName()) watchSelection(false);
}
