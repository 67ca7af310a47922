/*
 * Runs the tools that move objects in a scene: a master dragger, the switchable tools, a pool of
 * secondary draggers and the gesture listeners. A gesture passes through the snap manager and then
 * goes to the listeners. Settings live in a plug-in state: a changed field reaches a setter
 * through applyState(), and the setter writes its result back through writeStateField(), which
 * mutes the callback so that the two do not chase each other. Tool flags outlast a scene, so a
 * scene change moves the enabled tools across. The references are given back in release(), not in
 * the destructor.
 */
#include <scenecore/JwBlueBoxDragger.h>
#include <scenecore/JwCommand.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwIconicObject.h>
#include <scenecore/JwImmigrantDragger.h>
#include <scenecore/JwInfinite3DGrid.h>
#include <scenecore/JwJackDragger.h>
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwPluginState.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwRotateAndTranslateGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScale2DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapMovableGrid.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapTarget.h>
#include <scenecore/JwSnapWorldGrid.h>
#include <scenecore/JwStateManager.h>
#include <scenecore/JwTovraDotSelWatcher.h>
#include <scenecore/JwTovraHookDragger.h>
#include <scenecore/JwTovraplaneDragger.h>
#include <scenecore/JwTransformableObject.h>
#include <scenecore/JwTransformerDragger.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbLine.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>

namespace {

// Function and data must both match. Only the first match goes, so a pair that was added twice has
// to be removed twice; a pair that is not in the list is ignored.
template <typename List, typename CB>
void removeMotionListener(List& list, CB* function, void* data) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) {
        return entry.function == function && entry.data == data;
    });
    if (it != list.end()) list.erase(it);
}

// The plug-in fields, in the order they are added.
enum MotionStateField {
    // The values index kMotionFields, so both lists must keep the same order. A full applyState()
    // pass also runs in this order, which decides which guide wins when several are stored as
    // snapping.
    F_TOVRA_BOX,
    F_TOVRA_WHEEL,
    F_TOVRA_PLANE,
    F_TOVRA_HOOK,
    F_SNAP_TARGET,
    F_SNAP_TARGET_SNAPPING,
    F_MOVABLE_GRID,
    F_MOVABLE_GRID_SNAPPING,
    F_WORLD_GRID,
    F_WORLD_GRID_SNAPPING,
    F_PASTE_INTERACTIVE,
    F_IMPORT_INTERACTIVE,
    F_GRID_SPACING,
    F_GRID_ANGLE_SPACING,
    F_GRID_WHICH_GRID,
    F_GRID_MIN_EXTENTS,
    F_GRID_MAX_EXTENTS,
    F_COUNT
};

// A null gridField marks a plain boolean switch. createPluginState() gives the other rows a value
// type, and applyState() sends them to applyGridField().
struct MotionFieldInfo {
    const char* name;
    const char* gridField;  // the world grid's field it is copied to
};

// One row for each MotionStateField, in the same order. The two names of a row can differ:
// "gridAngleSpacing" is copied to the grid's "angleSpacing".
const MotionFieldInfo kMotionFields[F_COUNT] = {
    {"isTovraBoxEnabled", nullptr},
    {"isTovraWheelEnabled", nullptr},
    {"isTovraPlaneEnabled", nullptr},
    {"isTovraHookEnabled", nullptr},
    {"isSnapTargetEnabled", nullptr},
    {"isSnapTargetSnapping", nullptr},
    {"isSnapMovableGridEnabled", nullptr},
    {"isSnapMovableGridSnapping", nullptr},
    {"isSnapWorldGridEnabled", nullptr},
    {"isSnapWorldGridSnapping", nullptr},
    {"isPasteInteractive", nullptr},
    {"isImportInteractive", nullptr},
    {"gridSpacing", "gridSpacing"},
    {"gridAngleSpacing", "angleSpacing"},
    {"gridWhichGrid", "whichGridInPerspective"},
    {"gridMinExtents", "gridMinExtents"},
    {"gridMaxExtents", "gridMaxExtents"},
};

// The seven switchable tools.
enum MotionTool {
    // These values are the "which" argument of the tool methods. toolSwitch() and setToolEnabled()
    // treat the world grid as their default case, so a new tool needs its own case in both or it
    // would act on the world grid.
    T_TOVRAPLANE,
    T_IMMIGRANT,
    T_TOVRA_WHEEL,
    T_TOVRA_HOOK,
    T_SNAP_TARGET,
    T_MOVABLE_GRID,
    T_WORLD_GRID,
    T_COUNT
};

// Shift and Control keys (0xFFE1 to 0xFFE4) end a drag only to restart it.
bool isModifierKeyEvent(const SoEvent* event) {
    // The cast yields null for a missing event as well as for one that is no keyboard event, and
    // both count as not a modifier.
    const auto* key = dynamic_cast<const SoKeyboardEvent*>(event);
    if (key == nullptr) return false;
    const int code = static_cast<int>(key->getKey());
    return code >= 0xFFE1 && code <= 0xFFE4;
}

// After a command that moved something, the draggers and icons follow.
void motionCommandFinishCB(void* data, JwCommand*, JwCommand::UndoStatus) {
    auto* self = static_cast<JwMotionManager*>(data);
    // A zero count means that nothing which could move a dragger was noticed since the count was
    // last reset, so the update is skipped. The undo status plays no part in this.
    if (self->getChangeCount() != 0) self->updateContextDependentStuff(1, 1, 1);
}

}  // namespace

// A snapshot of one tool. The flag points at the manager's own member, but the dragger is a copy
// of the pointer: a ToolSwitch taken before the tool was made keeps its null and must be fetched
// again.
struct JwMotionManager::ToolSwitch {
    SoDragger* dragger;
    int* flag;
    ToolGroup group;
    const char* field;  // null when not persistent
};

JwMotionManager::JwMotionManager() { initGestureClasses(); }

// Draggers are not given back here, so release() has to run first.
JwMotionManager::~JwMotionManager() {
    // The manager set may have deleted the command manager already; the
    // database outlives every manager.
    ZvDB::removeChangeCallback(&dbChangeCB, this);
    delete tovraDotSelWatcher;
}

void JwMotionManager::initGestureClasses() {
    // The constructor calls this for each manager, but the classes may be set up only once. The
    // base class JwMotionGesture goes first.
    if (gestureClassesDone) return;
    gestureClassesDone = true;
    JwMotionGesture::initClass();
    JwRotate1DGesture::initClass();
    JwRotate3DGesture::initClass();
    JwRotateAndTranslateGesture::initClass();
    JwScaleGesture::initClass();
    JwScale1DGesture::initClass();
    JwScale2DGesture::initClass();
    JwScaleUniformGesture::initClass();
    JwTranslateInLineGesture::initClass();
    JwTranslateInPlaneGesture::initClass();
}

// ---- listeners ----

