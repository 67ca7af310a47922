/*
 * Gives tests one object that can be passed both as a dragger node and as the tri-skewer services.
 * The setters for arms and limits write plain arrays that the getters read back, while the refresh
 * calls append short words to one shared log in the order they arrive, so a test can compare the
 * whole sequence. Mode queries return public fields, which a test sets directly before running a
 * command.
 */
#pragma once
// A tri-skewer that keeps its limits and active arms and records the
// refresh calls the commands make, for the motion and asset-kit tests.

#include <framework/KxTriSkewerServices.h>
#include <scenecore/SoDragger.h>

#include <string>
#include <vector>

class KxFakeTriSkewer : public SoDragger, public KxTriSkewerServices {
public:
    void pickPart(int) override {}
    void clearActiveAxes() override {
        // Logged even when no arm was active. setActiveAxis logs nothing, so arms switched on
        // afterwards show only through axisIsActive and numActiveAxes.
        calls.push_back("clear");
        for (bool& a : active) a = false;
    }
    void setActiveAxis(int arm, bool on) override {
        // Arms count from 1, so arm 2 sets active[1]; 0 or 7 is ignored.
        if (arm >= 1 && arm <= 6) active[arm - 1] = on;
    }
    void highlight(bool) override {}
    void addSyncDataCallback(SyncDataCB*, void*) override {}
    void removeSyncDataCallback(SyncDataCB*, void*) override {}
    void invokeSyncDataCallbacks() override { calls.push_back("sync"); }
    SbVec3f getCenter() const override { return SbVec3f(0, 0, 0); }
    void setCenter(const SbVec3f&) override {}
    // The part must be 1 to 6, as the four limit accessors index without a check: part 3 reads
    // limits[2], which starts at 30.
    float getLimitDistance(int part) const override { return limits[part - 1]; }
    float getRelativeLimitDistance(int part) const override { return relativeLimits[part - 1]; }
    void setLimitDistance(int part, float d) override { limits[part - 1] = d; }
    void setRelativeLimitDistance(int part, float d) override { relativeLimits[part - 1] = d; }
    void updateLimits() override {}
    void updateLimitGeometry() override {}
    void updateHandleGeom(bool all) override { calls.push_back(all ? "handles" : "handles0"); }
    void setOneAxisHighlighting() override { calls.push_back("highlight"); }
    KxAsset* getAsset() const override { return nullptr; }
    void setAsset(KxAsset*) override {}
    void setup(KxAsset* asset) override { setUpFor.push_back(asset); }
    void updateContextDependentGeometry(int a, int b, int c) override {
        // The three numbers run together without a separator, so (1, 0, 2) is logged as
        // "refit102".
        calls.push_back("refit" + std::to_string(a) + std::to_string(b) + std::to_string(c));
    }

    bool getEnableAxisPicking() const override { return axisPicking; }
    bool axisIsActive(int part) const override {
        return part >= 1 && part <= 6 && active[part - 1];
    }
    int numActiveAxes() const override {
        int n = 0;
        for (bool a : active) n += a ? 1 : 0;
        return n;
    }
    bool getSingleAxisMode() const override { return singleAxis; }
    bool getSymetricAxisMode() const override { return symmetric; }
    bool getMoveCenterEnabled() const override { return moveCenter; }
    SbVec3f getOffsetToBBoxCenter() const override { return offsetToBBoxCenter; }

    bool axisPicking = true, singleAxis = false, symmetric = false, moveCenter = true;
    SbVec3f offsetToBBoxCenter{0, 0, 0};
    float limits[6] = {10, 20, 30, 40, 50, 60};
    float relativeLimits[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    bool active[6] = {false, false, false, false, false, false};
    std::vector<std::string> calls;
    std::vector<KxAsset*> setUpFor;
};
