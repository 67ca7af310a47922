#include <app/KxTarnelViewer.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSeparator.h>
#include <toolcommand/KxToolEvents.h>

namespace {

// The modifiers of the last key event: a modifier's own release comes
// without its flag, so the one that was held tells which key went up.
plat::ui::Mods kxToolEventsHeld;
// Key events carry no position: they take the pointer's last one.
SbVec2s kxToolEventsPointer(0, 0);

// The key code of a key event; 0 for keys the tools leave alone.
int32_t kxToolEventsKeyOf(const plat::ui::KeyEvent& event) {
    using plat::ui::Key;
    switch (event.key) {
        case Key::Left: return KxToolEvents::kLeftArrow;
        case Key::Right: return KxToolEvents::kRightArrow;
        case Key::Up: return KxToolEvents::kUpArrow;
        case Key::Down: return KxToolEvents::kDownArrow;
        case Key::None: break;
        default: return 0;
    }
    const plat::ui::Mods& was = kxToolEventsHeld;
    if (event.kind == plat::ui::KeyEvent::Down) {
        if (event.mods.shift && !was.shift) return KxToolEvents::kLeftShift;
        if (event.mods.ctrl && !was.ctrl) return KxToolEvents::kLeftControl;
        if (event.mods.alt && !was.alt) return KxToolEvents::kLeftAlt;
    } else {
        if (was.shift && !event.mods.shift) return KxToolEvents::kLeftShift;
        if (was.ctrl && !event.mods.ctrl) return KxToolEvents::kLeftControl;
        if (was.alt && !event.mods.alt) return KxToolEvents::kLeftAlt;
    }
    return 0;
}

void kxToolEventsStamp(SoEvent& event, const plat::ui::Mods& mods) {
    event.setShiftDown(mods.shift);
    event.setCtrlDown(mods.ctrl);
    event.setAltDown(mods.alt);
    SbTime time;
    time.setMsecValue(
        static_cast<unsigned long>(plat::ui::Backend::current().input().messageTime()));
    event.setTime(time);
}

}  // namespace

namespace KxToolEvents {

bool sendEvent(KxTarnelViewer& viewer, SoEvent& event) {
    SoNode* scene = viewer.getSceneGraph();
    if (scene == nullptr || viewer.getCamera() == nullptr) return false;
    // The camera first, as the viewer draws: the tools see its view volume.
    auto* root = new SoSeparator;
    root->ref();
    root->addChild(viewer.getCamera());
    root->addChild(scene);
    SoHandleEventAction action{SbViewportRegion(viewer.getSize())};
    action.setEvent(&event);
    action.apply(root);
    const bool handled = action.isHandled();
    root->unref();
    return handled;
}

bool send(KxTarnelViewer& viewer, const plat::ui::MouseEvent* mouse,
          const plat::ui::KeyEvent* key) {
    if (mouse != nullptr) {
        const SbVec2s at(short(mouse->at.x), short(viewer.getSize()[1] - 1 - mouse->at.y));
        kxToolEventsPointer = at;
        using plat::ui::MouseAction;
        if (mouse->action == MouseAction::Move) {
            SoLocation2Event move;
            move.setPosition(at);
            kxToolEventsStamp(move, mouse->mods);
            return sendEvent(viewer, move);
        }
        if (mouse->action != MouseAction::LeftDown && mouse->action != MouseAction::LeftUp)
            return false;
        SoMouseButtonEvent button;
        button.setButton(SoMouseButtonEvent::BUTTON1);
        button.setState(mouse->action == MouseAction::LeftDown ? SoButtonEvent::DOWN
                                                               : SoButtonEvent::UP);
        button.setPosition(at);
        kxToolEventsStamp(button, mouse->mods);
        return sendEvent(viewer, button);
    }
    if (key == nullptr || key->kind == plat::ui::KeyEvent::Char) return false;
    const int32_t code = kxToolEventsKeyOf(*key);
    kxToolEventsHeld = key->mods;
    if (code == 0) return false;
    SoKeyboardEvent keyboard;
    keyboard.setKey(static_cast<SoKeyboardEvent::Key>(code));
    keyboard.setPosition(kxToolEventsPointer);
    keyboard.setState(key->kind == plat::ui::KeyEvent::Down ? SoButtonEvent::DOWN
                                                            : SoButtonEvent::UP);
    kxToolEventsStamp(keyboard, key->mods);
    return sendEvent(viewer, keyboard);
}

bool altHeld() { return kxToolEventsHeld.alt; }

void reset() {
    kxToolEventsHeld = plat::ui::Mods();
    kxToolEventsPointer = SbVec2s(0, 0);
}

}  // namespace KxToolEvents