void JwMotionManager::addGestureStartCallback(GestureCB* callback, void* data) {
    // Duplicates are not filtered: a pair added twice is called twice for each gesture start. The
    // other add methods work the same way.
    startCallbacks.push_back({callback, data});
}
void JwMotionManager::removeGestureStartCallback(GestureCB* callback, void* data) {
    removeMotionListener(startCallbacks, callback, data);
}
void JwMotionManager::addGestureMiddleCallback(GestureCB* callback, void* data) {
    middleCallbacks.push_back({callback, data});
}
void JwMotionManager::removeGestureMiddleCallback(GestureCB* callback, void* data) {
    removeMotionListener(middleCallbacks, callback, data);
}
void JwMotionManager::addGestureEndCallback(GestureCB* callback, void* data) {
    endCallbacks.push_back({callback, data});
}
void JwMotionManager::removeGestureEndCallback(GestureCB* callback, void* data) {
    removeMotionListener(endCallbacks, callback, data);
}
void JwMotionManager::addViewChangeStartCallback(ViewChangeStartCB* callback, void* data) {
    viewChangeStartCallbacks.push_back({callback, data});
}
void JwMotionManager::removeViewChangeStartCallback(ViewChangeStartCB* callback, void* data) {
    removeMotionListener(viewChangeStartCallbacks, callback, data);
}
void JwMotionManager::addViewChangeEndCallback(NotifyCB* callback, void* data) {
    viewChangeEndCallbacks.push_back({callback, data});
}
void JwMotionManager::removeViewChangeEndCallback(NotifyCB* callback, void* data) {
    removeMotionListener(viewChangeEndCallbacks, callback, data);
}
void JwMotionManager::addModeChangeCallback(ModeChangeCB* callback, void* data) {
    modeChangeCallbacks.push_back({callback, data});
}
void JwMotionManager::removeModeChangeCallback(ModeChangeCB* callback, void* data) {
    removeMotionListener(modeChangeCallbacks, callback, data);
}
void JwMotionManager::addInteractionStartCallback(NotifyCB* callback, void* data) {
    interactionStartCallbacks.push_back({callback, data});
}
void JwMotionManager::removeInteractionStartCallback(NotifyCB* callback, void* data) {
    removeMotionListener(interactionStartCallbacks, callback, data);
}
void JwMotionManager::addInteractionEndCallback(NotifyCB* callback, void* data) {
    interactionEndCallbacks.push_back({callback, data});
}
void JwMotionManager::removeInteractionEndCallback(NotifyCB* callback, void* data) {
    removeMotionListener(interactionEndCallbacks, callback, data);
}

void JwMotionManager::callListeners(const std::vector<GestureListener>& list,
                                    JwMotionGesture* gesture) {
    // The copy lets a listener add or remove listeners while the list is being walked. One removed
    // during the pass may still be called in it, so its data must stay valid until the pass ends;
    // one added is first called the next time.
    const std::vector<GestureListener> listeners = list;
    for (const GestureListener& listener : listeners) listener.function(listener.data, gesture);
}

void JwMotionManager::callNotify(const std::vector<NotifyListener>& list) {
    const std::vector<NotifyListener> listeners = list;
    for (const NotifyListener& listener : listeners) listener.function(listener.data);
}

void JwMotionManager::callModeChange() {
    const std::vector<ModeListener> listeners = modeChangeCallbacks;
    // Listeners get the address of this copy, so nothing they do through it can reach
    // masterDraggerMode.
    MasterDraggerMode mode = masterDraggerMode;
    for (const ModeListener& listener : listeners) listener.function(listener.data, &mode);
}

void JwMotionManager::invokeViewChangeStartCallbacks() { callNotify(viewChangeStartCallbacks); }
void JwMotionManager::invokeViewChangeEndCallbacks() { callNotify(viewChangeEndCallbacks); }

// The guides rewrite the gesture before anyone responds to it; whether they
// snapped does not matter to the listeners.
void JwMotionManager::performGestureStart(JwMotionGesture* gesture) {
    if (snapManager != nullptr) snapManager->snapStart(gesture);
    callListeners(startCallbacks, gesture);
}

void JwMotionManager::performGestureMiddle(JwMotionGesture* gesture) {
    if (snapManager != nullptr) snapManager->snapMiddle(gesture);
    callListeners(middleCallbacks, gesture);
    // A middle or end step counts as a movement whether or not a listener changed the database.
    // With a count above zero, the finish of the command brings the draggers up to date. A start
    // moves nothing yet and is not counted.
    ++changeCount;
}

void JwMotionManager::performGestureEnd(JwMotionGesture* gesture) {
    if (snapManager != nullptr) snapManager->snapEnd(gesture);
    callListeners(endCallbacks, gesture);
    ++changeCount;
}

// ---- partners and change counting ----

void JwMotionManager::setCommandManager(JwCommandManager* manager) {
    // Setting the same manager again must not add the callbacks a second time.
    if (manager == commandManager) return;
    if (commandManager != nullptr) {
        // The database callback comes and goes with the command manager, though it is not one of
        // its callbacks. release() passes null here to get rid of all three.
        commandManager->removeExecuteCallback(&commandExecuteCB, this);
        commandManager->removeFinishCallback(&motionCommandFinishCB, this);
        ZvDB::removeChangeCallback(&dbChangeCB, this);
    }
    commandManager = manager;
    if (commandManager == nullptr) return;
    commandManager->addExecuteCallback(&commandExecuteCB, this);
    commandManager->addFinishCallback(&motionCommandFinishCB, this);
    ZvDB::addChangeCallback(&dbChangeCB, this);
}

void JwMotionManager::commandExecuteCB(void* data, JwCommand*, int) {
    auto* self = static_cast<JwMotionManager*>(data);
    // Only the first execution resets the count. Further executions add to it, so
    // motionCommandFinishCB() judges the whole run and not just its last step.
    if (self->commandManager != nullptr && self->commandManager->isFirstExecution())
        self->changeCount = 0;
}

// Renames, interface and route changes, and writes of free fields or of
// plug-in settings move nothing on screen.
void JwMotionManager::dbChangeCB(void* data, const ZvDBChangeData* change) {
    if (change == nullptr) return;
    switch (change->type) {
        case ZvDBChangeData::BEFORE_RENAME:
        case ZvDBChangeData::AFTER_RENAME:
        case ZvDBChangeData::INTERFACE_FIELD_ADDED:
        case ZvDBChangeData::INTERFACE_FIELD_REMOVED:
        case ZvDBChangeData::ROUTE_ADDED:
        case ZvDBChangeData::ROUTE_REMOVED: return;
        case ZvDBChangeData::FIELD_CHANGED: {
            // A field that is missing or has no container cannot belong to anything in a scene, so
            // its change is not counted.
            if (change->field == nullptr) return;
            SoFieldContainer* container = change->field->getContainer();
            if (container == nullptr) return;
            if (container->isOfType(JwPluginState::getClassTypeId())) return;
            break;
        }
        // Every type not listed above counts as a movement. A needless count costs one extra
        // update, while a missed one would leave draggers and icons in the wrong place.
        default: break;
    }
    ++static_cast<JwMotionManager*>(data)->changeCount;
}

void JwMotionManager::setSceneManager(JwSceneManager* manager) {
    if (manager == sceneManager) return;
    if (sceneManager != nullptr) sceneManager->removeCurrentSceneCallback(&sceneChangedCB, this);
    sceneManager = manager;
    if (sceneManager != nullptr) {
        sceneManager->addCurrentSceneCallback(&sceneChangedCB, this);
        // A scene that became current before the callback was added will not be announced again,
        // so the change is run by hand. It is skipped when the scene is the one already held.
        if (sceneManager->getCurrentScene() != scene) sceneChangedCB(this);
    }
}

// Asks the scene manager at each call. The member "scene" is the scene the tools are attached to;
// during a change the two differ, and sceneChangedCB() relies on that to know the old scene from
// the new one.
JwScene* JwMotionManager::currentScene() const {
    return sceneManager != nullptr ? sceneManager->getCurrentScene() : nullptr;
}

// ---- plug-in state ----

void JwMotionManager::setStateManager(JwStateManager* manager) {
    stateManager = manager;
    // The state is made once. A state manager set later is remembered but does not replace a state
    // that already exists.
    if (stateManager == nullptr || state != nullptr) return;
    createPluginState();
    // Has no effect while there is no current scene; sceneChangedCB() makes the same full pass
    // once there is one.
    applyState(nullptr);
}

