/*
 * Turns mouse and arrow-key events into selection changes and into moves of the selected assets.
 * press chooses the asset and prepares the drag, mouseMove and keyEvent update the amounts, and
 * runTranslation issues a motion command for stage 0 (start), 1 (continue) or 2 (end). Ctrl
 * chooses a translation in world space over one in screen space, and Shift holds the move to a
 * line. Mouse drags and arrow nudges share the anchor, plane and projector, which initTranslation
 * must set before a stage runs. Presses on a sub-selected path go to KxPathSubSelectionTool, which
 * can hand a drag back through initDragFromSubSelection.
 */
#include <app/KxDoc.h>
#include <app/KxTarnelViewer.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxFeedback.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTranslatePixelsInPlaneGesture.h>
#include <handletool/KxManipGuideLines.h>
#include <handletool/KxPathSubSelectionTool.h>
#include <handletool/KxPicker.h>
#include <lettertool/KxLetterTool.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <motion/KxMotionCmds.h>
#include <path/KxPathAsset.h>
#include <platformui/Services.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShapeHints.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>
#include <selection/KxDeSubSelectCmd.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxSubSelectCmd.h>
#include <toolcommand/KxSetToolCommand.h>
#include <toolcommand/KxToolEvents.h>

#include <cmath>
#include <cstdio>
#include <string>

SO_NODE_SOURCE(KxPicker, ZvGroup);

namespace {

// Amounts shown to the user are in points.
constexpr float kxPickerPoints = 72.0f;
// amountY of a move along one axis: there is one amount only.
constexpr float kxPickerOneAmount = 999999.0f;

// Only proto use nodes can stand for an asset; for other nodes, and for a null one, the result is
// null, so callers can walk a whole pick path without testing node types.
KxAsset* kxPickerAssetOf(SoNode* node) {
    if (node == nullptr || !node->isOfType(ZvProtoUse::getClassTypeId())) return nullptr;
    auto* object = dynamic_cast<KxJwAssetObject*>(static_cast<ZvNode*>(node)->getObject());
    return object != nullptr ? object->getAsset() : nullptr;
}

// A null asset or an unregistered type name gives false, so the result of a failed dynamic_cast
// can be passed straight in.
bool kxPickerIsOfType(const KxAsset* asset, const char* typeName) {
    const KxElementType type = KxElementType::fromName(QbString(typeName));
    return asset != nullptr && type != KxElementType::badType() && asset->isOfType(type);
}

std::string kxPickerText(unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString("handletool"), id, text);
    return std::string(static_cast<const char*>(QbCharString(text)));
}

// Formats the amount without its sign; updateStatus shows the direction by choosing a text
// instead. The format must expect one double.
std::string kxPickerFormat(const char* format, float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, double(std::fabs(value)));
    return buffer;
}

// Projects p onto the line through origin. The direction may have any length but zero, as it is
// normalised here: from the origin along (2, 0, 0), the point (3, 4, 0) gives (3, 0, 0).
SbVec3f kxPickerClosestOnLine(const SbVec3f& origin, SbVec3f direction, const SbVec3f& p) {
    direction.normalize();
    return origin + direction * (p - origin).dot(direction);
}

}  // namespace

void KxPicker::initClass() {
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxPicker, ZvGroup, "KxPicker");
}

KxPicker::KxPicker() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxPicker);
    SO_NODE_ADD_FIELD(myGuideLinesField, (nullptr));
    guideLines = new KxManipGuideLines;
    // The picker holds a reference of its own, so guideLines stays valid whatever the field holds
    // later. The destructor gives it back.
    guideLines->ref();
    guideLines->enable(false);
    myGuideLinesField.setValue(guideLines);
    registerSFNode(&myGuideLinesField);
}

KxPicker::~KxPicker() {
    // pickPath is still set only if the picker goes away before a release has dropped it.
    if (pickPath != nullptr) pickPath->unref();
    guideLines->unref();
}

// ---- lookups ----

