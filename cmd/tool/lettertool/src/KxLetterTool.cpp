/*
 * Turns button 1 and pointer events into caret and selection changes on one text, which the tool
 * holds only by its id. A press settles the text, its selection and the draw plane, then
 * setInsertionPoint places the caret or, with no asset found, createText makes a text through a
 * run of commands. Moves while the button is down select from the anchor that the press or
 * double-click stored. The transform kept with the draw plane takes world points into the text's
 * own space, so it has to be in place before a character is looked up. A change of subselection
 * can make the tool let go of its text, and resume() takes up the subselected one again after a
 * temporary tool.
 */
#include <LetterAsset/KxCreateLetterAssetCommand.h>
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxTypeSelection.h>
#include <app/KxToolCommands.h>
#include <assetkit/KxAssetSetTransformCmd.h>
#include <basics/QbCallbackObj.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <lettertool/KxLetterTool.h>
#include <lettertool/KxSetLetterToolCommand.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <scenecore/JwEditorEvents.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPickedPoint.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxSubSelectCmd.h>

#include <algorithm>

SO_NODE_SOURCE(KxLetterTool, KxAssetTool);

namespace {

const QbStartupTask kxLetterToolDllTask("FuncRegisterKxLetterToolDll", 10,
                                        &RegisterKxLetterToolDll);
const QbStartupTask kxSetLetterToolTask("FuncRegisterSetLetterToolCommand", 100,
                                        &RegisterSetLetterToolCommand);

// Pick radius of the text tool, in pixels.
constexpr float kxLetterPickRadius = 10.0f;

// Null without a meta manager or when its manager is of another class, so callers check the
// result.
KxSelectionMgr* kxLetterSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

KxSubSelectionMgr* kxLetterSubSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr()) : nullptr;
}

// A tool without a text carries an invalid id, which gives null here without a lookup.
KxAsset* kxLetterFind(KxMetaMgr* meta, const KxElementId& id) {
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    return assets != nullptr && id.isValid() ? assets->findAsset(&id) : nullptr;
}

// One selected element, and it is the asset of that id.
bool kxLetterOnlySelected(KxMetaMgr* meta, const KxElementId& id) {
    KxSelectionMgr* selection = kxLetterSelection(meta);
    // The count is tested first, so element 0 exists when its id is read.
    return selection != nullptr && selection->numSelectedElems() == 1 &&
           selection->getSelectedElement(0)->getId()->getIdNum() == id.getIdNum();
}

// A run of the creation sequence: false ends the sequence.
bool kxLetterRun(KxMetaMgr* meta, KxCmd* cmd, bool chained) {
    cmd->setChained(chained);
    const QbCmd::Result result = KxCmdMgr::executeFor(meta, cmd);
    // Failed and cancelled both end the sequence; any other result lets it go on.
    return result != QbCmd::Failed && result != QbCmd::Cancelled;
}

}  // namespace

void KxLetterTool::initClass() {
    KxAssetTool::initClass();
    // Each constructor calls initClass, so the test keeps the type from being registered twice.
    // The base class goes first because the new type names it as its parent.
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxLetterTool, KxAssetTool, "KxLetterTool");
}

KxLetterTool::KxLetterTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxLetterTool);
}

KxLetterTool::~KxLetterTool() {
    // Takes out the same function and pointer that setMetaMgr added; otherwise the manager would
    // call a destroyed tool.
    if (KxSubSelectionMgr* sub = kxLetterSubSelection(metaMgr))
        sub->removeCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &subSelectionChangedCB,
                            this);
}

void KxLetterTool::setMetaMgr(KxMetaMgr* mgr) {
    // Must run before the base call, while metaMgr still leads to the old manager. With a null mgr
    // the tool is left without a callback.
    if (KxSubSelectionMgr* old = kxLetterSubSelection(metaMgr))
        old->removeCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &subSelectionChangedCB,
                            this);
    KxAssetTool::setMetaMgr(mgr);
    if (KxSubSelectionMgr* sub = kxLetterSubSelection(metaMgr))
        sub->addCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &subSelectionChangedCB, this);
}