// Adds the fields, fills in defaults and only then starts to listen, so that the default values do
// not come back as changes to apply. If no state can be made the manager still works: stateField()
// then gives null and writeStateField() returns without writing.
void JwMotionManager::createPluginState() {
    SbString storedVersion;
    state = stateManager->createPluginState(pluginName(), "1.1", storedVersion);
    if (state == nullptr) return;
    // A state stored by version 1.0 is kept and only loses the field that version 1.1 no longer
    // adds, so the user's other settings survive the step.
    if (storedVersion == "1.0" && state->getField("isPlacementInteractive") != nullptr)
        state->removeField("isPlacementInteractive");
    state->beginAddingFields();
    for (const MotionFieldInfo& info : kMotionFields) {
        SoType type = SoSFBool::getClassTypeId();
        if (info.gridField != nullptr) {
            // The type must equal that of the world grid's field, because applyGridField() copies
            // only between equal types. Of the five grid rows one is a float, one an integer and
            // three are vectors.
            if (std::string(info.name) == "gridAngleSpacing")
                type = SoSFFloat::getClassTypeId();
            else if (std::string(info.name) == "gridWhichGrid")
                type = SoSFInt32::getClassTypeId();
            else
                type = SoSFVec3f::getClassTypeId();
        }
        state->addField(info.name, type, TRUE, TRUE);
    }
    auto setBool = [&](MotionStateField f, int value) {
        // The cast is unchecked, so setBool() may be used only for rows that were added as
        // booleans; setVec() below asks the same of vector rows. Stored values stay, as only
        // fields that want a default are written. Switches not named below keep the value a new
        // field starts with.
        auto* field = static_cast<SoSFBool*>(state->getField(kMotionFields[f].name));
        if (field != nullptr && state->shouldSetDefaultValue(field)) field->setValue(value);
    };
    setBool(F_TOVRA_BOX, TRUE);
    setBool(F_WORLD_GRID, TRUE);
    setBool(F_WORLD_GRID_SNAPPING, TRUE);
    setBool(F_PASTE_INTERACTIVE, TRUE);
    auto setVec = [&](MotionStateField f, const SbVec3f& value) {
        auto* field = static_cast<SoSFVec3f*>(state->getField(kMotionFields[f].name));
        if (field != nullptr && state->shouldSetDefaultValue(field)) field->setValue(value);
    };
    setVec(F_GRID_SPACING, SbVec3f(1, 1, 1));
    setVec(F_GRID_MIN_EXTENTS, SbVec3f(-50, -50, -50));
    setVec(F_GRID_MAX_EXTENTS, SbVec3f(50, 50, 50));
    auto* angle = static_cast<SoSFFloat*>(state->getField("gridAngleSpacing"));
    if (angle != nullptr && state->shouldSetDefaultValue(angle)) angle->setValue(0.2617994f);
    auto* which = static_cast<SoSFInt32*>(state->getField("gridWhichGrid"));
    if (which != nullptr && state->shouldSetDefaultValue(which)) which->setValue(1);
    state->endAddingFields();
    state->addFieldChangedCallback(&stateChangedCB, this);
}

SoField* JwMotionManager::stateField(const char* name) const {
    return state != nullptr ? state->getField(name) : nullptr;
}

// The manager's own writes must not come back to it as changes to apply.
void JwMotionManager::writeStateField(const char* name, int value) {
    auto* field = dynamic_cast<SoSFBool*>(stateField(name));
    // Both sides are compared as truth values, so a flag of 2 equals a stored TRUE. Without a
    // difference nothing is written, and other listeners of the state hear nothing. A null state
    // ends here too, which is why it needs no test below.
    if (field == nullptr || (field->getValue() != 0) == (value != 0)) return;
    state->removeFieldChangedCallback(&stateChangedCB, this);
    field->setValue(value != 0);
    state->addFieldChangedCallback(&stateChangedCB, this);
}

void JwMotionManager::stateChangedCB(void* data, JwPluginState*, SoField* field) {
    static_cast<JwMotionManager*>(data)->applyState(field);
}

void JwMotionManager::applyState(SoField* changed) {
    // With null every field is applied, otherwise only the one that changed. Without a current
    // scene nothing is applied and nothing is lost: the values stay in the state for the full pass
    // of the next scene change.
    if (state == nullptr || currentScene() == nullptr) return;
    for (int f = 0; f < F_COUNT; ++f) {
        SoField* field = state->getField(kMotionFields[f].name);
        if (field == nullptr || (changed != nullptr && changed != field)) continue;
        // Fields that are not boolean read as FALSE here; the grid cases below do not look at this
        // value.
        const int on = field->isOfType(SoSFBool::getClassTypeId())
                           ? static_cast<SoSFBool*>(field)->getValue()
                           : FALSE;
        switch (f) {
            case F_TOVRA_BOX:
                // Switching the field off leads to the blue box only if the box is the present
                // mode. A stored FALSE therefore does not push out a custom dragger or NONE.
                if (on && masterDraggerMode != TOVRA_BOX)
                    setMasterDraggerMode(TOVRA_BOX);
                else if (!on && masterDraggerMode == TOVRA_BOX)
                    setMasterDraggerMode(BLUE_BOX);
                break;
            // The setters return at once when their flag already matches, so a full pass touches
            // only the tools that differ from the state.
            case F_TOVRA_WHEEL: setTovraWheelDraggerEnabled(on); break;
            case F_TOVRA_PLANE: setTovraplaneDraggerEnabled(on); break;
            case F_TOVRA_HOOK: setTovraHookDraggerEnabled(on); break;
            case F_SNAP_TARGET: setSnapTargetEnabled(on); break;
            case F_MOVABLE_GRID: setSnapMovableGridEnabled(on); break;
            case F_WORLD_GRID: setSnapWorldGridEnabled(on); break;
            case F_SNAP_TARGET_SNAPPING:
            case F_MOVABLE_GRID_SNAPPING:
            case F_WORLD_GRID_SNAPPING: {
                if (f == F_SNAP_TARGET_SNAPPING) setSnapTargetSnapping(on);
                if (f == F_MOVABLE_GRID_SNAPPING) setSnapMovableGridSnapping(on);
                if (f == F_WORLD_GRID_SNAPPING) setSnapWorldGridSnapping(on);
                if (!on) break;
                // One snapping guide at a time: these writes reach the manager,
                // which switches the other two off.
                for (int other :
                     {F_SNAP_TARGET_SNAPPING, F_MOVABLE_GRID_SNAPPING, F_WORLD_GRID_SNAPPING}) {
                    // In a full pass the first field found TRUE wins. With the snap target and the
                    // movable grid both stored as TRUE, the target is switched on, the grid's
                    // field is set to FALSE here, and the loop then reads FALSE when it reaches
                    // that field.
                    if (other == f) continue;
                    auto* flag = static_cast<SoSFBool*>(state->getField(kMotionFields[other].name));
                    if (flag != nullptr && flag->getValue()) flag->setValue(FALSE);
                }
                break;
            }
            // These two switch no tool, so a change needs no action here.
            case F_PASTE_INTERACTIVE:
            case F_IMPORT_INTERACTIVE: break;
            default: applyGridField(field, kMotionFields[f].gridField); break;
        }
    }
}

// Makes the world grid if there is none yet, even while it is switched off, so that it has the
// stored spacing and extents by the time it is shown. A grid field that is missing or of another
// type is left alone.
void JwMotionManager::applyGridField(SoField* from, const char* gridFieldName) {
    if (gridFieldName == nullptr) return;
    SoDragger* grid = createSnapWorldGrid();
    SoField* to = grid->getField(gridFieldName);
    if (to != nullptr && to->getTypeId() == from->getTypeId()) to->copyFrom(*from);
}

// ---- dragger callbacks and interaction detection ----

void JwMotionManager::giveDraggerCallbacks(SoDragger* dragger) {
    // The dragger keeps the manager's address as callback data. removeDraggerCallbacks() must
    // therefore run with the same three functions before the manager lets go of the dragger.
    dragger->addStartCallback(&draggerStartCB, this);
    dragger->addMotionCallback(&draggerMotionCB, this);
    dragger->addFinishCallback(&draggerFinishCB, this);
}

void JwMotionManager::removeDraggerCallbacks(SoDragger* dragger) {
    dragger->removeStartCallback(&draggerStartCB, this);
    dragger->removeMotionCallback(&draggerMotionCB, this);
    dragger->removeFinishCallback(&draggerFinishCB, this);
}