// The first asset named on the path from its tail (or head) that is neither
// the page's top group nor a glyph of a 3D text.
KxAsset* KxPicker::findAsset(SoPath* path, bool fromLeaf) {
    auto* assets = metaMgr != nullptr ? dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr()) : nullptr;
    // Stays null without an asset manager; then only the glyphs are passed over.
    const KxAsset* top = assets != nullptr ? assets->getTopLevelGroup() : nullptr;
    const int n = path->getFullLength();
    for (int k = 0; k < n; ++k) {
        KxAsset* asset = kxPickerAssetOf(path->getNode(fromLeaf ? n - 1 - k : k));
        if (asset != nullptr && asset != top && !kxPickerIsOfType(asset, "TypeCharAsset"))
            return asset;
    }
    return nullptr;
}

KxAsset* KxPicker::findAssetFromLeaf(SoPath* path) { return findAsset(path, true); }
KxAsset* KxPicker::findAssetFromRoot(SoPath* path) { return findAsset(path, false); }

// Walks from the tail, so of several selected assets on the path the innermost wins. It uses
// metaMgr unchecked; handleEvent has tested it before press gets here.
KxAsset* KxPicker::findSelectedAsset(SoPath* path) {
    auto* selection = dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr());
    for (int i = path->getFullLength() - 1; i >= 0 && selection != nullptr; --i) {
        KxAsset* asset = kxPickerAssetOf(path->getNode(i));
        if (asset != nullptr && selection->elementIsSelected(asset->getId())) return asset;
    }
    return nullptr;
}

// Feedback nodes are not assets themselves but know the asset they are drawn for. The one nearest
// the tail whose asset has the wanted type is used.
KxAsset* KxPicker::findFeedbackFromLeaf(SoPath* path, const KxElementType& type) {
    if (type == KxElementType::badType()) return nullptr;
    for (int i = path->getFullLength() - 1; i >= 0; --i) {
        SoNode* node = path->getNode(i);
        if (!node->isOfType(KxFeedback::getClassTypeId())) continue;
        KxAsset* asset = static_cast<KxFeedback*>(node)->getAsset();
        if (asset != nullptr && asset->isOfType(type)) return asset;
    }
    return nullptr;
}

SoNode* KxPicker::sceneRoot() const {
    KxDocServices* doc = metaMgr != nullptr ? metaMgr->getDoc() : nullptr;
    return doc != nullptr ? doc->getRootGroup() : nullptr;
}

// The path comes back with a reference that the caller must drop. It is taken here because the
// search action owns the path and lets go of it when this function returns.
SoPath* KxPicker::findAssetPath(KxAsset* asset) const {
    SoNode* root = sceneRoot();
    if (asset == nullptr || asset->getProto() == nullptr || root == nullptr) return nullptr;
    ZvSearchAction search;
    search.setNode(asset->getProto());
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    search.apply(root);
    SoPath* path = search.getPath();
    if (path != nullptr) path->ref();
    return path;
}

// Runs a command with its visible flag off. As in the path tool, every result but Failed and
// Cancelled counts as success.
bool KxPicker::executeInvisible(KxCmd* cmd) {
    cmd->setVisible(false);
    const QbCmd::Result result = KxCmdMgr::executeFor(metaMgr, cmd);
    return result != QbCmd::Failed && result != QbCmd::Cancelled;
}

// ---- events ----

void KxPicker::handleEvent(SoHandleEventAction* action) {
    // The children see the event first; the picker acts only on what they leave unhandled.
    ZvGroup::handleEvent(action);
    const SoEvent* event = action->getEvent();
    if (action->isHandled() || event == nullptr || metaMgr == nullptr) return;
    // Set by initDragFromSubSelection and settled at the next event that arrives here unhandled.
    // Because of the delay, the path tool is not removed from its group while it is still handling
    // the press that set the flag.
    if (pendingDeSubSelect) {
        pendingDeSubSelect = false;
        auto* sub = dynamic_cast<KxSubSelectionMgr*>(metaMgr->getSubSelectionMgr());
        if (sub != nullptr && sub->hasSubSelection()) {
            auto* doc = dynamic_cast<KxDoc*>(metaMgr->getDoc());
            // The test needs the sub-selected element, so the tool is removed before the command
            // below ends the sub-selection.
            if (doc != nullptr &&
                kxPickerIsOfType(dynamic_cast<KxAsset*>(sub->getSubSelectedElement()), "PathAsset"))
                KxPathSubSelectionTool::removeFromTools(doc->getToolGroup(), false);
            auto* cmd = new KxDeSubSelectCmd(QbString(), metaMgr);
            const KxElementId id = sub->getSubSelectedElementId();
            cmd->setElement(&id);
            executeInvisible(cmd);
        }
    }
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1))
        press(action);
    else if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1))
        release(action);
    else if (event->isOfType(SoLocation2Event::getClassTypeId()))
        mouseMove(action);
    else if (event->isOfType(SoKeyboardEvent::getClassTypeId()))
        keyEvent(action);
}

