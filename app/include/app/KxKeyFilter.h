#pragma once
// The program's key filter: presses and releases of Shift, Control, Alt and
// Space that reach the main frame or the editing viewer go to the active
// document's temporary tools (KxDoc::keyDown and keyUp). The layer reports
// a modifier as a key without a name, with the modifiers held after it, so
// the filter keeps which modifiers it last saw held and tells the document
// each one that changed.

#include <platformui/Types.h>

#include <functional>

class KxDoc;

namespace KxKeyFilter {

// Answers the document keys are addressed to (null: none). An empty
// function removes the filter's target.
using ActiveDocument = std::function<KxDoc*()>;
void install(ActiveDocument activeDocument);

// Offers one key event; true when it ends here (the system-key messages of
// the four keys), false when it goes on to the windows.
bool filter(const plat::ui::KeyEvent& event);

// Forgets the modifiers seen held (a new run, or the focus left the program).
void reset();

}  // namespace KxKeyFilter