void JwMotionManager::draggerStartCB(void* data, SoDragger* dragger) {
    auto* self = static_cast<JwMotionManager*>(data);
    // Only a press of button 1 begins a new interaction; a start caused by a modifier key changes
    // nothing. Example: press, move, press Shift, move, release. The first motion reports the
    // start, Shift's finish and restart are both ignored, the next motion finds interactionStarted
    // set, and the release reports one end.
    if (!SoMouseButtonEvent::isButtonPressEvent(dragger->getEvent(), SoMouseButtonEvent::BUTTON1))
        return;
    self->currentDragger = dragger;
    self->interactionStarted = FALSE;
}

void JwMotionManager::draggerMotionCB(void* data, SoDragger*) {
    auto* self = static_cast<JwMotionManager*>(data);
    // The start is reported at the first motion and not at the press, so a click that moves
    // nothing reaches no listener.
    if (self->interactionStarted) return;
    self->interactionStarted = TRUE;
    callNotify(self->interactionStartCallbacks);
}

void JwMotionManager::draggerFinishCB(void* data, SoDragger* dragger) {
    auto* self = static_cast<JwMotionManager*>(data);
    if (isModifierKeyEvent(dragger->getEvent())) return;
    // A click without motion has reported no start, so it must not report an end.
    if (!self->interactionStarted) return;
    self->interactionStarted = FALSE;
    // The flag is already cleared here while currentDragger is still set, so listeners run with
    // the dragger that was used. The draggers are updated afterwards and so take in whatever the
    // listeners changed.
    callNotify(self->interactionEndCallbacks);
    self->updateViewDependentDraggers();
    self->currentDragger = nullptr;
}

// ---- master dragger ----

void JwMotionManager::releaseCustomMasterDragger() {
    // customMaster is set only while the mode is CUSTOM. The callbacks come off before unref(),
    // which may delete the dragger.
    if (customMaster == nullptr) return;
    removeDraggerCallbacks(customMaster);
    customMaster->unref();
    customMaster = nullptr;
}

// Asking can create: the box and the blue box are made when their mode is first asked for, and
// stay until release(). The result is null in mode NONE, and in mode CUSTOM when a null dragger
// was set, so callers must test it.
SoDragger* JwMotionManager::getMasterDragger() {
    switch (masterDraggerMode) {
        case TOVRA_BOX:
            if (tovraBox == nullptr) {
                ZvDB::OstrelReadingScope names;
                tovraBox = new JwTransformerDragger;
                tovraBox->ref();
                giveDraggerCallbacks(tovraBox);
                tovraBox->setSurroundScaleBehavior(masterSurroundScaleBehavior);
                tovraBox->setMinGesture(8);
            }
            return tovraBox;
        case BLUE_BOX: return createBlueBoxDragger();
        case CUSTOM: return customMaster;
        case NONE: break;
    }
    return nullptr;
}

// Separate from getMasterDragger() because the subselection code needs the blue box and its line
// pattern whatever the current mode is.
JwBlueBoxDragger* JwMotionManager::createBlueBoxDragger() {
    if (blueBox != nullptr) return blueBox;
    ZvDB::OstrelReadingScope names;
    blueBox = new JwBlueBoxDragger;
    blueBox->ref();
    giveDraggerCallbacks(blueBox);
    blueBox->setColor(SbColor(0.7f, 0.7f, 0.7f));
    blueBox->setSurroundScaleBehavior(masterSurroundScaleBehavior);
    return blueBox;
}

// The mode that is set can differ from the one asked for: with the override on, BLUE_BOX becomes
// NONE. Leaving CUSTOM gives back the custom dragger. Listeners are called only if the resulting
// mode is new, while the stored box switch is brought into line on each call.
void JwMotionManager::setMasterDraggerMode(MasterDraggerMode mode) {
    if (masterDraggerMode == CUSTOM) releaseCustomMasterDragger();
    const MasterDraggerMode old = masterDraggerMode;
    masterDraggerMode = (overrideMasterBlueBoxWithNone && mode == BLUE_BOX) ? NONE : mode;
    // Makes the dragger of the new mode if needed, and hands a dragger made earlier the scale
    // behavior that may have been set since.
    if (auto* dragger = dynamic_cast<JwDragger*>(getMasterDragger()))
        dragger->setSurroundScaleBehavior(masterSurroundScaleBehavior);
    if (masterDraggerMode != old) callModeChange();
    writeStateField("isTovraBoxEnabled", masterDraggerMode == TOVRA_BOX);
}

void JwMotionManager::setCustomMasterDragger(SoDragger* dragger) {
    // The same dragger must not pass through the release below: giving up what may be the last
    // reference would delete it before it is taken again.
    if (masterDraggerMode == CUSTOM && dragger == customMaster) return;
    releaseCustomMasterDragger();
    customMaster = dragger;
    if (customMaster != nullptr) {
        customMaster->ref();
        giveDraggerCallbacks(customMaster);
        if (auto* jw = dynamic_cast<JwDragger*>(customMaster))
            jw->setSurroundScaleBehavior(masterSurroundScaleBehavior);
    }
    masterDraggerMode = CUSTOM;
    // Called even if the mode was CUSTOM before, because the dragger behind it is another one.
    callModeChange();
}

void JwMotionManager::setOverrideMasterBlueBoxWithNone(int flag) {
    if ((flag != 0) == (overrideMasterBlueBoxWithNone != 0)) return;
    overrideMasterBlueBoxWithNone = flag != 0;
    // BLUE_BOX is asked for in both directions and setMasterDraggerMode() translates it. Switching
    // the override on turns BLUE_BOX into NONE; switching it off turns NONE into BLUE_BOX. The
    // other modes are not affected.
    if (masterDraggerMode == BLUE_BOX || masterDraggerMode == NONE) setMasterDraggerMode(BLUE_BOX);
}

// The dragger's own answer is passed on. With no master dragger, or a custom one that is no
// JwDragger, nothing is switched and the result is TRUE; the next three methods follow the same
// rule.
int JwMotionManager::setMasterDraggerRotateHandlesEnabled(int flag) {
    auto* dragger = dynamic_cast<JwDragger*>(getMasterDragger());
    return dragger != nullptr ? dragger->setRotateHandlesEnabled(flag) : TRUE;
}
int JwMotionManager::setMasterDraggerTranslateHandlesEnabled(int flag) {
    auto* dragger = dynamic_cast<JwDragger*>(getMasterDragger());
    return dragger != nullptr ? dragger->setTranslateHandlesEnabled(flag) : TRUE;
}
int JwMotionManager::setMasterDraggerScaleHandlesEnabled(int flag) {
    auto* dragger = dynamic_cast<JwDragger*>(getMasterDragger());
    return dragger != nullptr ? dragger->setScaleHandlesEnabled(flag) : TRUE;
}
int JwMotionManager::setMasterDraggerTranslatableCenterEnabled(int flag) {
    auto* dragger = dynamic_cast<JwDragger*>(getMasterDragger());
    return dragger != nullptr ? dragger->setTranslatableCenterEnabled(flag) : TRUE;
}

void JwMotionManager::setMasterSurroundScaleBehavior(int value) {
    // Only stored here. Draggers made later start with it; a master dragger that exists gets it at
    // the next setMasterDraggerMode().
    masterSurroundScaleBehavior = value;
}

// ---- tools ----

// Made once, its default parts read from the built-in kit scenes.
template <typename Tool>
Tool* JwMotionManager::createTool(Tool*& slot) {
    // The early return keeps the reference and the callbacks to one set for each tool. A second
    // set would make every drag report twice and would outlive release(), which removes just one.
    if (slot != nullptr) return slot;
    {
        ZvDB::OstrelReadingScope names;
        slot = new Tool;
    }
    slot->ref();
    giveDraggerCallbacks(slot);
    return slot;
}

JwJackDragger* JwMotionManager::createTovraWheelDragger() {
    // Returning here leaves the dragger's settings as they are; the line below applies only to a
    // new one.
    if (tovraWheel != nullptr) return tovraWheel;
    createTool(tovraWheel)->setAntiSquishing(FALSE);
    return tovraWheel;
}
JwSnapTarget* JwMotionManager::createSnapTarget() { return createTool(snapTarget); }
JwSnapMovableGrid* JwMotionManager::createSnapMovableGrid() { return createTool(movableGrid); }
JwSnapWorldGrid* JwMotionManager::createSnapWorldGrid() { return createTool(worldGrid); }

