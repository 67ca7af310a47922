#pragma once
// The editing viewer's window events as toolkit events, handed to the
// viewer's scene (the document's tools and picker) with the viewer's
// camera. Modifiers come from the event itself.

#include <cstdint>

class KxTarnelViewer;
class SoEvent;

namespace plat::ui {
struct KeyEvent;
struct MouseEvent;
}  // namespace plat::ui

namespace KxToolEvents {

// Key codes of the toolkit's keyboard events for keys that type nothing.
constexpr int32_t kLeftArrow = 0xFF51, kUpArrow = 0xFF52, kRightArrow = 0xFF53, kDownArrow = 0xFF54;
constexpr int32_t kLeftShift = 0xFFE1, kRightShift = 0xFFE2, kLeftControl = 0xFFE3,
                  kRightControl = 0xFFE4;
constexpr int32_t kLeftAlt = 0xFFE9, kRightAlt = 0xFFEA;

inline bool isShiftKey(int32_t key) { return key == kLeftShift || key == kRightShift; }
inline bool isControlKey(int32_t key) { return key == kLeftControl || key == kRightControl; }
inline bool isAltKey(int32_t key) { return key == kLeftAlt || key == kRightAlt; }
inline bool isArrowKey(int32_t key) { return key >= kLeftArrow && key <= kDownArrow; }

// The event applied to the viewer's scene; true when a node handled it.
// Events the tools have no use for (other buttons, the wheel) are not sent.
bool send(KxTarnelViewer& viewer, const plat::ui::MouseEvent* mouse, const plat::ui::KeyEvent* key);
// A toolkit event applied to the viewer's scene as the window would.
bool sendEvent(KxTarnelViewer& viewer, SoEvent& event);
// Whether Alt was held at the last key event (the tools' view of the key
// state when they are switched on).
bool altHeld();
// Forgets the modifiers held (a new run).
void reset();

}  // namespace KxToolEvents