// Finds the asset meant by the click, then either passes the press to a path's own tool, gets
// ready to move, or changes the selection. Several of these can follow one press: a plain click on
// a new asset both selects it and prepares its drag.
void KxPicker::press(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    const bool shift = event->wasShiftDown();
    dragging = false;
    pendingTextAsset = nullptr;
    // Kept from the press on: the projector and the pixel gesture both work with this view volume
    // until the next press or nudge replaces it.
    viewVolume = SoViewVolumeElement::get(action->getState());
    const SoPickedPoint* picked = action->getPickedPoint();
    if (picked == nullptr) {
        // Without Shift a click on nothing clears the selection.
        auto* cmd = new KxSetSelectionCmd(QbString(), nullptr);
        cmd->setToggle(shift);
        executeInvisible(cmd);
        action->setHandled();
        return;
    }
    auto* path = picked->getPath();
    auto* selection = dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr());
    if (selection == nullptr) return;
    const KxElementType pathType = KxElementType::fromName(QbString("PathAsset"));
    const KxElementType textType = KxElementType::fromName(QbString("LetterAsset"));
    bool pathFeedback = false, textFeedback = false;
    // Tries path feedback before text feedback and records which one matched, since the two lead
    // to different drags below.
    auto fromFeedback = [&]() -> KxAsset* {
        if (KxAsset* a = findFeedbackFromLeaf(path, pathType)) return pathFeedback = true, a;
        if (KxAsset* a = findFeedbackFromLeaf(path, textType)) return textFeedback = true, a;
        return nullptr;
    };
    KxAsset* a = nullptr;
    // Alt reaches for the innermost asset, whatever is selected. With a selection the click
    // prefers what is already selected, and with none it takes the outermost asset, so a group is
    // picked before its members.
    if (event->wasAltDown()) {
        a = findAssetFromLeaf(path);
        if (a == nullptr) a = fromFeedback();
    } else if (selection->numSelectedElems() > 0) {
        a = findAssetFromLeaf(path);
        if (a == nullptr) a = fromFeedback();
        // The innermost asset may be an unselected member of a selected group; the group is then
        // the one meant.
        if (a != nullptr && !selection->elementIsSelected(a->getId()))
            if (KxAsset* selected = findSelectedAsset(path)) a = selected;
        // Nothing on the path is selected, so the choice starts over from the head. The result no
        // longer comes from feedback, and the flag must say so.
        if (a == nullptr || !selection->elementIsSelected(a->getId())) {
            a = findAssetFromRoot(path);
            pathFeedback = false;
        }
    } else {
        a = findAssetFromRoot(path);
    }
    if (a == nullptr) return;
    // On a path's feedback away from its points the click moves the path.
    bool dropPath = textFeedback;
    if (pathFeedback) {
        auto* pathAsset = dynamic_cast<KxPathAsset*>(a);
        SbVec3f local;
        picked->getObjectToWorld().inverse().multVecMatrix(picked->getPoint(), local);
        int first = 0, second = 0;
        dropPath = pathAsset == nullptr ||
                   !pathAsset->findClosePoint(local, first, second, 0.0001f, 0.001f);
    }

    auto* sub = dynamic_cast<KxSubSelectionMgr*>(metaMgr->getSubSelectionMgr());
    auto* doc = dynamic_cast<KxDoc*>(metaMgr->getDoc());
    ZvGroup* tools = doc != nullptr ? doc->getToolGroup() : nullptr;
    if (sub != nullptr && sub->elementIsSubSelected(a)) {
        if (kxPickerIsOfType(a, "PathAsset")) {
            // The tool must be in the group before the same event is passed on, or this very press
            // would not reach it.
            KxPathSubSelectionTool::bindInTools(tools, metaMgr, a->getId());
            if (tools != nullptr) tools->handleEvent(action);
        } else if (kxPickerIsOfType(a, "LetterAsset")) {
            // A click on a text being edited ends its sub-selection and leaves it ready to be
            // dragged.
            auto* cmd = new KxDeSubSelectCmd(QbString(), metaMgr);
            const KxElementId id = sub->getSubSelectedElementId();
            cmd->setElement(&id);
            executeInvisible(cmd);
            enableTranslation(action, picked, dropPath);
        }
        return;
    }
    // A second plain click on the only selected asset goes into its parts. Shift is left out
    // because it toggles the selection instead.
    if (a->hasPickableParts() && !shift && selection->numSelectedElems() == 1 &&
        selection->getSelectedElement(0) == a) {
        if (kxPickerIsOfType(a, "LetterAsset")) {
            // Whether the click means editing or moving is not known yet: a drag moves the text,
            // and a release without one opens it for editing.
            pendingTextAsset = a;
            pendingTextPoint = picked->getPoint();
            enableTranslation(action, picked, dropPath);
            return;
        }
        if (kxPickerIsOfType(a, "PathAsset") && !dropPath) {
            // Bound before the sub-select command, so that the tool's change notice finds its path
            // already set and returns early. The event then goes to the tool, which can pick a
            // point with the same click.
            KxPathSubSelectionTool::bindInTools(tools, metaMgr, a->getId());
            auto* cmd = new KxSubSelectCmd(QbString(), metaMgr);
            cmd->setElement(a);
            executeInvisible(cmd);
            if (tools != nullptr) tools->handleEvent(action);
            return;
        }
    }
    // A Shift click on a selected asset takes it out of the selection, so no drag is prepared for
    // it.
    if (!selection->elementIsSelected(a->getId()) || !shift)
        enableTranslation(action, picked, dropPath);
    if (selection->numSelectedElems() == 1) {
        // The selected element may be an effect whose manipulated asset was clicked. Selecting
        // that asset would drop the effect, so the click is refused with a beep and the drag
        // prepared just above is switched off.
        auto* effect = dynamic_cast<KxEffect*>(selection->getSelectedElement(0));
        if (effect != nullptr && !effect->disablesAllTools() && effect->getManipAsset() == a) {
            // The selection stays on the effect.
            translationEnabled = false;
            plat::ui::beep(0);
            action->setHandled();
            return;
        }
    }
    auto* cmd = new KxSetSelectionCmd(QbString("doPick"), metaMgr);
    // With toggle on, the asset is added to or taken out of the selection; without it, it becomes
    // the selection.
    cmd->setToggle(shift);
    cmd->setSelection(a);
    executeInvisible(cmd);
    action->setHandled();
}