JwImmigrantDragger* JwMotionManager::createImmigrantDragger() {
    if (immigrant != nullptr) return immigrant;
    ZvDB::OstrelReadingScope names;
    immigrant = new JwImmigrantDragger;
    immigrant->ref();
    giveDraggerCallbacks(immigrant);
    return immigrant;
}

JwTovraHookDragger* JwMotionManager::createTovraHookDragger() {
    if (tovraHook != nullptr) return tovraHook;
    ZvDB::OstrelReadingScope names;
    tovraHook = new JwTovraHookDragger;
    tovraHook->ref();
    giveDraggerCallbacks(tovraHook);
    return tovraHook;
}

JwTovraplaneDragger* JwMotionManager::createTovraplaneDragger() {
    if (tovraplane != nullptr) return tovraplane;
    ZvDB::OstrelReadingScope names;
    tovraplane = new JwTovraplaneDragger;
    tovraplane->ref();
    giveDraggerCallbacks(tovraplane);
    return tovraplane;
}

// Describes the tool as it is at this moment. The group decides on which side of the scene the
// tool goes, and the same value guides its removal, so it must not change while a tool is
// attached. The immigrant dragger has no field, so its flag is not stored between sessions.
JwMotionManager::ToolSwitch JwMotionManager::toolSwitch(int which) {
    switch (which) {
        case T_TOVRAPLANE:
            return {tovraplane, &tovraplaneEnabled, TOOLS_AFTER_FIRST, "isTovraPlaneEnabled"};
        case T_IMMIGRANT: return {immigrant, &immigrantEnabled, TOOLS_BEFORE_LAST, nullptr};
        case T_TOVRA_WHEEL:
            return {tovraWheel, &tovraWheelEnabled, TOOLS_AFTER_FIRST, "isTovraWheelEnabled"};
        case T_TOVRA_HOOK:
            return {tovraHook, &tovraHookEnabled, TOOLS_AFTER_FIRST, "isTovraHookEnabled"};
        case T_SNAP_TARGET:
            return {snapTarget, &snapTargetEnabled, TOOLS_AFTER_FIRST, "isSnapTargetEnabled"};
        case T_MOVABLE_GRID:
            return {movableGrid, &movableGridEnabled, TOOLS_AFTER_FIRST,
                    "isSnapMovableGridEnabled"};
        default: return {worldGrid, &worldGridEnabled, TOOLS_BOTH_LAST, "isSnapWorldGridEnabled"};
    }
}

void JwMotionManager::attachTool(int which, JwScene* target) {
    // A tool that was not made yet or a missing scene is no error: the flag alone is kept, and
    // sceneChangedCB() calls again when a scene comes.
    ToolSwitch tool = toolSwitch(which);
    if (tool.dragger == nullptr || target == nullptr) return;
    if (which == T_TOVRAPLANE) tovraplane->setTranslateInitiator(target->getSceneRoot());
    switch (tool.group) {
        case TOOLS_AFTER_FIRST: target->addToolAfter(tool.dragger, TRUE); break;
        case TOOLS_BEFORE_LAST: target->addToolBefore(tool.dragger, FALSE); break;
        case TOOLS_BOTH_LAST:
            // The world grid is added on both sides of the scene, so detachTool() has to take it
            // out twice.
            target->addToolBefore(tool.dragger, FALSE);
            target->addToolAfter(tool.dragger, FALSE);
            break;
    }
}

void JwMotionManager::detachTool(int which, JwScene* target) {
    ToolSwitch tool = toolSwitch(which);
    if (tool.dragger == nullptr || target == nullptr) return;
    if (which == T_TOVRAPLANE) tovraplane->setTranslateInitiator(nullptr);
    // Each test excludes the one group that is not on that side. TOOLS_BOTH_LAST passes both tests
    // and is removed from both sides.
    if (tool.group != TOOLS_AFTER_FIRST) target->removeToolBefore(tool.dragger);
    if (tool.group != TOOLS_BEFORE_LAST) target->removeToolAfter(tool.dragger);
}

void JwMotionManager::setToolEnabled(int which, int flag) {
    // Brought to 0 or 1 because it is compared with the stored flag as a number: a 5 would never
    // equal a stored 1.
    flag = flag != 0;
    // Ends the call when nothing changes, which keeps a tool from being added to the scene twice
    // and lets applyState() call the setters freely.
    if (*toolSwitch(which).flag == flag) return;
    *toolSwitch(which).flag = flag;
    // Made in both directions, so the branches below can use the tool's pointer without a test.
    switch (which) {
        case T_TOVRAPLANE: createTovraplaneDragger(); break;
        case T_IMMIGRANT: createImmigrantDragger(); break;
        case T_TOVRA_WHEEL: createTovraWheelDragger(); break;
        case T_TOVRA_HOOK: createTovraHookDragger(); break;
        case T_SNAP_TARGET: createSnapTarget(); break;
        case T_MOVABLE_GRID: createSnapMovableGrid(); break;
        default: createSnapWorldGrid(); break;
    }
    // Fetched after the tool was made; a ToolSwitch from before could hold a null dragger.
    ToolSwitch tool = toolSwitch(which);
    auto* jw = dynamic_cast<JwDragger*>(tool.dragger);
    // Without a scene the flag waits for one: the scene change attaches
    // every enabled tool.
    JwScene* target = scene;
    if (flag) {
        if (target != nullptr) attachTool(which, target);
        // Switching on attaches first and then registers; switching off goes the opposite way, so
        // the tool is registered only while it is enabled.
        if (jw != nullptr) jw->registerMotionManagerInterest();
        if (which == T_IMMIGRANT) immigrant->clearLocateHighlight();
        if (which == T_TOVRA_HOOK) {
            tovraHook->enableSnapSource(TRUE);
            // Made the first time the hook is switched on and afterwards only activated or
            // deactivated. It holds the hook's pointer, so release() deletes it before dropping
            // the hook.
            if (tovraDotSelWatcher == nullptr)
                tovraDotSelWatcher = new JwTovraDotSelWatcher(tovraHook);
            tovraDotSelWatcher->activate(TRUE);
        }
    } else {
        if (which == T_TOVRA_HOOK) {
            // The watcher stops before the snap source does, the reverse of switching on.
            if (tovraDotSelWatcher != nullptr) tovraDotSelWatcher->activate(FALSE);
            tovraHook->enableSnapSource(FALSE);
        }
        if (jw != nullptr) jw->unregisterMotionManagerInterest();
        detachTool(which, target);
        if (which == T_IMMIGRANT) immigrant->clearLocateHighlight();
    }
    // Runs for a change of any tool, not just of this dragger, once it has been made.
    if (tovraplane != nullptr) tovraplane->updateFeedback(FALSE);
    if (tool.field != nullptr) writeStateField(tool.field, flag);
}

void JwMotionManager::setTovraplaneDraggerEnabled(int flag) { setToolEnabled(T_TOVRAPLANE, flag); }
void JwMotionManager::setImmigrantDraggerEnabled(int flag) { setToolEnabled(T_IMMIGRANT, flag); }
void JwMotionManager::setTovraWheelDraggerEnabled(int flag) { setToolEnabled(T_TOVRA_WHEEL, flag); }
void JwMotionManager::setTovraHookDraggerEnabled(int flag) { setToolEnabled(T_TOVRA_HOOK, flag); }
void JwMotionManager::setSnapTargetEnabled(int flag) { setToolEnabled(T_SNAP_TARGET, flag); }
void JwMotionManager::setSnapMovableGridEnabled(int flag) { setToolEnabled(T_MOVABLE_GRID, flag); }
void JwMotionManager::setSnapWorldGridEnabled(int flag) { setToolEnabled(T_WORLD_GRID, flag); }

