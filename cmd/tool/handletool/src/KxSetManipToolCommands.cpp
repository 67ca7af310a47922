/*
 * Switches the distance, rotate and scale tools of a document on and off. Activation puts a new
 * tool node at the front of the document's tool group, prepares the motion manager's tri-skewer
 * for rotate and scale, and then reports the tool's name to the tool manager. The commands keep no
 * pointer to the node, so deactivation finds it again by its type in the same group. Distance and
 * scale tools are told to finish before they are taken out.
 */
#include "KxManipToolSupport.h"

#include <app/KxDoc.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTriSkewerServices.h>
#include <handletool/KxDistanceTool.h>
#include <handletool/KxRotateTool.h>
#include <handletool/KxScaleTool.h>
#include <handletool/KxSetManipToolCommands.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxToolMgr.h>
#include <scenecore/ZvGroup.h>
#include <toolcommand/KxToolEvents.h>

namespace {

constexpr uint32_t kxManipToolCursor = 0x67F;

// Null stands for a missing meta manager, a missing document and a document that is not a KxDoc
// alike, so callers need a single test.
ZvGroup* kxManipToolGroup(KxMetaMgr* meta) {
    auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
    return doc != nullptr ? doc->getToolGroup() : nullptr;
}

// A new tool first in the document's tool group; null without a document.
template <class Tool>
Tool* kxManipInsertTool(KxMetaMgr* meta) {
    ZvGroup* tools = kxManipToolGroup(meta);
    // Tested before the new, so a failed insert leaves no node behind without an owner.
    if (tools == nullptr) return nullptr;
    auto* tool = new Tool;
    tool->setMetaMgr(meta);
    tools->insertChild(tool, 0);
    return tool;
}

// Every tool of the type in the group, from the last to the first.
template <class Tool, class Visit>
void kxManipEachTool(KxMetaMgr* meta, Visit visit) {
    ZvGroup* tools = kxManipToolGroup(meta);
    if (tools == nullptr) return;
    // The class must be registered before its type id can be compared with the children's. This
    // runs on each pass, so initClass has to tolerate repeated calls.
    Tool::initClass();
    for (int i = tools->getNumChildren() - 1; i >= 0; --i)
        if (tools->getChild(i)->isOfType(Tool::getClassTypeId()))
            visit(static_cast<Tool*>(tools->getChild(i)));
}

template <class Tool>
void kxManipRemoveTools(KxMetaMgr* meta) {
    ZvGroup* tools = kxManipToolGroup(meta);
    if (tools == nullptr) return;
    Tool::initClass();
    // Runs backwards because removeChild moves later children down. With tools at 1 and 2,
    // removing 2 and then 1 takes both; going forwards, the second would slide into slot 1 after
    // the first removal and be skipped.
    for (int i = tools->getNumChildren() - 1; i >= 0; --i)
        if (tools->getChild(i)->isOfType(Tool::getClassTypeId())) tools->removeChild(i);
}

}  // namespace

// ---- Distance ----

KxSetDistanceToolCommand::KxSetDistanceToolCommand()
    : KxSetToolCommand(QbString("Distance"), 0, QbString("handletool"), kxManipToolCursor, 0) {}

const QbString& KxSetDistanceToolCommand::doGetType() {
    static const QbString type("KxSetDistanceToolCommand");
    return type;
}

bool KxSetDistanceToolCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxSetToolCommand::isOfType(name);
}

QbCmd* KxSetDistanceToolCommand::clone() const { return new KxSetDistanceToolCommand(*this); }

// Returns false without a document, before the tool manager is touched, so its flags and primary
// name stay as they were.
bool KxSetDistanceToolCommand::doActivateTool() {
    if (kxManipInsertTool<KxDistanceTool>(getMetaMgr()) == nullptr) return false;
    KxToolMgr::setUseSecondaryTools(1);
    KxToolMgr::setPrimaryToolName(QbString("Distance"));
    return true;
}

void KxSetDistanceToolCommand::doDeactivateTool() {
    // A move running when the tool goes (Ctrl picks the selection tool)
    // is ended, not left open.
    kxManipEachTool<KxDistanceTool>(getMetaMgr(),
                                    [](KxDistanceTool* tool) { tool->finishMoves(); });
    // Has to follow finishMoves: that pass reaches the tools through the group and would find none
    // once they are removed.
    kxManipRemoveTools<KxDistanceTool>(getMetaMgr());
    KxToolMgr::setUseSecondaryTools(0);
}

// ---- Rotate ----

KxSetRotateToolCommand::KxSetRotateToolCommand()
    : KxSetToolCommand(QbString("Rotate"), 0, QbString("handletool"), kxManipToolCursor, 0) {}

const QbString& KxSetRotateToolCommand::doGetType() {
    static const QbString type("KxSetRotateToolCommand");
    return type;
}

bool KxSetRotateToolCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxSetToolCommand::isOfType(name);
}

QbCmd* KxSetRotateToolCommand::clone() const { return new KxSetRotateToolCommand(*this); }