// Ends the drag if the asset was moved; otherwise a waiting text is opened for editing. In both
// cases the drag state is cleared, including the cached matrix, so the next drag works out its
// axes afresh.
void KxPicker::release(SoHandleEventAction* action) {
    if (!buttonDown) return;
    if (translating) {
        endTranslation(ctrlFlag);
        disableGuideLines();
        translating = false;
    } else if (pendingTextAsset != nullptr) {
        KxAsset* text = pendingTextAsset;
        // Cleared before the commands run, so the waiting text is used once only.
        pendingTextAsset = nullptr;
        auto* cmd = new KxSubSelectCmd(QbString(), metaMgr);
        cmd->setElement(text);
        executeInvisible(cmd);
        KxSetToolCommand::setTool(QbString("Type"));
        // The text tool takes the text over, its caret where it was clicked.
        auto* doc = dynamic_cast<KxDoc*>(metaMgr->getDoc());
        if (ZvGroup* tools = doc != nullptr ? doc->getToolGroup() : nullptr)
            for (int i = 0; i < tools->getNumChildren(); ++i)
                if (auto* letters = dynamic_cast<KxLetterTool*>(tools->getChild(i))) {
                    letters->initializeWithInsertionPoint(text->getId(), pendingTextPoint);
                    break;
                }
    }
    buttonDown = false;
    translationEnabled = false;
    // One reference is dropped here, whether enableTranslation took it or findAssetPath did.
    if (pickPath != nullptr) pickPath->unref();
    pickPath = nullptr;
    selectionToWorld.reset();
    action->setHandled();
}