void JwMotionManager::sceneChangedCB(void* data) {
    auto* self = static_cast<JwMotionManager*>(data);
    // The old scene is still held here, so the tools can be taken out of it. The flags stay as
    // they are; they tell the second loop what to put into the new scene.
    for (int t = 0; t < T_COUNT; ++t)
        if (*self->toolSwitch(t).flag) self->detachTool(t, self->scene);
    JwScene* next = self->currentScene();
    // The new scene is referenced before the old one is given up. If both are the same object, the
    // other order could delete it in between.
    if (next != nullptr) next->ref();
    if (self->scene != nullptr) self->scene->unref();
    self->scene = next;
    if (next != nullptr)
        for (int t = 0; t < T_COUNT; ++t)
            if (*self->toolSwitch(t).flag) self->attachTool(t, next);
    // Catches up on settings that could not be applied while there was no scene. Tools whose flag
    // already matches the state are not touched again.
    self->applyState(nullptr);
}

// ---- snapping ----

int JwMotionManager::isGuideSnapping(JwLayoutGuide* guide) const {
    // The snap manager's list is the only record of which guides snap; there is no flag of its own
    // to keep in step. An index of 0 or more means the guide is in the list.
    return snapManager != nullptr && guide != nullptr && snapManager->findLayoutGuide(guide) >= 0;
}

// The guide is made only when snapping is switched on.
void JwMotionManager::setGuideSnapping(JwLayoutGuide* guide, int flag, const char* field) {
    flag = flag != 0;
    // A null guide counts as not snapping. Switching off a guide that was never made therefore
    // ends here, and null is never passed on to be added or removed.
    if (snapManager == nullptr || flag == isGuideSnapping(guide)) return;
    if (flag)
        snapManager->addLayoutGuide(guide);
    else
        snapManager->removeLayoutGuide(guide);
    if (guide != nullptr) guide->setActivatedRenderState(flag);
    writeStateField(field, flag);
}

void JwMotionManager::setSnapTargetSnapping(int flag) {
    // Without a snap manager no target is made, as setGuideSnapping() would return anyway. When
    // switching off, the existing pointer is used even if it is null.
    setGuideSnapping(flag && snapManager ? createSnapTarget() : snapTarget, flag,
                     "isSnapTargetSnapping");
}
void JwMotionManager::setSnapMovableGridSnapping(int flag) {
    setGuideSnapping(flag && snapManager ? createSnapMovableGrid() : movableGrid, flag,
                     "isSnapMovableGridSnapping");
}
void JwMotionManager::setSnapWorldGridSnapping(int flag) {
    setGuideSnapping(flag && snapManager ? createSnapWorldGrid() : worldGrid, flag,
                     "isSnapWorldGridSnapping");
}
int JwMotionManager::isSnapTargetSnapping() const { return isGuideSnapping(snapTarget); }
int JwMotionManager::isSnapMovableGridSnapping() const { return isGuideSnapping(movableGrid); }
int JwMotionManager::isSnapWorldGridSnapping() const { return isGuideSnapping(worldGrid); }

void JwMotionManager::setNothingSnapping(int flag) {
    // A flag of FALSE does nothing: there is no record of which guide was snapping before, so
    // there is nothing to bring back.
    if (snapManager == nullptr || !flag || isNothingSnapping()) return;
    setSnapTargetSnapping(FALSE);
    setSnapMovableGridSnapping(FALSE);
    setSnapWorldGridSnapping(FALSE);
}

int JwMotionManager::isNothingSnapping() {
    // Without a world grid the answer is FALSE even if no guide is in the list. In that case
    // setNothingSnapping() runs its three switches, which find nothing to do.
    return snapManager != nullptr && worldGrid != nullptr && snapManager->getNumLayoutGuides() == 0;
}

SbVec3f JwMotionManager::getSnapWorldGridSpacing() {
    // Makes the grid if needed, so there is a spacing to return before the grid was ever shown.
    return createSnapWorldGrid()->gridSpacing.getValue();
}

int JwMotionManager::enablePickNormalToWorldGrid(int flag) {
    // The grid class keeps the opposite setting, so it is inverted on the way in and out. The
    // result has the sense of "flag" and can be passed back to restore the setting, which is
    // shared by all grids of the class.
    const int previous = !JwInfinite3DGrid::isPickNormalAlwaysUp();
    JwInfinite3DGrid::setPickNormalAlwaysUp(!flag);
    return previous;
}

// ---- immigrant dragger ----

void JwMotionManager::setImmigrantDraggerGeometry(SoNode* node) {
    // Like the methods below, this makes the dragger when needed, so it can be set up before it is
    // switched on. The settings stay with the dragger when it is switched off.
    createImmigrantDragger()->setGeometry(node);
}
void JwMotionManager::addImmigrantDraggerFinishCallback(DraggerCB* callback, void* data) {
    createImmigrantDragger()->addFinishCallback(callback, data);
}
void JwMotionManager::removeImmigrantDraggerFinishCallback(DraggerCB* callback, void* data) {
    createImmigrantDragger()->removeFinishCallback(callback, data);
}
void JwMotionManager::getImmigrantDraggerTransformParams(SbVec3f& translation, SbRotation& rotation,
                                                         SbVec3f& scaleFactor,
                                                         SbRotation& scaleOrientation) {
    createImmigrantDragger()->getTransformParams(translation, rotation, scaleFactor,
                                                 scaleOrientation);
}
int JwMotionManager::enableImmigrantDraggerCalculateStartScale(int flag) {
    return createImmigrantDragger()->enableCalculateStartScale(flag);
}
int JwMotionManager::enableImmigrantDraggerInteractiveScaling(int flag) {
    return createImmigrantDragger()->enableInteractiveScaling(flag);
}
int JwMotionManager::enableImmigrantDraggerBBoxDisplay(int flag) {
    return createImmigrantDragger()->enableBBoxDisplay(flag);
}
int JwMotionManager::enableImmigrantDraggerCursorUnderGeomBottom(int flag) {
    return createImmigrantDragger()->enableCursorUnderGeomBottom(flag);
}
int JwMotionManager::enableImmigrantDraggerAlignNormalToEdges(int flag) {
    return createImmigrantDragger()->enableAlignNormalToEdges(flag);
}

// ---- placement ----

SoNode* JwMotionManager::placementGeom(SoDragger* tool, const char* name) {
    // The tool is only tested, but passing it makes each caller create its tool before the name is
    // looked up. The lookup is by name alone and gives null if no node has that name.
    return tool != nullptr ? SoNode::getByName(name) : nullptr;
}

SoNode* JwMotionManager::getTovraWheelPlacementGeom() {
    return placementGeom(createTovraWheelDragger(), "jwJackInitialPlacementGeom");
}
SoNode* JwMotionManager::getTovraHookPlacementGeom() {
    return placementGeom(createTovraHookDragger(), "jwHookInitialPlacementGeom");
}
SoNode* JwMotionManager::getSnapTargetPlacementGeom() {
    return placementGeom(createSnapTarget(), "jwSnapTargetInitialPlacementGeom");
}
SoNode* JwMotionManager::getSnapMovableGridPlacementGeom() {
    return placementGeom(createSnapMovableGrid(), "jwSnapMovableGridInitialPlacementGeom");
}

// Translation and rotation of the tool's motion matrix; scale is dropped.
void JwMotionManager::toolPlacement(SoDragger* tool, SbVec3f& translation, SbRotation& rotation) {
    // Set first so that a missing tool reports the origin and no rotation rather than leaving the
    // caller's values.
    translation.setValue(0, 0, 0);
    rotation = SbRotation::identity();
    if (tool == nullptr) return;
    SbVec3f scale;
    SbRotation scaleOrientation;
    tool->getMotionMatrix().getTransform(translation, rotation, scale, scaleOrientation);
}