KxLetterAsset* KxLetterTool::letterAsset() const {
    // Looked up at each use, so a text deleted in the meantime gives null and not a stale pointer.
    // An asset of another class gives null too.
    return dynamic_cast<KxLetterAsset*>(kxLetterFind(metaMgr, assetId));
}

SbVec3f KxLetterTool::toAssetSpace(const SbVec3f& world) const {
    if (!hasTransform) return world;
    SbVec3f local;
    assetTransformInverse.multVecMatrix(world, local);
    return local;
}

void KxLetterTool::handleEvent(SoHandleEventAction* action) {
    // Set before the handlers ask for the picked point, so that their pick uses this radius.
    action->setPickRadius(kxLetterPickRadius);
    const SoEvent* event = action->getEvent();
    if (event->isOfType(JwDoubleClickEvent::getClassTypeId())) {
        doubleClick(action);
        return;
    }
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        // A press that returns false stays unhandled and is left to others.
        if (press(action)) action->setHandled();
        return;
    }
    if (SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1)) {
        // A release without a press of this tool's own is not consumed.
        if (!pressed) return;
        pressed = false;
        action->setHandled();
        return;
    }
    if (event->isOfType(SoLocation2Event::getClassTypeId()) && pressed) drag(action);
}

// Returns whether the event is used up. On the way it makes sure that the text under the pointer
// is held, selected and subselected, and that a draw plane exists, before the caret is placed.
bool KxLetterTool::press(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    pressPosition = event->getPosition();
    pressed = true;
    if (const SoPickedPoint* picked = action->getPickedPoint()) {
        const SbVec3f p = picked->getPoint();
        const KxElementType& type = KxLetterAsset::getClassTypeId();
        KxAsset* text = pickedAsset(picked->getPath(), type, true);
        if (text == nullptr) text = pickedFeedback(picked->getPath(), type, true);
        if (text == nullptr) {
            // A tool that already holds a text keeps it when the click hits none, and
            // setInsertionPoint then moves the caret within that text. Only a tool without one
            // starts afresh.
            if (!assetId.isValid()) reInitialize();
        } else {
            const SbMatrix toWorld = text->getLclToWorldMatrix(0);
            if (!assetId.isValid() || assetId.getIdNum() != text->getId()->getIdNum()) {
                if (!updateAssetId(text)) {
                    // The text could not be taken over. The click is used up, but with pressed
                    // cleared the following moves do not drag.
                    pressed = false;
                    return true;
                }
            }
            // Only the single selected element is edited. Otherwise the tool lets go of the text
            // and leaves the event unhandled.
            if (!kxLetterOnlySelected(metaMgr, assetId)) {
                reInitialize();
                pressed = false;
                return false;
            }
            KxSubSelectionMgr* sub = kxLetterSubSelection(metaMgr);
            // Skipped when the text is already the only subselected element, so repeated clicks in
            // it run no further commands. assetId names the text by now, so subSelectionChanged
            // ignores a change to that id.
            if (sub != nullptr &&
                (sub->numSubSelectedElems() != 1 ||
                 sub->getSubSelectedElementId().getIdNum() != assetId.getIdNum())) {
                auto* subSelect = new KxSubSelectCmd(QbString(), metaMgr);
                subSelect->setElement(text);
                subSelect->setVisible(false);
                KxCmdMgr::executeFor(metaMgr, subSelect);
            }
            getDrawPlane(p, toWorld);
        }
    } else if (!assetId.isValid()) {
        reInitialize();
    }
    // Reached without a plane when no text was hit or held before. The plane is needed to turn the
    // pointer position into a world point.
    if (drawPlane == nullptr) getDrawPlaneFromMousePick(action);
    setInsertionPoint(getWorldSpacePoint(event, action->getState(), action), event->wasShiftDown());
    return true;
}