// Moves of up to 4 pixels from the press are consumed without effect, which lets a slightly shaky
// click still count as a click. Past that, each event updates the amounts and sends a continue
// stage.
void KxPicker::mouseMove(SoHandleEventAction* action) {
    if (!translationEnabled || !buttonDown) return;
    const SoEvent* event = action->getEvent();
    const SbVec2s at = event->getPosition();
    const int dx = at[0] - pressPosition[0], dy = at[1] - pressPosition[1];
    if (!dragging && dx * dx + dy * dy <= 16) {
        action->setHandled();
        return;
    }
    dragging = true;
    ctrlFlag = event->wasCtrlDown();
    shiftFlag = event->wasShiftDown();
    computeTranslationAmount(event->getNormalizedPosition(action->getViewportRegion()));
    // The start stage is sent only once the threshold is passed, so a plain click issues no motion
    // command. It carries a zero amount; the real one follows in the continue stage.
    if (!started) {
        startTranslation(ctrlFlag);
        started = true;
    }
    continueTranslation(ctrlFlag);
    updateStatus(amountX, amountY);
    translating = true;
    action->setHandled();
}

void KxPicker::keyEvent(SoHandleEventAction* action) {
    const auto* key = static_cast<const SoKeyboardEvent*>(action->getEvent());
    const int32_t code = key->getKey();
    const bool down = key->getState() == SoButtonEvent::DOWN;
    // Reacts only when the key's state differs from the flag in use, so the repeats of a held key
    // do not restart the gesture.
    if (translating && ((KxToolEvents::isControlKey(code) && down != ctrlFlag) ||
                        (KxToolEvents::isShiftKey(code) && down != shiftFlag))) {
        handleShiftCtrlKey(key->getNormalizedPosition(action->getViewportRegion()), key);
        action->setHandled();
        return;
    }
    if (KxToolEvents::isArrowKey(code)) handleArrowKey(action);
}

// ---- moves ----

void KxPicker::enableTranslation(SoHandleEventAction* action, const SoPickedPoint* point,
                                 bool dropPath) {
    translationEnabled = true;
    buttonDown = true;
    const SoEvent* event = action->getEvent();
    pressPosition = event->getPosition();
    pressNormalized = event->getNormalizedPosition(action->getViewportRegion());
    if (pickPath != nullptr) pickPath->unref();
    pickPath = nullptr;
    if (!dropPath) {
        pickPath = point->getPath();
        // Referenced because the picked point, and its path with it, belongs to the event action
        // and may not outlive this event.
        pickPath->ref();
    }
    initDrag(point->getPoint(), pressNormalized);
}

// Fixes the plane through the picked point first, since the projector needs it to turn the press
// position into startPoint.
void KxPicker::initDrag(const SbVec3f& point, const SbVec2f& position) {
    anchor = point;
    initTranslation();
    startPoint = projector.project(position);
    // An arrow key may still be held when the mouse goes down. Its nudge gets an end stage while
    // nudging is still true, which keeps that stage unchained.
    if (nudging) {
        endTranslation(ctrlFlag);
        nudging = false;
    }
    dragInitialised = true;
}

// Called by the path tool when a press hit none of the path's parts. The view volume is stored
// first because initDrag reads it.
void KxPicker::initDragFromSubSelection(const SbVec3f& point, const SbVec2f& position,
                                        const SbViewVolume& volume) {
    viewVolume = volume;
    pendingDeSubSelect = true;
    buttonDown = true;
    translationEnabled = true;
    pressNormalized = position;
    initDrag(point, position);
}

// Sets up what the stages share: the plane through anchor facing the view, the projector on it,
// and the right and up axes for amounts and constraints. anchor and viewVolume must be set by
// then.
void KxPicker::initTranslation() {
    started = false;
    translating = false;
    // These values serve when there is no viewer; otherwise getViewBasis replaces up and
    // direction.
    SbVec3f up(0, 1, 0), dir = viewVolume.getProjectionDirection(), origin;
    auto* doc = metaMgr != nullptr ? dynamic_cast<KxDoc*>(metaMgr->getDoc()) : nullptr;
    if (KxTarnelViewer* viewer = doc != nullptr ? doc->getViewer() : nullptr) {
        float fieldOfView = 0;
        int id = 0;
        viewer->getViewBasis(up, dir, origin, fieldOfView, id);
    }
    upAxis = up;
    // The order of the product matters: looking along (0, 0, -1) with up (0, 1, 0) it gives (1, 0,
    // 0), to the right. Swapped, it would point left.
    rightAxis = dir.cross(up);
    movePlane = std::make_unique<SbPlane>(dir, anchor);
    projector.setViewVolume(viewVolume);
    projector.setWorkingSpace(SbMatrix::identity());
    projector.setPlane(*movePlane);
}

