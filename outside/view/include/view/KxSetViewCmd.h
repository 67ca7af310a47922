#pragma once
// The undoable change of a 3D view: the camera (and, when `basis` is set,
// the view basis) before and after, restored on undo and redo through the
// view that recorded them.

#include <managers/KxCmd.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>

#include <memory>

// One recorded state of a view.
struct KxViewState {
    SbVec3f position{0, 0, 5};
    SbRotation orientation = SbRotation::identity();
    float focalDistance = 5.0f;
    float fieldOfView = 0.0f;
    SbVec3f viewpointPosition{0, 0, 0};
    float viewpointFieldOfView = 0.0f;
    SbVec3f up{0, 1, 0};
    SbVec3f origin{0, 0, 0};
    SbVec3f viewDirection{0, 0, -1};
    int basisId = 0;
    float basisFieldOfView = 0.0f;
};

// What a view gives the command: a way back to a recorded state. A command
// outliving its view finds that out through the view's life token and fails
// instead of touching it.
class KxViewCmdTarget {
public:
    virtual ~KxViewCmdTarget() = default;
    virtual void restoreViewState(const KxViewState& state, bool withBasis) = 0;
    std::weak_ptr<const int> lifeToken() const { return life_; }

private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

class KxSetViewCmd : public KxCmd {
public:
    // State 1 is the state before the change, 0 the one after.
    enum { AFTER = 0, BEFORE = 1 };

    KxSetViewCmd(const QbString& name, KxMetaMgr* meta, KxViewCmdTarget* target);
    KxSetViewCmd(const KxSetViewCmd& other);

    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // The first run only keeps what the view already shows; later runs (redo)
    // restore state 0, undo restores state 1.
    Result doExecute() override;
    Result doUnexecute() override;

    // `which` other than 0 or 1 is refused (nothing changes).
    void SetViewParameters(int which, const SbVec3f& position, const SbRotation& orientation,
                           float focalDistance, float fieldOfView);
    void setViewpointParameters(int which, const SbVec3f& position, float fieldOfView);
    void setUpVector(int which, const SbVec3f& up);
    void setOrigin(int which, const SbVec3f& origin);
    void setBasisID(int which, int basisId);
    void setViewDirection(int which, const SbVec3f& direction);
    void setBasisFOV(int which, float fieldOfView);

    SbRotation GetOrientation(int which) const;
    const KxViewState& getState(int which) const { return states[which == BEFORE ? 1 : 0]; }
    // True when the two states differ in the camera, or in the basis when
    // the basis is part of the change.
    bool ViewChanged() const;

    // The basis is part of the change.
    bool basis = false;

private:
    KxViewState* state(int which);
    Result restore(int which);

    KxViewState states[2];
    KxViewCmdTarget* target;
    std::weak_ptr<const int> targetLife;
    bool ran = false;
};