void KxLetterTool::drag(SoHandleEventAction* action) {
    const SbVec2s at = action->getEvent()->getPosition();
    const int dx = at[0] - pressPosition[0], dy = at[1] - pressPosition[1];
    // More than four pixels from the press, compared as squares: (4, 0) gives 16 and does nothing,
    // (4, 1) gives 17 and selects. A slightly shaky click thus keeps its caret.
    if (dx * dx + dy * dy > 16) {
        const SbVec3f local = toAssetSpace(getWorldSpacePoint(action));
        if (KxLetterAsset* text = letterAsset()) {
            const long c = text->getCharFromPoint(local);
            // The ends are put in order because the pointer may be before the anchor: anchor 5 and
            // character 2 select 2 to 5.
            text->setSelection(
                KxTypeSelection(std::min<long>(c, anchor), std::max<long>(c, anchor)));
        }
    }
    action->setHandled();
}

void KxLetterTool::doubleClick(SoHandleEventAction* action) {
    pressPosition = action->getEvent()->getPosition();
    // Set here as well, so that moves after a double-click drag and the release is consumed.
    pressed = true;
    KxLetterAsset* text = assetId.isValid() ? letterAsset() : nullptr;
    if (text != nullptr && action->getPickedPoint() != nullptr) {
        anchor =
            static_cast<int32_t>(text->getCharFromPoint(toAssetSpace(getWorldSpacePoint(action))));
        KxTypeSelection word(0, 0);
        const unsigned long words = text->getNumWords();
        // Steps through the words until one ends at or after the clicked character. With words
        // ending at 5 and 11 and a click at 8, the first is passed over and the second is taken.
        // Past the last word, the last one stays.
        for (unsigned long i = 0; i < words && word.getEnd() < anchor; ++i)
            word = text->getWordSelection(static_cast<long>(i));
        // The start is the fixed end, so a later Shift+click moves the end of the word, and a drag
        // selects from the word's first character.
        word.setAnchor(AnchorStart);
        text->setSelection(word);
        anchor = static_cast<int32_t>(word.getStart());
    }
    action->setHandled();
}

bool KxLetterTool::setInsertionPoint(const SbVec3f& world, bool extend) {
    const SbVec3f local = toAssetSpace(world);
    if (KxAsset* existing = kxLetterFind(metaMgr, assetId)) {
        auto* text = dynamic_cast<KxLetterAsset*>(existing);
        // An asset of another class under this id is left alone, and no new text is made.
        if (text == nullptr) return true;
        const long c = text->getCharFromPoint(local);
        anchor = static_cast<int32_t>(c);
        if (!extend) {
            text->setSelection(KxTypeSelection(c, c));
            return true;
        }
        // The anchored end stays and the other moves to the character. With 3 to 7 anchored at 3,
        // a click at 1 gives 1 to 3, now anchored at its end, and the tool's anchor is still 3.
        KxTypeSelection s = text->getSelection();
        if (s.getAnchor() == AnchorStart)
            s.setEnd(c, -1);
        else
            s.setStart(c, -1);
        s.makeValid(text->getNumChars());
        // Extending past the fixed end swaps the ends: the anchor stays the
        // end that did not move.
        anchor = static_cast<int32_t>(s.getAnchor() == AnchorStart ? s.getStart() : s.getEnd());
        text->setSelection(s);
        return true;
    }
    // Also reached when the id is set but its asset no longer exists.
    return createText(world);
}

