#pragma once
// Base of the tools that edit path assets in the 3D view: finding the place
// on a path under the mouse, the Shift line constraint, the click and drag
// thresholds, and running an edit as one undo step of chained commands.

#include <basics/QbCmd.h>
#include <scenecore/SbMatrix.h>
#include <toolcommand/KxAssetTool.h>

class KxCmd;
class KxPathAsset;
class KxPathPoint;

class KxPathEditTool : public KxAssetTool {
    SO_NODE_HEADER(KxPathEditTool);

public:
    static void initClass();
    KxPathEditTool();

    void handleEvent(SoHandleEventAction* action) override;

    // The resource module of the path tools' messages and undo names.
    static const char* const kModule;

protected:
    ~KxPathEditTool() override;

    // What a press found on a path.
    struct PathPick {
        KxPathAsset* path = nullptr;
        SbVec3f objectPoint{0, 0, 0};
        SbMatrix objectToWorld = SbMatrix::identity();
        int first = -1;
        int second = -1;
        bool onPoint() const { return first == second; }
    };
    enum class PickResult { Found, NoPath, NoPlace, Refused };
    // The place on a path (exactly of the path asset type) under the press.
    // NoPlace: a path was hit (`pick.path`, `pick.objectPoint` are set) but
    // no point or segment within the tolerances. Refused: the path could not
    // be made the selected one; the press should end quietly.
    PickResult pickPath(SoHandleEventAction* action, float anchorTolerance, PathPick& pick);
    // For a press on a segment: the end nearer to the object point when it
    // lies within 7 pixels of the press on the screen, else -1.
    int nearerEnd(SoHandleEventAction* action, const PathPick& pick);

    // The cursor's plane point held on the horizontal, vertical or one of the
    // diagonals of the draw plane through a path point (-1 the first, -2 the
    // last point).
    SbVec3f getClosestLinePoint(long pointIndex, const SoEvent* event, SoState* state,
                                SoHandleEventAction* action);

    static bool isClick(const SbVec2s& press, const SbVec2s& now);
    static bool isDrag(const SbVec2s& press, const SbVec2s& now);

    // Runs a command of an edit: with an undo name it heads a new undo step,
    // without one it is chained to the step before.
    QbCmd::Result run(KxCmd* cmd, unsigned int undoName = 0);
    static bool succeeded(QbCmd::Result result) {
        return result != QbCmd::Failed && result != QbCmd::Cancelled;
    }
    template <class Cmd>
    Cmd* pathCmd(KxMetaMgr* meta, const KxElementId* pathId) {
        auto* cmd = new Cmd(QbString(), meta);
        cmd->setPathId(pathId);
        return cmd;
    }
    void postMessage(unsigned int stringId) const;

    KxPathAsset* findPath() const;
    SbVec3f toObject(const SbVec3f& world) const;
    SbVec3f toWorld(const SbVec3f& object) const;
    // Position and handles only, without selection or shown handles.
    static KxPathPoint copyPoint(const KxPathPoint& point);
};

// "FuncRegisterKxPathEditToolDll" (priority 10): the resource module.
void RegisterKxPathEditToolDll();
