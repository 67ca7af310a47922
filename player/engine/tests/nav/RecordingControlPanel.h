/*
 * Lets navigation tests check which notifications a dashboard received and in what order. Most
 * overrides write their line through note() and then pass the same arguments on to YpControlPanel,
 * so a line is in the record before the panel acts on it. A mutex guards the record, so
 * notifications may arrive on one thread while a test reads on another. Tests either take the
 * whole record, which empties it, or look up the latest line by name.
 */
#pragma once
// A dashboard that records the notifications the navigation sends it, one
// line each ("name a b"), before handling them as the real one does.

#include <playercore/YpControlPanel.h>

#include <mutex>
#include <string>
#include <vector>

class RecordingControlPanel : public YpControlPanel {
public:
    explicit RecordingControlPanel(YpView* view) : YpControlPanel(view) {}

    void setViewpointString(const char* text) override {
        // Null text is recorded as an empty string, which leaves the line ending in a space, and
        // goes on to the base class unchanged.
        note(std::string("setViewpointString ") + (text ? text : ""));
        YpControlPanel::setViewpointString(text);
    }
    void setNumberOfViewpoints(int n) override {
        note("setNumberOfViewpoints " + std::to_string(n));
        YpControlPanel::setNumberOfViewpoints(n);
    }
    void setCameraOnViewpoint(bool on) override {
        note("setCameraOnViewpoint " + flag(on));
        YpControlPanel::setCameraOnViewpoint(on);
    }
    void setModeSwitchEnabled(bool on) override {
        note("setModeSwitchEnabled " + flag(on));
        YpControlPanel::setModeSwitchEnabled(on);
    }
    void setGravityEnabled(bool on) override {
        note("setGravityEnabled " + flag(on));
        YpControlPanel::setGravityEnabled(on);
    }
    void setStraightenEnabled(bool on) override {
        note("setStraightenEnabled " + flag(on));
        YpControlPanel::setStraightenEnabled(on);
    }
    void setUndoEnabled(bool on) override {
        note("setUndoEnabled " + flag(on));
        YpControlPanel::setUndoEnabled(on);
    }
    void setRedoEnabled(bool on) override {
        note("setRedoEnabled " + flag(on));
        YpControlPanel::setRedoEnabled(on);
    }
    void setVisible(bool on) override {
        note("setVisible " + flag(on));
        YpControlPanel::setVisible(on);
    }
    void setGravityState(bool on) override {
        note("setGravityState " + flag(on));
        YpControlPanel::setGravityState(on);
    }
    void setNavMode(int mode, int subMode) override {
        note("setNavMode " + std::to_string(mode) + " " + std::to_string(subMode));
        YpControlPanel::setNavMode(mode, subMode);
    }
    void setCursor(int n) override {
        note("setCursor " + std::to_string(n));
        YpControlPanel::setCursor(n);
    }
    void seekDone() override {
        note("seekDone");
        YpControlPanel::seekDone();
    }
    void setSeekMode(int mode) override {
        note("setSeekMode " + std::to_string(mode));
        YpControlPanel::setSeekMode(mode);
    }
    // Recorded only; the base class does not see this call, nor sceneLoaded.
    void showConsole(bool on) override { note("showConsole " + flag(on)); }
    void showHelpText(const char* text) override {
        note(std::string("showHelpText ") + (text ? text : ""));
        YpControlPanel::showHelpText(text);
    }
    void setModifierState(bool on) override {
        note("setModifierState " + flag(on));
        YpControlPanel::setModifierState(on);
    }
    void setNoneViewer(bool on, int mode) override {
        note("setNoneViewer " + flag(on) + " " + std::to_string(mode));
        YpControlPanel::setNoneViewer(on, mode);
    }
    void sceneLoaded() override { note("sceneLoaded"); }

    std::vector<std::string> takeCalls() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> calls;
        // The swap empties the record under the lock, so lastCall no longer finds the lines handed
        // out here.
        calls.swap(calls_);
        return calls;
    }
    // The latest recorded line that starts with the name, or "".
    std::string lastCall(const std::string& name) const {
        std::lock_guard<std::mutex> lock(mutex_);
        // Runs from the newest line back. The name must be followed by a space or the end of the
        // line, so setGravity does not match "setGravityState 1", while seekDone matches without
        // arguments.
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
            if (it->compare(0, name.size(), name) == 0 &&
                (it->size() == name.size() || (*it)[name.size()] == ' '))
                return *it;
        return "";
    }

private:
    static std::string flag(bool on) { return on ? "1" : "0"; }
    void note(const std::string& line) {
        // The lock is released before the override calls the base class, so a notification sent
        // from within that handling can be recorded without a deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(line);
    }

    // Mutable because lastCall is const and still has to lock.
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};
