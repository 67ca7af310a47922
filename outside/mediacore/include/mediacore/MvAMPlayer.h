#pragma once
// The media core's player of playback graphs: it creates renderer filters by
// class id, takes each filter's output by name ("Audio", "Video"), and holds
// the graph's streaming threads at its gate until it lets the graph run.

#include <mediacore/MvOutputConnectable.h>

#include <com/Unknown.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class MvAMPlayer : public MvNode {
public:
    MvAMPlayer() = default;
    ~MvAMPlayer() override;  // stops, detaches the outputs, releases the filters
    MvAMPlayer(const MvAMPlayer&) = delete;
    MvAMPlayer& operator=(const MvAMPlayer&) = delete;

    // Creates the filter of `clsid` and takes its output. kMvOk;
    // kMvComFailed when the filter cannot be made or gives no output;
    // kMvRenderFailed when an output of the same name is already taken.
    int addRenderer(const com::Guid& clsid);
    // The output and the filter of that name, null when none; valid while
    // the player lives.
    MvOutputConnectable* getOutput(const std::string& name) const;
    com::IUnknown* getFilter(const std::string& name) const;

    // Blocks a streaming thread until the gate opens (1) or the player stops
    // (0); answers at once once either has happened.
    int filterGateWait();
    void openGate();
    void stop();

private:
    struct Renderer {
        std::string name;
        com::IUnknown* filter;
        MvOutputConnectable* output;
    };
    const Renderer* find(const std::string& name) const;

    std::vector<Renderer> renderers_;
    std::mutex gateMutex_;
    std::condition_variable gateChanged_;
    bool gateOpen_ = false;
    bool stopped_ = false;
};