// Finds the matrix from the asset's space to the world, using the pick path or, failing that, the
// path of the first selected asset. If neither exists the identity is used, and the asset's axes
// are taken to be the world's.
void KxPicker::computeSelectionToWorld() {
    if (pickPath == nullptr) {
        auto* selection = dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr());
        if (selection != nullptr && selection->numSelectedElems() > 0)
            pickPath = findAssetPath(dynamic_cast<KxAsset*>(selection->getSelectedElement(0)));
    }
    if (selectionToWorld == nullptr) selectionToWorld = std::make_unique<SbMatrix>();
    if (pickPath == nullptr) {
        *selectionToWorld = SbMatrix::identity();
        return;
    }
    SoGetMatrixAction matrix{SbViewportRegion(1, 1)};
    matrix.apply(pickPath);
    *selectionToWorld = matrix.getMatrix();
}

// Issues one stage of the move. Ctrl selects the gesture that takes a world vector; without it the
// gesture takes a screen offset. Both work in movePlane, and without one nothing is issued.
void KxPicker::runTranslation(bool ctrl, int stage, bool zero, bool chainable) {
    if (movePlane == nullptr) return;
    // The start stage has no motion by definition, and a cancel asks for zero in the later stages
    // as well.
    const bool still = zero || stage == 0;
    KxMotionCmd* cmd = nullptr;
    JwMotionGesture* gesture = nullptr;
    if (ctrl) {
        auto* g = new JwTranslateInPlaneGesture(SbMatrix::identity(), *movePlane);
        g->setMotionAmount(still ? SbVec3f(0, 0, 0) : worldTranslation);
        gesture = g;
        cmd = new KxTranslateInPlaneCmd(QbString(), nullptr);
    } else {
        auto* g = new KxTranslatePixelsInPlaneGesture(anchor, movePlane->getNormal(), viewVolume);
        g->setMotionAmount(still ? SbVec2f(0, 0) : screenOffset);
        gesture = g;
        cmd = new KxTranslatePixelsInPlaneCmd(QbString(), nullptr);
    }
    cmd->setGesture(gesture);
    cmd->setGestureStage(stage);
    // The end stage is chained only after a Shift or Ctrl change has split the drag, which clears
    // dragInitialised. An unbroken drag or a nudge ends unchained.
    if (chainable && !dragInitialised && !nudging) cmd->setChained(true);
    KxCmdMgr::executeFor(metaMgr, cmd);
}

void KxPicker::startTranslation(bool ctrl) { runTranslation(ctrl, 0, false, false); }
void KxPicker::continueTranslation(bool ctrl) { runTranslation(ctrl, 1, false, false); }

void KxPicker::endTranslation(bool ctrl) {
    runTranslation(ctrl, 2, false, true);
    clearStatus();
}

// Takes the move back by continuing with a zero amount and then ending with zero. ctrl must be the
// mode the gesture was started in.
void KxPicker::cancelTranslation(bool ctrl) {
    if (!translating) return;
    runTranslation(ctrl, 1, true, false);
    runTranslation(ctrl, 2, true, true);
    clearStatus();
}

// Splits a world move into right and up parts in points. A move of 0.5 to the right and 0.25 down
// gives 36 and -18.
void KxPicker::amountsFrom(const SbVec3f& move) {
    amountX = move.dot(rightAxis) * kxPickerPoints;
    amountY = move.dot(upAxis) * kxPickerPoints;
}

// Fills in the amount that runTranslation will read for the current mode: worldTranslation with
// Ctrl, screenOffset without. The flags must therefore be up to date before the call. Guide lines
// show only while Shift constrains the move.
void KxPicker::computeTranslationAmount(const SbVec2f& position) {
    const SbVec3f p = projector.project(position);
    if (shiftFlag && ctrlFlag) {
        // This call also sets amountX and amountY, which is why amountsFrom is not used in this
        // branch.
        const SbVec3f q = getClosestAssetAxisPoint(position);
        worldTranslation = q - startPoint;
        enableGuideLines(q);
    } else if (shiftFlag) {
        const SbVec3f q = getClosestPlaneAxisPoint(position);
        SbVec3f onScreen;
        viewVolume.projectToScreen(q, onScreen);
        // The constrained point is projected back to the screen, as the pixel gesture takes an
        // offset in normalised screen units and not a world vector.
        screenOffset = SbVec2f(onScreen[0], onScreen[1]) - pressNormalized;
        amountsFrom(q - startPoint);
        enableGuideLines(q);
    } else if (ctrlFlag) {
        worldTranslation = p - startPoint;
        amountsFrom(worldTranslation);
        disableGuideLines();
    } else {
        screenOffset = position - pressNormalized;
        amountsFrom(p - startPoint);
        disableGuideLines();
    }
}