bool KxLetterTool::createText(const SbVec3f& world) {
    auto* create = new KxCreateLetterAssetCommand(QbString(), metaMgr);
    // The first command runs unchained and the later ones chained to it. Each failure stops the
    // sequence at once.
    if (!kxLetterRun(metaMgr, create, false)) return false;
    auto* text = dynamic_cast<KxLetterAsset*>(create->getAsset());
    if (text == nullptr) return false;
    // Set before the subselection command below, so that subSelectionChanged recognises the new
    // text as its own and does not reset the tool.
    assetId = *text->getId();

    auto* select = new KxSetSelectionCmd(QbString("SetSelection"), metaMgr);
    select->setSelection(text);
    if (!kxLetterRun(metaMgr, select, true)) return false;
    auto* subSelect = new KxSubSelectCmd(QbString(), metaMgr);
    subSelect->setElement(text);
    if (!kxLetterRun(metaMgr, subSelect, true)) return false;

    // A transform already there keeps its rotation and scale, so the text takes the orientation of
    // the draw plane. Without one the text is only moved to the point.
    if (hasTransform) {
        SbVec3f t, s;
        SbRotation r, so;
        assetTransform.getTransform(t, r, s, so, SbVec3f(0, 0, 0));
        assetTransform.setTransform(t + world, r, s, so);
    } else {
        hasTransform = true;
        assetTransform.setTranslate(world);
    }
    // Has to follow every change of assetTransform, because toAssetSpace uses only the inverse.
    assetTransformInverse = assetTransform.inverse();
    auto* place = new KxAssetSetTransformCmd(QbString(), nullptr);
    place->setAssetId(&assetId);
    place->setTransform(assetTransform);
    if (!kxLetterRun(metaMgr, place, true)) return false;

    text->setSelection(KxTypeSelection(0, 0));
    anchor = 0;
    return true;
}

void KxLetterTool::initializeWithInsertionPoint(const KxElementId* text, const SbVec3f& world) {
    if (text == nullptr) return;
    assetId = *text;
    // The caret is placed only when the id leads to a text, so this path never creates one. The
    // plane comes first, since setInsertionPoint converts the point with the transform.
    if (KxLetterAsset* letters = letterAsset()) {
        getDrawPlane(world, letters->getLclToWorldMatrix(0));
        setInsertionPoint(world, false);
    }
}

void KxLetterTool::resume() {
    KxSelectionMgr* selection = kxLetterSelection(metaMgr);
    KxSubSelectionMgr* sub = kxLetterSubSelection(metaMgr);
    // Each early return leaves the tool as it was. It goes on only when the first selected element
    // is a text that is also subselected, and the caret in that text is not touched.
    if (selection == nullptr || sub == nullptr || selection->numSelectedElems() == 0) return;
    auto* text = dynamic_cast<KxLetterAsset*>(selection->getSelectedElement(0));
    if (text == nullptr || !sub->elementIsSubSelected(text) || !updateAssetId(text)) return;
    const SbMatrix toWorld = text->getLclToWorldMatrix(0);
    SbVec3f origin;
    // There is no click to take a point from, so the plane goes through the text's origin in world
    // space.
    toWorld.multVecMatrix(SbVec3f(0, 0, 0), origin);
    getDrawPlane(origin, toWorld);
}

void KxLetterTool::subSelectionChangedCB(QbCallbackObj*, void* tool, void* change) {
    if (tool != nullptr && change != nullptr)
        static_cast<KxLetterTool*>(tool)->subSelectionChanged(
            *static_cast<const KxSubSelectionChange*>(change));
}

void KxLetterTool::subSelectionChanged(const KxSubSelectionChange& change) {
    // Nothing to let go of, or the change is to the text already held, as after the tool's own
    // subselection command.
    if (!assetId.isValid() || assetId.getIdNum() == change.newId.getIdNum()) return;
    KxAsset* asset = kxLetterFind(metaMgr, assetId);
    auto* text = dynamic_cast<KxLetterAsset*>(asset);
    if (text == nullptr) {
        reInitialize();
        return;
    }
    // A text with characters that is still the only selected element is let go, so the next click
    // outside a text can start a new one. An empty text stays held.
    if (text->getNumChars() > 0 && kxLetterOnlySelected(metaMgr, assetId)) reInitialize();
}

void RegisterKxLetterToolDll() { KxResourceMgr::Register(QbString("lettertool")); }

void RegisterSetLetterToolCommand() {
    new KxSetLetterToolCommand;
    // A temporary tool let go of goes back to typing in the text.
    KxToolCommands::addResumer([](ZvNode* tool, bool pen) {
        // A pen or a tool of another class gives null, and the false returned then says that this
        // resumer did not take the tool.
        auto* letterTool = pen ? nullptr : dynamic_cast<KxLetterTool*>(tool);
        if (letterTool == nullptr) return false;
        letterTool->resume();
        return true;
    });
}
