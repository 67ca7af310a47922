#pragma once
// The tool commands of menus and tool bars, and the switch they go through.
// The switch itself (activating the tool in every open document and recording
// its name in the tool manager) belongs to the tool library, which installs
// it; a tool whose switch command ("Set" + name + "ToolCommand") is not
// registered stays disabled.

#include <basics/QbString.h>

#include <functional>
#include <string>
#include <vector>

class ZvNode;

namespace KxToolCommands {

struct Tool {
    int id;
    const char* name;
    // Enabled only while the tool manager allows the tool.
    bool managerEnables;
};

// The 25 tool commands in table order.
const std::vector<Tool>& tools();
const Tool* findTool(int id);

using Switch = std::function<void(const QbString& name)>;
// Installed by the tool library; an empty function removes it.
void setToolSwitch(Switch toolSwitch);
// Whether a switch is installed and the tool's command is registered.
bool toolAvailable(const QbString& name);
// Switches to `name`; false when the tool is not available.
bool setTool(const QbString& name);

// Resumes a drawing that a temporary tool interrupted: `tool` is the first
// child of the document's tool group; `pen` asks for the pen tool's path,
// otherwise for the text tool's typing. The tool library installs it and
// answers false when the node is not that tool; an empty function removes it.
using Resumer = std::function<bool(ZvNode* tool, bool pen)>;
void setResumer(Resumer resumer);
// Adds a resumer before those installed: the pen and the text tool live in
// separate libraries, each answering for its own tool.
void addResumer(Resumer resumer);
bool resume(ZvNode* tool, bool pen);

// Virtual-key codes of the temporary-tool keys.
constexpr int kShift = 16, kControl = 17, kAlt = 18, kSpace = 32;
// Whether a temporary-tool key is held, as the key messages so far tell.
bool keyHeld(int key);
// Forgets held keys and the double-command times (a new run).
void resetState();

}  // namespace KxToolCommands