SbVec3f KxPicker::getClosestPlaneAxisPoint(const SbVec2f& position) {
    const SbVec3f p = projector.project(position);
    // Horizontal, vertical and the two diagonals. The diagonals are longer than the axes, but the
    // helper normalises them. For a point 3 right and 2 up, the rising diagonal is nearest and
    // gives 2.5 and 2.5.
    const SbVec3f directions[4] = {rightAxis, upAxis, upAxis + rightAxis, upAxis - rightAxis};
    SbVec3f best = kxPickerClosestOnLine(anchor, directions[0], p);
    for (int i = 1; i < 4; ++i) {
        const SbVec3f q = kxPickerClosestOnLine(anchor, directions[i], p);
        if ((q - p).length() < (best - p).length()) best = q;
    }
    return best;
}

SbVec3f KxPicker::getClosestAssetAxisPoint(const SbVec2f& position) {
    const SbVec3f p = projector.project(position);
    // Worked out at the first need and kept until the release.
    if (selectionToWorld == nullptr) computeSelectionToWorld();
    SbVec3f axes[3];
    const SbVec3f units[3] = {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)};
    for (int i = 0; i < 3; ++i) {
        selectionToWorld->multDirMatrix(units[i], axes[i]);
        // The matrix may scale the axes; at unit length the products below are true distances.
        axes[i].normalize();
    }
    int nearest = 0;
    SbVec3f best = kxPickerClosestOnLine(anchor, axes[0], p);
    for (int i = 1; i < 3; ++i) {
        const SbVec3f q = kxPickerClosestOnLine(anchor, axes[i], p);
        if ((q - p).length() < (best - p).length()) best = q, nearest = i;
    }
    amountX = (best - anchor).dot(axes[nearest]) * kxPickerPoints;
    // Marks a move along a single axis, for which updateStatus shows one number.
    amountY = kxPickerOneAmount;
    return best;
}

// Switches mode in the middle of a drag: the old gesture is cancelled with the old flag, then a
// new one is started and brought to the current position. Changing ctrlFlag before the cancel
// would send the zero stages to the wrong kind of gesture.
void KxPicker::handleShiftCtrlKey(const SbVec2f& position, const SoEvent* event) {
    cancelTranslation(ctrlFlag);
    ctrlFlag = event->wasCtrlDown();
    shiftFlag = event->wasShiftDown();
    computeTranslationAmount(position);
    startTranslation(ctrlFlag);
    continueTranslation(ctrlFlag);
    updateStatus(amountX, amountY);
    // The end stage joins what went before into one step.
    dragInitialised = false;
}