void JwMotionManager::getTovraWheelPlacement(SbVec3f& translation, SbRotation& rotation) {
    toolPlacement(createTovraWheelDragger(), translation, rotation);
}
void JwMotionManager::getTovraHookPlacement(SbVec3f& translation, SbRotation& rotation) {
    toolPlacement(createTovraHookDragger(), translation, rotation);
}
void JwMotionManager::getSnapTargetPlacement(SbVec3f& translation, SbRotation& rotation) {
    // This tool and the movable grid report their placement themselves instead of having it read
    // from the motion matrix.
    createSnapTarget()->getPlacement(translation, rotation);
}
void JwMotionManager::getSnapMovableGridPlacement(SbVec3f& translation, SbRotation& rotation) {
    createSnapMovableGrid()->getPlacement(translation, rotation);
}

// ---- secondary draggers ----

SoDragger* JwMotionManager::getUnusedSecondaryDragger() {
    SoDragger* dragger = nullptr;
    // A released dragger is used again before a new one is made. It comes back as it was left: the
    // setup below is for new draggers only.
    if (freeSecondaryDraggers.empty()) {
        if (secondaryDraggerCreationMethod != nullptr) {
            // The host's method makes and sets up the dragger by itself, so
            // masterSurroundScaleBehavior is not applied to it. It may return null, in which case
            // neither list changes and the caller gets null.
            dragger = secondaryDraggerCreationMethod();
        } else {
            ZvDB::OstrelReadingScope names;
            auto* box = new JwBlueBoxDragger;
            box->setSurroundScaleBehavior(masterSurroundScaleBehavior);
            dragger = box;
        }
        if (dragger == nullptr) return nullptr;
        // One reference is held from here until release(), whichever of the two lists the dragger
        // is in. Unlike the other draggers it gets no drag callbacks, so dragging it reports no
        // interaction start or end.
        dragger->ref();
    } else {
        dragger = freeSecondaryDraggers.back();
        freeSecondaryDraggers.pop_back();
    }
    usedSecondaryDraggers.push_back(dragger);
    return dragger;
}

int JwMotionManager::isASecondaryDragger(SoDragger* dragger) const {
    // Draggers waiting in the free list count as well as those in use.
    if (dragger == nullptr) return FALSE;
    return std::find(freeSecondaryDraggers.begin(), freeSecondaryDraggers.end(), dragger) !=
               freeSecondaryDraggers.end() ||
           std::find(usedSecondaryDraggers.begin(), usedSecondaryDraggers.end(), dragger) !=
               usedSecondaryDraggers.end();
}

void JwMotionManager::releaseSecondaryDragger(SoDragger* dragger) {
    auto it = std::find(usedSecondaryDraggers.begin(), usedSecondaryDraggers.end(), dragger);
    // A dragger that is not in use is ignored. Releasing one twice therefore cannot put it into
    // the free list twice, which would hand it to two users.
    if (it == usedSecondaryDraggers.end()) return;
    usedSecondaryDraggers.erase(it);
    freeSecondaryDraggers.push_back(dragger);
}

// ---- subselection ----

void JwMotionManager::turnOffDraggersForSubselection() {
    // Everything is saved before anything is switched, one entry on each of the five stacks, so
    // calls can be nested. Example: after two calls the first restore brings back the blue box
    // mode with the three tools off, as the second call found them, and the second restore brings
    // back the original state.
    modeStack.push_back(masterDraggerMode);
    tovraplaneStack.push_back(tovraplaneEnabled);
    tovraWheelStack.push_back(tovraWheelEnabled);
    tovraHookStack.push_back(tovraHookEnabled);
    // Also makes sure the blue box exists, on which the last line of this method relies, even if
    // the override turns the mode into NONE.
    linePatternStack.push_back(createBlueBoxDragger()->getLinePattern());
    setMasterDraggerMode(BLUE_BOX);
    setTovraplaneDraggerEnabled(FALSE);
    setTovraWheelDraggerEnabled(FALSE);
    setTovraHookDraggerEnabled(FALSE);
    blueBox->setLinePattern(0x0F0F);
}

void JwMotionManager::restoreDraggersAfterSubselectionGone() {
    // The five stacks always grow and shrink together, so testing one is enough. A restore without
    // a matching save does nothing.
    if (modeStack.empty()) return;
    const MasterDraggerMode mode = modeStack.back();
    const int plane = tovraplaneStack.back();
    const int wheel = tovraWheelStack.back();
    const int hook = tovraHookStack.back();
    const unsigned short pattern = linePatternStack.back();
    // All entries are popped before the first setter runs. The setters call listeners, and one
    // that saves or restores in turn must find the stacks level.
    modeStack.pop_back();
    tovraplaneStack.pop_back();
    tovraWheelStack.pop_back();
    tovraHookStack.pop_back();
    linePatternStack.pop_back();
    setMasterDraggerMode(mode);
    setTovraplaneDraggerEnabled(plane);
    setTovraWheelDraggerEnabled(wheel);
    setTovraHookDraggerEnabled(hook);
    createBlueBoxDragger()->setLinePattern(pattern);
}

void JwMotionManager::turnOffAllDraggers() {
    // Saves on the same stacks as the subselection, so each call needs one restore, and nested
    // calls must be undone in reverse order. NONE is set after the save, so that the earlier mode
    // is the one that comes back.
    turnOffDraggersForSubselection();
    setMasterDraggerMode(NONE);
}

void JwMotionManager::restoreAllDraggers() { restoreDraggersAfterSubselectionGone(); }

// ---- view dependence ----

void JwMotionManager::addIconicObject(JwIconicObject* object) {
    if (object == nullptr) return;
    // Adding an object twice has no effect, so one removal is enough. Only the pointer is kept, so
    // an object must be removed before it is deleted.
    if (std::find(iconicObjects.begin(), iconicObjects.end(), object) == iconicObjects.end())
        iconicObjects.push_back(object);
}

void JwMotionManager::removeIconicObject(JwIconicObject* object) {
    auto it = std::find(iconicObjects.begin(), iconicObjects.end(), object);
    if (it != iconicObjects.end()) iconicObjects.erase(it);
}

void JwMotionManager::updateViewDependentDraggers() { updateContextDependentStuff(1, 1, 0); }

void JwMotionManager::updateContextDependentStuff(int a, int b, int c) {
    // The cast filters out a missing master dragger and a custom one of another class, neither of
    // which has geometry to update here.
    if (auto* master = dynamic_cast<JwDragger*>(getMasterDragger()))
        master->updateContextDependentGeometry(a, b, c);
    // A copy is walked in case an update takes a dragger from the pool or gives one back. Draggers
    // in the free list are not updated.
    for (SoDragger* dragger : std::vector<SoDragger*>(usedSecondaryDraggers))
        if (auto* jw = dynamic_cast<JwDragger*>(dragger))
            jw->updateContextDependentGeometry(a, b, c);
    // Tools that are switched off are skipped. The tovraplane and the immigrant dragger are not in
    // this list and get no update from here.
    const std::pair<SoDragger*, int> tools[] = {
        {tovraHook, tovraHookEnabled},   {tovraWheel, tovraWheelEnabled},
        {snapTarget, snapTargetEnabled}, {movableGrid, movableGridEnabled},
        {worldGrid, worldGridEnabled},
    };
    for (const auto& [tool, enabled] : tools)
        if (auto* jw = dynamic_cast<JwDragger*>(tool); jw != nullptr && enabled)
            jw->updateContextDependentGeometry(a, b, c);
    // Only the exact value 1 resizes the icons, not just any nonzero value.
    if (a == 1)
        for (JwIconicObject* object : std::vector<JwIconicObject*>(iconicObjects))
            object->updateSize();
}

void JwMotionManager::touchAllDraggers() {
    // Touching a node announces a change, so that cached results such as bounding boxes are worked
    // out again. Tools that are switched off are included, since the settings changed below hold
    // for the whole JwDragger class.
    if (SoDragger* master = getMasterDragger()) master->touch();
    for (SoDragger* tool :
         {static_cast<SoDragger*>(tovraHook), static_cast<SoDragger*>(tovraWheel),
          static_cast<SoDragger*>(snapTarget), static_cast<SoDragger*>(movableGrid),
          static_cast<SoDragger*>(worldGrid)})
        if (tool != nullptr) tool->touch();
    for (SoDragger* dragger : usedSecondaryDraggers) dragger->touch();
}

