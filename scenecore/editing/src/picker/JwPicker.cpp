/*
 * Turns a click on the geometry below the picker into a pick command. A press of button 1 stores a
 * referenced copy of the picked path, and the release makes a second one. Only when both run
 * through the same nodes does a JwPickCommand go to the command manager and the event count as
 * handled. Pressing on one thing and releasing on another therefore picks nothing, while pressing
 * and releasing off the picker's geometry is a click with a null path.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwSelectionCommands.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/ZvProtoUse.h>

SO_NODE_SOURCE(JwPicker, ZvGroup);

void JwPicker::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwPicker, ZvGroup, "Picker");
}

JwPicker::JwPicker() {
    SO_NODE_CONSTRUCTOR(JwPicker);
    SO_NODE_IS_BUILT_IN();
}

JwPicker::~JwPicker() {
    if (pressPath != nullptr) pressPath->unref();
}

namespace {

// A referenced copy of the picked path when it passes the picker.
SoPath* jwPickerPathBelow(SoHandleEventAction* action, const SoNode* picker) {
    const SoPickedPoint* point = action->getPickedPoint();
    SoPath* path = point != nullptr ? point->getPath() : nullptr;
    if (path == nullptr || !path->containsNode(picker)) return nullptr;
    SoPath* copy = path->copy();
    copy->ref();
    return copy;
}

bool jwPickerSamePath(const SoPath* a, const SoPath* b) {
    if (a == nullptr || b == nullptr) return a == b;
    if (a->getFullLength() != b->getFullLength()) return false;
    // The head has no parent in the path, so its child index is left out. The indices below it
    // tell apart two uses of one node under the same parent.
    for (int i = 0; i < a->getFullLength(); ++i)
        if (a->getNode(i) != b->getNode(i) || (i > 0 && a->getIndex(i) != b->getIndex(i)))
            return false;
    return true;
}

// Ends the path at the last node that carries an object, above any PROTO
// instance: the instance's own nodes are not edited one by one.
void jwPickerShorten(SoPath* path) {
    while (path->getFullLength() > 0) {
        SoNode* tail = path->getNode(path->getFullLength() - 1);
        if (tail->isOfType(ZvNode::getClassTypeId()) &&
            static_cast<ZvNode*>(tail)->getObject() != nullptr)
            break;
        path->truncate(path->getFullLength() - 1);
    }
    // The scan starts at the head, so with nested instances the outermost decides. For root,
    // group, instance, shape the cut at 2 leaves root and group.
    for (int i = 0; i < path->getFullLength(); ++i) {
        if (path->getNode(i)->isOfType(ZvProtoUse::getClassTypeId())) {
            path->truncate(i);
            break;
        }
    }
}

}  // namespace

void JwPicker::handleEvent(SoHandleEventAction* action) {
    // The children see the event first. A release they handled is dropped below, but a press is
    // recorded either way.
    ZvGroup::handleEvent(action);
    const SoEvent* event = action->getEvent();
    if (event == nullptr || !event->isOfType(SoMouseButtonEvent::getClassTypeId())) return;
    const auto* button = static_cast<const SoMouseButtonEvent*>(event);
    if (button->getButton() != SoMouseButtonEvent::BUTTON1) return;
    if (button->getState() == SoButtonEvent::DOWN) {
        if (pressPath != nullptr) pressPath->unref();
        pressPath = jwPickerPathBelow(action, this);
        return;
    }
    if (button->getState() != SoButtonEvent::UP || action->isHandled()) return;
    SoPath* releasePath = jwPickerPathBelow(action, this);
    if (jwPickerSamePath(pressPath, releasePath)) {
        auto* pick = new JwPickCommand;
        pick->ref();
        // Shortening waits until the full paths are compared; otherwise two different parts under
        // one object would pass as the same click.
        if (releasePath != nullptr) jwPickerShorten(releasePath);
        pick->pickPath.setValue(releasePath);
        pick->shiftDown.setValue(event->wasShiftDown());
        pick->controlDown.setValue(event->wasCtrlDown());
        if (JwCommandManager* manager = JwManagerManager::getCommandManager())
            manager->execute(pick, 1);
        pick->unref();
        action->setHandled();
    }
    if (releasePath != nullptr) releasePath->unref();
}