// The first key press starts a nudge, each further press or repeat adds a step, and the key's
// release ends it. It does nothing during a mouse drag or when the first selected element is not
// an asset.
void KxPicker::handleArrowKey(SoHandleEventAction* action) {
    auto* selection = dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr());
    KxAsset* asset = selection != nullptr && selection->numSelectedElems() > 0
                         ? dynamic_cast<KxAsset*>(selection->getSelectedElement(0))
                         : nullptr;
    if (buttonDown || asset == nullptr) return;
    // Nudges are measured in screen offsets, so the mode is forced to the one without Ctrl.
    ctrlFlag = false;
    const auto* key = static_cast<const SoKeyboardEvent*>(action->getEvent());
    if (key->getState() == SoButtonEvent::DOWN) {
        if (!nudging) {
            SoPath* path = findAssetPath(asset);
            if (path == nullptr) return;
            SoGetBoundingBoxAction box{SbViewportRegion(1, 1)};
            box.apply(path);
            path->unref();
            viewVolume = SoViewVolumeElement::get(action->getState());
            nudging = true;
            // No mouse position exists here, so the centre of the asset's bounding box serves as
            // the anchor. It has to be set before initTranslation lays the plane through it.
            anchor = box.getBoundingBox().getCenter();
            screenOffset = SbVec2f(0, 0);
            initTranslation();
            startTranslation(false);
        }
        SbVec3f s0, s1;
        viewVolume.projectToScreen(anchor, s0);
        // One point per key press, or ten with Shift.
        const float step = key->wasShiftDown() ? 10.0f : 1.0f;
        // Right is the default because keyEvent lets only arrow keys through and the other three
        // are tested below.
        SbVec3f direction = rightAxis;
        const int32_t code = key->getKey();
        if (code == KxToolEvents::kDownArrow)
            direction = -upAxis;
        else if (code == KxToolEvents::kUpArrow)
            direction = upAxis;
        else if (code == KxToolEvents::kLeftArrow)
            direction = -rightAxis;
        const SbVec3f offset = direction * (step / kxPickerPoints);
        viewVolume.projectToScreen(anchor + offset, s1);
        // The offset grows by one step per key event, as each continue stage carries the whole
        // distance since the start. After three plain presses to the right it stands for 3 points,
        // while the status shows the latest step.
        screenOffset += SbVec2f(s1[0] - s0[0], s1[1] - s0[1]);
        continueTranslation(false);
        amountsFrom(offset);
        updateStatus(amountX, amountY);
        action->setHandled();
    } else if (nudging) {
        // Comes before the two resets: the end stage still needs the final offset, and
        // runTranslation still has to see nudging as true.
        endTranslation(false);
        nudging = false;
        screenOffset = SbVec2f(0, 0);
        action->setHandled();
    }
}

// ---- feedback ----

void KxPicker::enableGuideLines(const SbVec3f& q) {
    const SbVec3f ends[2] = {anchor, q};
    guideLines->setLines(1, ends);
    auto* geometry = new SoSeparator;
    auto* color = new SoBaseColor;
    color->rgb.setValue(SbColor(0.95f, 0.95f, 0));
    geometry->addChild(color);
    auto* light = new SoLightModel;
    light->model.setValue(SoLightModel::BASE_COLOR);
    geometry->addChild(light);
    auto* hints = new SoShapeHints;
    hints->vertexOrdering.setValue(SoShapeHints::COUNTERCLOCKWISE);
    hints->shapeType.setValue(SoShapeHints::SOLID);
    geometry->addChild(hints);
    auto* sphere = new SoSphere;
    sphere->radius.setValue(0.025f);
    for (const SbVec3f& at : ends) {
        auto* end = new SoSeparator;
        auto* transform = new SoTransform;
        transform->translation.setValue(at);
        end->addChild(transform);
        // Both ends share one sphere node; the separators keep each transform to its own end.
        end->addChild(sphere);
        geometry->addChild(end);
    }
    guideLines->setGeometry(geometry);
    guideLines->enable(true);
}

void KxPicker::disableGuideLines() { guideLines->enable(false); }

void KxPicker::updateStatus(float x, float y) {
    // Just below the mark set by getClosestAssetAxisPoint, so the comparison does not hang on an
    // exact float.
    if (y >= 999998.0f) {
        updateStatus(x);
        return;
    }
    const std::string unit = kxPickerText(208);
    // The numbers are printed without sign, so the sign of x chooses between texts 203 and 202,
    // and that of y between 204 and 205. Zero counts as positive.
    const std::string text = kxPickerText(x >= 0 ? 203 : 202) + kxPickerFormat("%.2f", x) + unit +
                             kxPickerText(209) + kxPickerText(y >= 0 ? 204 : 205) +
                             kxPickerFormat("%.2f", y) + unit;
    if (KxApp* app = KxApp::getApp()) app->setStatusText(0, text.c_str());
}

// Shows the size of a move along one asset axis, without its direction.
void KxPicker::updateStatus(float x) {
    const std::string text = kxPickerFormat("%5.2f", x) + kxPickerText(208);
    if (KxApp* app = KxApp::getApp()) app->setStatusText(0, text.c_str());
}

void KxPicker::clearStatus() {
    // Blanks take the place of the last amount once a move has ended or been cancelled.
    if (KxApp* app = KxApp::getApp()) app->setStatusText(0, "                ");
}
