/*
 * Creates renderer filters from class ids and keeps each one with its output under the name the
 * filter reports. It also holds a gate where callers block until openGate or stop lets them
 * through.
 */
#include <mediacore/IMvConnectableProvider.h>
#include <mediacore/MvAMPlayer.h>
#include <mediacore/MvManager.h>

#include <com/Creation.h>

MvAMPlayer::~MvAMPlayer() {
    // Lets gate waiters return before the renderers are torn down.
    stop();
    for (Renderer& r : renderers_) {
        // Others may still hold the output, so it must forget this node first.
        r.output->initConnectable(nullptr);
        r.output->unref();
        r.filter->Release();
    }
}

const MvAMPlayer::Renderer* MvAMPlayer::find(const std::string& name) const {
    for (const Renderer& r : renderers_)
        if (r.name == name) return &r;
    return nullptr;
}

// On success the new entry keeps the filter and output references until the destructor; on failure
// both are given back here.
int MvAMPlayer::addRenderer(const com::Guid& clsid) {
    IMvConnectableProvider* provider = nullptr;
    if (com::failed(com::createInstance(clsid, nullptr, IID_IMvConnectableProvider,
                                        reinterpret_cast<void**>(&provider))))
        return kMvComFailed;
    char* name = nullptr;
    MvOutputConnectable* output = nullptr;
    const com::HRESULT hr = provider->getConnectable(this, &name, &output);
    // A null name becomes empty and is refused below.
    const std::string outputName = name ? name : "";
    com::taskMemFree(name);
    int result = kMvOk;
    if (com::failed(hr) || !output || outputName.empty()) {
        result = kMvComFailed;
    } else if (find(outputName)) {
        // A second filter reporting "Video", say, is refused and the first stays.
        result = kMvRenderFailed;
    }
    if (result != kMvOk) {
        if (output) {
            output->initConnectable(nullptr);
            output->unref();
        }
        provider->Release();
        return result;
    }
    renderers_.push_back(Renderer{outputName, provider, output});
    return kMvOk;
}

// Adds no reference for the caller.
MvOutputConnectable* MvAMPlayer::getOutput(const std::string& name) const {
    const Renderer* r = find(name);
    return r ? r->output : nullptr;
}

com::IUnknown* MvAMPlayer::getFilter(const std::string& name) const {
    const Renderer* r = find(name);
    return r ? r->filter : nullptr;
}

int MvAMPlayer::filterGateWait() {
    std::unique_lock<std::mutex> lock(gateMutex_);
    gateChanged_.wait(lock, [&] { return gateOpen_ || stopped_; });
    // Stop wins: with the gate open and stopped_ set, the answer is 0.
    return stopped_ ? 0 : 1;
}

void MvAMPlayer::openGate() {
    std::lock_guard<std::mutex> lock(gateMutex_);
    gateOpen_ = true;
    gateChanged_.notify_all();
}

void MvAMPlayer::stop() {
    std::lock_guard<std::mutex> lock(gateMutex_);
    stopped_ = true;
    gateChanged_.notify_all();
}
