#pragma once
// Steps of the program's smoke scripts that work on the main frame: open a
// top-level menu (every item asks for its state, as when the menu drops
// down) and press a tool bar button. Each answers false with a fault text
// when the step does not go as the script expects.

#include <string>

class KxMainFrame;

namespace KxScriptChecks {

// Top-level menu `index` (0 the first): false when there is none or it is
// empty.
bool openMenu(KxMainFrame& frame, int index, std::string& fault);
// Presses tool bar button `id`: false when no tool bar holds it or it is
// disabled. A button that shows a check (a tool's) must show it afterwards.
bool pressToolButton(KxMainFrame& frame, int id, std::string& fault);

}  // namespace KxScriptChecks