void JwMotionManager::setDraggersBboxForViewAll(int flag) {
    draggersBboxForViewAll = flag;
    // The class setting changes before the draggers are touched; the other way round, boxes could
    // be worked out again with the old value.
    JwDragger::setBboxIsForViewAll(flag);
    touchAllDraggers();
}

void JwMotionManager::setIgnoreDraggersInBbox(int flag) {
    ignoreDraggersInBbox = flag;
    JwDragger::setIgnoreAllInBbox(flag);
    touchAllDraggers();
}

// ---- selection operations ----

void JwMotionManager::moveToGuide(JwSelection* selection, GuideMove move) {
    // With no guide snapping there is nowhere to move to: the listeners are not called and the
    // scene stays as it is.
    if (snapManager == nullptr || snapManager->getNumLayoutGuides() == 0) return;
    JwMotionGesture* gesture = nullptr;
    int centerKnown = FALSE;
    if (move == ROTATE_TO_GUIDE) {
        SbVec3f center(0, 0, 0);
        auto* object = selection != nullptr
                           ? dynamic_cast<JwTransformableObject*>(selection->getObject())
                           : nullptr;
        ZvTransform* transform = object != nullptr ? object->getTransform() : nullptr;
        // A center still at its default was not chosen by anyone, so the snap manager is told that
        // the center is not known, and the origin passed along is only a starting value.
        if (transform != nullptr && !transform->center.isDefault()) {
            center = transform->center.getValue();
            centerKnown = TRUE;
        }
        gesture = new JwRotate3DGesture(SbMatrix::identity(), center);
    } else {
        // The line along the x axis is only a starting value; the snap manager gets the gesture to
        // place it.
        gesture = new JwTranslateInLineGesture(SbMatrix::identity(),
                                               SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    }
    if (JwSnapSource* source = snapManager->getSnapSource())
        source->snapUsage.setValue(move == ROTATE_TO_GUIDE ? JwSnapSource::ROTATE_3D
                                                           : JwSnapSource::TRANSLATE);
    // The casts below hold because the same test on "move" chose the class of the gesture above.
    if (move == MOVE_TO_GUIDE)
        snapManager->moveSnapSourceToGuide(static_cast<JwTranslateInLineGesture*>(gesture));
    else if (move == MOVE_CENTER_TO_GUIDE)
        snapManager->moveSnapSourceCenterToGuide(static_cast<JwTranslateInLineGesture*>(gesture));
    else
        snapManager->rotateSnapSourceToGuide(static_cast<JwRotate3DGesture*>(gesture), centerKnown);
    // Straight to the listeners: the guide has placed the gesture already.
    callListeners(startCallbacks, gesture);
    // Listeners get the full start, middle and end of a drag. These direct calls do not raise
    // changeCount, so the update at the end is made here and not left to the finish of a command.
    callListeners(middleCallbacks, gesture);
    callListeners(endCallbacks, gesture);
    // The gesture lives only for this call, so listeners must not keep its pointer.
    delete gesture;
    snapManager->showSnappingFeedback(FALSE, FALSE);
    updateContextDependentStuff(1, 1, 1);
}

void JwMotionManager::moveSelectionToGuide(JwSelection* selection) {
    moveToGuide(selection, MOVE_TO_GUIDE);
}
void JwMotionManager::moveSelectionCenterToGuide(JwSelection* selection) {
    moveToGuide(selection, MOVE_CENTER_TO_GUIDE);
}
void JwMotionManager::rotateSelectionToGuide(JwSelection* selection) {
    moveToGuide(selection, ROTATE_TO_GUIDE);
}

void JwMotionManager::moveSelectionPivotToGeometricCenter(JwSelection* selection) {
    auto* object = selection != nullptr
                       ? dynamic_cast<JwTransformableObject*>(selection->getObject())
                       : nullptr;
    ZvTransform* transform = object != nullptr ? object->getTransform() : nullptr;
    JwScene* target = currentScene();
    if (transform == nullptr || target == nullptr) return;
    // With the sensors attached, each field written below would move the dragger to a half-changed
    // transform.
    object->detachDraggerSyncSensors();
    SbVec3f translation, scale;
    SbRotation rotation, scaleOrientation;
    // Splits the whole matrix again around a center of zero, so the object stays where it is while
    // the fields change. Example: scale 2 about center (2,0,0) with no translation sends x to
    // 2(x-2)+2 = 2x-2, so the result is scale 2 with translation (-2,0,0) and center zero.
    SoDragger::getTransformFast(target->getMatrix(transform), translation, rotation, scale,
                                scaleOrientation, SbVec3f(0, 0, 0));
    // The undo items must be made before the first write, while the fields still hold their old
    // values. All five are saved, whether or not they change below.
    if (commandManager != nullptr)
        for (SoField* field :
             {static_cast<SoField*>(&transform->translation),
              static_cast<SoField*>(&transform->rotation), static_cast<SoField*>(&transform->scale),
              static_cast<SoField*>(&transform->scaleOrientation),
              static_cast<SoField*>(&transform->center)})
            commandManager->saveUndoItem(new JwFieldUndo(field, 100));
    // Equal values are not written, which spares a notification and keeps a default field marked
    // as default.
    if (!(transform->rotation.getValue() == rotation)) transform->rotation.setValue(rotation);
    if (!(transform->translation.getValue() == translation))
        transform->translation.setValue(translation);
    if (!(transform->scale.getValue() == scale)) transform->scale.setValue(scale);
    if (!(transform->scaleOrientation.getValue() == scaleOrientation))
        transform->scaleOrientation.setValue(scaleOrientation);
    transform->center.setValue(SbVec3f(0, 0, 0));
    // Comes after setValue(), which clears the default mark. moveToGuide() reads this mark and
    // from now on treats the center as not known.
    transform->center.setDefault(TRUE);
    object->attachDraggerSyncSensors();
    // One sync after all fields are written brings the dragger to the final transform.
    object->syncDraggerToFields(object->getDragger());
}

// ---- shutdown ----

void JwMotionManager::release() {
    iconicObjects.clear();
    // Comes before the draggers go, so that no command or database callback reaches the manager
    // while it is being taken apart. The destructor's own removal of the database callback covers
    // a manager that was never released.
    setCommandManager(nullptr);
    if (state != nullptr) state->removeFieldChangedCallback(&stateChangedCB, this);
    auto drop = [this](auto*& dragger) {
        if (dragger == nullptr) return;
        // The callbacks are removed first because unref() may delete the dragger, and a dragger
        // kept alive elsewhere must not call a manager that is gone. Clearing the slot makes a
        // second release() pass over it.
        removeDraggerCallbacks(dragger);
        dragger->unref();
        dragger = nullptr;
    };
    drop(blueBox);
    drop(tovraplane);
    drop(immigrant);
    drop(tovraWheel);
    // Must go before the hook is dropped, since the watcher was made with the hook's pointer.
    if (tovraDotSelWatcher != nullptr) {
        tovraDotSelWatcher->activate(FALSE);
        delete tovraDotSelWatcher;
        tovraDotSelWatcher = nullptr;
    }
    drop(tovraHook);
    drop(tovraBox);
    drop(movableGrid);
    drop(snapTarget);
    drop(worldGrid);
    releaseCustomMasterDragger();
    // These draggers were given no callbacks, so returning the reference is enough. Any still in
    // use are given up as well, so their users must not touch them after this.
    for (SoDragger* dragger : freeSecondaryDraggers) dragger->unref();
    freeSecondaryDraggers.clear();
    for (SoDragger* dragger : usedSecondaryDraggers) dragger->unref();
    usedSecondaryDraggers.clear();
    if (scene != nullptr) scene->unref();
    scene = nullptr;
    // Ends the scene callbacks, which would otherwise attach tools again after the shutdown.
    if (sceneManager != nullptr) sceneManager->removeCurrentSceneCallback(&sceneChangedCB, this);
}