bool KxSetRotateToolCommand::doActivateTool() {
    // Alt is read once, on activation, and decides below whether the tri-skewer's centre can be
    // moved.
    const bool alt = KxToolEvents::altHeld();
    KxRotateTool* tool = kxManipInsertTool<KxRotateTool>(getMetaMgr());
    if (tool == nullptr) return false;
    KxMotionMgr* motion = KxManipTool::motionMgr(getMetaMgr());
    if (motion != nullptr) {
        if (KxTriSkewerServices* skewer = motion->getTriSkewer()) {
            skewer->setEnableAxisPicking(true);
            skewer->setSingleAxisMode(true);
            skewer->setSymetricAxisMode(true);
            // Clearing first drops axes left active by an earlier user of the shared tri-skewer,
            // so that 1 and 2 are the ones switched on here.
            skewer->clearActiveAxes();
            skewer->setActiveAxis(1, true);
            skewer->setActiveAxis(2, true);
            skewer->setAxisGeometryType(1);
            skewer->enableLimitMarkers(false);
            skewer->setMoveCenterEnabled(alt);
        }
        tool->setTriSkewerDragger(motion->getTriSkewerDragger());
        motion->enableTriSkewer(true);
        // Fetched again after enableTriSkewer, so setup goes to the tri-skewer that the manager
        // returns once it is enabled. Without a selection fit for manipulation it is enabled but
        // not set up on an asset.
        if (KxTriSkewerServices* skewer = motion->getTriSkewer())
            if (tool->selectionOkForManip()) skewer->setup(tool->getSelectedAsset());
    }
    KxToolMgr::setResetCenterEnabled(1);
    KxToolMgr::setUseSecondaryTools(1);
    KxToolMgr::setPrimaryToolName(QbString("Rotate"));
    return true;
}

void KxSetRotateToolCommand::doDeactivateTool() {
    // Released without a condition because activation requests it whenever there is a motion
    // manager; the scale tool, by contrast, tracks whether it made a request.
    if (KxMotionMgr* motion = KxManipTool::motionMgr(getMetaMgr())) motion->enableTriSkewer(false);
    kxManipRemoveTools<KxRotateTool>(getMetaMgr());
    KxToolMgr::setResetCenterEnabled(0);
    KxToolMgr::setUseSecondaryTools(0);
}

// ---- Scale ----

KxSetScaleToolCommand::KxSetScaleToolCommand()
    : KxSetToolCommand(QbString("Scale"), 0, QbString("handletool"), kxManipToolCursor, 0) {}

const QbString& KxSetScaleToolCommand::doGetType() {
    static const QbString type("KxSetScaleToolCommand");
    return type;
}

bool KxSetScaleToolCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxSetToolCommand::isOfType(name);
}

QbCmd* KxSetScaleToolCommand::clone() const { return new KxSetScaleToolCommand(*this); }

bool KxSetScaleToolCommand::doActivateTool() {
    KxScaleTool* tool = kxManipInsertTool<KxScaleTool>(getMetaMgr());
    if (tool == nullptr) return false;
    KxMotionMgr* motion = KxManipTool::motionMgr(getMetaMgr());
    // May be null even with a motion manager, hence the separate tests below: the dragger is still
    // handed to the tool when there is no tri-skewer.
    KxTriSkewerServices* skewer = motion != nullptr ? motion->getTriSkewer() : nullptr;
    if (skewer != nullptr) {
        skewer->clearActiveAxes();
        skewer->setEnableAxisPicking(false);
        skewer->enableLimitMarkers(false);
        skewer->setMoveCenterEnabled(true);
    }
    if (motion != nullptr) {
        tool->setTriSkewerDragger(motion->getTriSkewerDragger());
        // Shown only while Alt is held, and asked for only then: releasing a
        // request never made would hide an effect's tri-skewer.
        if (KxToolEvents::altHeld()) {
            motion->enableTriSkewer(true);
            // Records that this tool made the request, so that finishing it releases this one and
            // no other.
            tool->setHoldsTriSkewer(true);
        }
    }
    if (tool->selectionOkForManip()) {
        KxAsset* asset = tool->getSelectedAsset();
        // Done whether or not Alt is held, so the tri-skewer is already set up on the selected
        // asset if it is shown later.
        if (skewer != nullptr) skewer->setup(asset);
        tool->setPlanar(asset->hasPlanarFeedback() ? 1 : 0);
    }
    KxToolMgr::setResetCenterEnabled(1);
    KxToolMgr::setUseSecondaryTools(1);
    KxToolMgr::setPrimaryToolName(QbString("Scale"));
    return true;
}

void KxSetScaleToolCommand::doDeactivateTool() {
    // Each tool ends its scale and gives back only the tri-skewer request
    // it made itself.
    kxManipEachTool<KxScaleTool>(getMetaMgr(), [](KxScaleTool* tool) { tool->finishScales(); });
    // The tools must still be in the group while finishScales runs, so removal comes second.
    kxManipRemoveTools<KxScaleTool>(getMetaMgr());
    KxToolMgr::setResetCenterEnabled(0);
    KxToolMgr::setUseSecondaryTools(0);
}
