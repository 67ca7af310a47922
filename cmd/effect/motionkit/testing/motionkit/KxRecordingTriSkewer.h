/*
 * Setter calls end up as short words in one shared log, so a test can compare a whole set-up,
 * order included, with a list of strings. Overrides that change arms or take the asset call the
 * fake base first, which keeps its state in step with the log. Callbacks and the offset centre
 * stay out of the log and are read or set directly.
 */
#pragma once
// A tri-skewer for the motion-effect tests: keeps its active arms and
// settings, records the set-up calls in order, holds the sync-data
// callbacks so a test can fire them, and reports a chosen offset centre.

#include <cmdtestsupport/KxFakeTriSkewer.h>

#include <string>
#include <utility>
#include <vector>

class KxRecordingTriSkewer : public KxFakeTriSkewer {
public:
    void clearActiveAxes() override {
        KxFakeTriSkewer::clearActiveAxes();
        log.push_back("clear");
    }
    void setActiveAxis(int arm, bool on) override {
        KxFakeTriSkewer::setActiveAxis(arm, on);
        // Arm 4 switched on is logged as "axis4+", switched off as "axis4-".
        log.push_back("axis" + std::to_string(arm) + (on ? "+" : "-"));
    }
    void addSyncDataCallback(SyncDataCB* fn, void* data) override {
        // Duplicates are kept, so a callback added twice shows up as two entries.
        syncCallbacks.emplace_back(fn, data);
    }
    void removeSyncDataCallback(SyncDataCB* fn, void* data) override {
        std::erase(syncCallbacks, std::make_pair(fn, data));
    }
    void invokeSyncDataCallbacks() override {
        KxFakeTriSkewer::invokeSyncDataCallbacks();
        // Loops over a copy, because a callback may add or remove entries and so invalidate the
        // iterators of the real list.
        const auto held = syncCallbacks;
        for (const auto& [fn, data] : held) fn(data, this);
    }
    void setEnableAxisPicking(bool on) override {
        axisPicking = on;
        log.push_back(std::string("picking") + (on ? "1" : "0"));
    }
    void setMoveCenterEnabled(bool on) override {
        moveCenter = on;
        log.push_back(std::string("moveCenter") + (on ? "1" : "0"));
    }
    void setSingleAxisMode(bool on) override {
        singleAxis = on;
        log.push_back(std::string("single") + (on ? "1" : "0"));
    }
    void setSymetricAxisMode(bool on) override {
        symmetric = on;
        log.push_back(std::string("symmetric") + (on ? "1" : "0"));
    }
    void enableLimitMarkers(bool on) override {
        log.push_back(std::string("markers") + (on ? "1" : "0"));
    }
    void setAxisGeometryType(int type) override {
        log.push_back("geometry" + std::to_string(type));
    }
    void setSymetricLimitMode(bool on) override {
        log.push_back(std::string("symmetricLimits") + (on ? "1" : "0"));
    }
    void setBiSymetricLimitMode(bool on) override {
        log.push_back(std::string("biSymmetricLimits") + (on ? "1" : "0"));
    }
    void setRelativeLimitMode(bool on) override {
        log.push_back(std::string("relativeLimits") + (on ? "1" : "0"));
    }
    SbVec3f getOffsetCenter() const override { return offsetCenter; }
    void setup(KxAsset* asset) override {
        KxFakeTriSkewer::setup(asset);
        log.push_back("setup");
    }

    // Leaves exactly these arms active, as a drag would.
    void activateOnly(std::initializer_list<int> arms) {
        // Writes the base's flags directly and below calls the base version by name, so a
        // simulated drag leaves no trace in the log.
        for (bool& a : active) a = false;
        for (int arm : arms) KxFakeTriSkewer::setActiveAxis(arm, true);
    }

    SbVec3f offsetCenter{0, 0, 0};
    // Nothing here empties it, so entries of several set-ups follow one another.
    std::vector<std::string> log;
    std::vector<std::pair<SyncDataCB*, void*>> syncCallbacks;
};

#include <managers/KxToolMgr.h>

// Switches the process's current tool, as the tool commands do.
class KxToolMgrTestAccess {
public:
    // Sets the name only; no tool command runs.
    static void switchTo(const char* name) { KxToolMgr::setCurrentToolName(QbString(name)); }
};
