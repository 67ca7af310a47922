#pragma once
// The editing of a motion effect with the document's tri-skewer: while the
// effect is selected (and, for most effects, the "Selection" tool is
// current) the dragger sits on the effect's asset with its pivot on the
// effect's "center" and, where the effect has one, its active axis on the
// effect's axis property. A finished drag, or the dragger reporting new
// values, reads the axis and the pivot back through field-setting commands
// run as one chain: one undo step, and the document is dirty.
//
// An effect owns one KxTriSkewerEditing, forwards its selection, dragger and
// asset calls to it, calls release from its destroyMe, and implements
// KxTriSkewerClient.

#include <basics/QbString.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>

class KxAsset;
class KxEffect;
class KxMotionMgr;
class KxTriSkewerServices;
class SoDragger;

class KxTriSkewerClient {
public:
    // Reads the dragger's values into the effect (usually grabValues).
    virtual void grabTriSkewerValues() = 0;
    // Settings of the effect's own beyond the configuration (arms chosen by
    // other properties, limits), after the configured ones.
    virtual void configureTriSkewer(KxTriSkewerServices&) {}

protected:
    ~KxTriSkewerClient() = default;
};

// The effect overrides that hand tri-skewer editing to the effect's
// KxTriSkewerEditing member; destroyMe gives the dragger back while the
// effect still has its document.
#define KX_TRI_SKEWER_EDITING_OVERRIDES(member, Base)                             \
    void setupDraggers() override { member.setupDraggers(); }                     \
    void setupDraggersPostAttach() override { member.setupDraggersPostAttach(); } \
    void unSetupDraggers() override { member.unSetupDraggers(); }                 \
    void onSelectEffect() override { member.onSelectEffect(); }                   \
    void onDeselectEffect() override { member.onDeselectEffect(); }               \
    void destroyMe() override {                                                   \
        member.release();                                                         \
        Base::destroyMe();                                                        \
    }

class KxTriSkewerEditing {
public:
    // How the axis property maps to the dragger's arms (pick parts 1 +X,
    // 2 -X, 3 +Y, 4 -Y, 5 +Z, 6 -Z).
    enum class AxisKind {
        None,           // no axis property (turn)
        OneOfSix,       // SFInt32 0..5 is arm value + 1 (drive)
        AxisPair,       // SFInt32 0 X, 1 Y, 2 Z: both arms of the axis (spin)
        ForwardVector,  // SFVec3f unit vector of one arm (face effects)
        TurnOfArm,      // SFRotation turning +X onto one arm (trail drive)
    };

    struct Config {
        AxisKind axisKind = AxisKind::None;
        const char* axisProperty = nullptr;
        // Editing starts only while "Selection" is the current tool.
        bool needsSelectionTool = true;
        // A finish callback besides the sync-data one.
        bool finishCallback = true;
        bool axisPicking = true;
        bool singleAxisMode = true;
        bool symmetricAxisMode = false;
        int axisGeometryType = 0;
        bool moveCenter = true;
        bool limitMarkers = false;
        // The module whose strings name the read-back in the undo menu (0:
        // the commands' own names).
        const char* module = nullptr;
        unsigned int undoNameId = 0;
    };

    KxTriSkewerEditing(KxEffect& effect, KxTriSkewerClient& client, const Config& config);
    // Takes its callbacks off the dragger.
    ~KxTriSkewerEditing();
    KxTriSkewerEditing(const KxTriSkewerEditing&) = delete;
    KxTriSkewerEditing& operator=(const KxTriSkewerEditing&) = delete;

    // For the effect's destroyMe, while it still has its document: ends the
    // editing (the asset gets its centre back, the dragger's use count is
    // given back) and takes the callbacks off.
    void release();

    void onSelectEffect();
    void onDeselectEffect();
    void setupDraggers();
    void setupDraggersPostAttach();
    void unSetupDraggers();
    // An asset was attached: its centre is saved and written to "center"
    // (a plain write: attaching is already part of a command).
    void initFromAsset(KxAsset* asset);
    // Before the effect's asset changes: gives the old asset back its centre
    // while editing.
    void beforeSetAsset();
    // Only "Selection", "Translate" and the like stay; when the current tool
    // is switched off, "Selection" becomes current.
    void disableTools();

    // The dragger's arms and modes as the configuration and the effect's
    // axis property ask.
    void applyAxisSettings(KxTriSkewerServices& skewer);

    // The dragger's axis and offset centre into the effect's properties, as
    // one chain of field commands (only the values that changed). Nothing
    // while the dragger is off or missing.
    void grabValues();

    bool isEditing() const { return editing; }
    bool callbacksInstalled() const { return callbacksAdded; }
    const SbVec3f& getSavedCenter() const { return savedCenter; }
    void setSavedCenter(const SbVec3f& center) { savedCenter = center; }

    KxMotionMgr* getMotionMgr() const;
    // The document's tri-skewer; null when there is none.
    KxTriSkewerServices* getTriSkewer() const;
    SoDragger* getTriSkewerDragger() const;
    bool triSkewerEnabled() const;

    // The user data of both callbacks is the KxTriSkewerEditing.
    static void onFinishCB(void* editing, SoDragger* dragger);
    static void onSyncDataCB(void* editing, KxTriSkewerServices* dragger);

    // Axis rules. Arms are 1..6; 0 is "none".
    static int armOfDriveAxis(int value);
    // The highest active arm's value (arm - 1); `previous` when none is.
    static int driveAxisOfArms(const KxTriSkewerServices& skewer, int previous);
    // Both arms of an axis pair value 0..2; {0, 0} for another value.
    static void armsOfAxisPair(int value, int& first, int& second);
    // 0 when +X is active, else 1 when +Y is, else 2.
    static int axisPairOfArms(const KxTriSkewerServices& skewer);
    // The first component beyond +-0.5 (x, then y, then z) names the arm;
    // when none is, the largest component's.
    static int armOfForwardVector(const SbVec3f& forward);
    // The unit vector of the first active arm; `previous` when none is.
    static SbVec3f forwardVectorOfArms(const KxTriSkewerServices& skewer, const SbVec3f& previous);

    // The arm a turn names: angle 0 +X, a half turn -X, a quarter turn
    // about Y a Z arm, about Z a Y arm; 0 for any other turn.
    static int armOfTurn(const SbRotation& turn);
    // The turn of the first active arm; `previous` when none is.
    static SbRotation turnOfArms(const KxTriSkewerServices& skewer, const SbRotation& previous);

private:
    void recenterAsset(KxAsset* asset, const SbVec3f& center) const;
    // The asset's transform centre, set to its default first when unset.
    static SbVec3f centerOf(KxAsset* asset);

    KxEffect& effect;
    KxTriSkewerClient& client;
    Config config;
    bool callbacksAdded = false;
    bool editing = false;
    SbVec3f savedCenter{0, 0, 0};
    // The dragger the callbacks were installed on.
    SoDragger* callbackDragger = nullptr;
};
