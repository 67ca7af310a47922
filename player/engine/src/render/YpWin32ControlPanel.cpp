/*
 * Records dashboard calls as text instead of showing anything. Each setter turns its arguments
 * into one line, the call's name followed by its values, and hands it to note. takeCalls and
 * lastCall read the record under the same mutex, so calls may come from one thread and be read
 * from another.
 */
#include <playercore/YpWin32ControlPanel.h>

#include <string>

namespace {
std::string flag(bool on) { return on ? "1" : "0"; }
}  // namespace

void YpWin32ControlPanel::note(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(line);
}

std::vector<std::string> YpWin32ControlPanel::takeCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping hands over the whole record and empties it in one step under the lock, so no call
    // is lost or returned twice.
    std::vector<std::string> calls;
    calls.swap(calls_);
    return calls;
}

// Searches from the newest line back. The name must end the line or be followed by a space, so
// "setGravity" does not match "setGravityState 1". Gives an empty string when nothing matches.
std::string YpWin32ControlPanel::lastCall(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->compare(0, name.size(), name) == 0 &&
            (it->size() == name.size() || (*it)[name.size()] == ' '))
            return *it;
    return "";
}

void YpWin32ControlPanel::setViewpointString(const char* text) {
    // Null is recorded like empty text: the name and its trailing space, which lastCall still
    // finds.
    note(std::string("setViewpointString ") + (text ? text : ""));
}
void YpWin32ControlPanel::setNumberOfViewpoints(int n) {
    note("setNumberOfViewpoints " + std::to_string(n));
}
void YpWin32ControlPanel::setCameraOnViewpoint(bool on) {
    note("setCameraOnViewpoint " + flag(on));
}
void YpWin32ControlPanel::setModeSwitchEnabled(bool on) {
    note("setModeSwitchEnabled " + flag(on));
}
void YpWin32ControlPanel::setGravityEnabled(bool on) { note("setGravityEnabled " + flag(on)); }
void YpWin32ControlPanel::setStraightenEnabled(bool on) {
    note("setStraightenEnabled " + flag(on));
}
void YpWin32ControlPanel::setUndoEnabled(bool on) { note("setUndoEnabled " + flag(on)); }
void YpWin32ControlPanel::setRedoEnabled(bool on) { note("setRedoEnabled " + flag(on)); }
void YpWin32ControlPanel::setVisible(bool on) { note("setVisible " + flag(on)); }
void YpWin32ControlPanel::setGravityState(bool on) { note("setGravityState " + flag(on)); }
void YpWin32ControlPanel::setNavMode(int mode, int subMode) {
    // Mode 2 with submode 1 is recorded as "setNavMode 2 1".
    note("setNavMode " + std::to_string(mode) + " " + std::to_string(subMode));
}
void YpWin32ControlPanel::setCursor(int n) { note("setCursor " + std::to_string(n)); }
void YpWin32ControlPanel::seekDone() { note("seekDone"); }
void YpWin32ControlPanel::setSeekMode(int mode) { note("setSeekMode " + std::to_string(mode)); }
void YpWin32ControlPanel::showConsole(bool on) { note("showConsole " + flag(on)); }
void YpWin32ControlPanel::showHelpText(const char* text) {
    note(std::string("showHelpText ") + (text ? text : ""));
}
void YpWin32ControlPanel::setModifierState(bool on) { note("setModifierState " + flag(on)); }
void YpWin32ControlPanel::setNoneViewer(bool on, int mode) {
    note("setNoneViewer " + flag(on) + " " + std::to_string(mode));
}
void YpWin32ControlPanel::sceneLoaded() { note("sceneLoaded"); }
