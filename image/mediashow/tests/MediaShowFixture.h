#pragma once
// The mediashow server registered in a registry held in memory, a media core
// player that creates its filters by class id, a test source to feed one
// filter, and the media core's log captured.

#include <mediashow/MvAMRenderers.h>

#include <mediacore/MvAMPlayer.h>
#include <mediacore/MvLogCapture.h>
#include <mediacore/MvManager.h>

#include <mediagraph/Filter.h>
#include <mediagraph/RecordingGraphEvents.h>
#include <mediagraph/TestSource.h>
#include <mediagraph/VideoInfo.h>
#include <mediagraph/WaveFormat.h>

#include <com/Server.h>

#include <platform/Module.h>
#include <platform/Registry.h>

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <memory>

namespace mediashow_testing {

using namespace mediagraph;
using namespace std::chrono_literals;

inline MediaType waveType(const WaveFormat& format) {
    MediaType t;
    t.majortype = MEDIATYPE_Audio;
    t.formattype = FORMAT_WaveFormatEx;
    t.format = format.write();
    return t;
}

inline MediaType videoType(const VideoInfo& info) {
    MediaType t;
    t.majortype = MEDIATYPE_Video;
    t.subtype = info.header.bitCount == 32 ? MEDIASUBTYPE_RGB32 : MEDIASUBTYPE_RGB24;
    t.formattype = FORMAT_VideoInfo;
    t.format = info.write();
    return t;
}

class MediaShowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Registry::setInstance(&registry_);
        std::string error;
        module_ = plat::Module::open(MEDIASHOW_PATH, &error);
        ASSERT_TRUE(module_) << error;
        auto registerServer =
            reinterpret_cast<com::DllRegisterServerFn>(module_->symbol("DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), com::S_OK);
    }

    void TearDown() override {
        releaseAll();
        plat::Registry::setInstance(nullptr);
    }

    // Stops the graph, ends the source's thread and destroys the player,
    // which releases the filters.
    void releaseAll() {
        if (filter_) {
            filter_->Stop();
            filter_->JoinFilterGraph(nullptr);
        }
        if (player_) player_->stop();  // frees a filter still waiting at the gate
        source_.reset();
        if (filter_) filter_->Release();
        filter_ = nullptr;
        player_.reset();
    }

    // Creates a filter through the player and joins it to the test graph.
    void addFilter(const com::Guid& clsid, const char* outputName) {
        ASSERT_EQ(player_->addRenderer(clsid), kMvOk);
        ASSERT_EQ(player_->getFilter(outputName)
                      ->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter_)),
                  com::S_OK);
        filter_->JoinFilterGraph(&events_);
    }

    com::HRESULT connect(const MediaType& type) {
        return source_->Connect(filter_->GetPin(0), type);
    }

    void deliver(std::shared_ptr<MediaSample> sample) { source_->deliver(std::move(sample)); }
    bool delivered() { return source_->waitUntilDelivered(10s); }

    plat::Registry registry_{""};
    std::unique_ptr<plat::Module> module_;
    MvLogCapture log_;
    std::unique_ptr<MvAMPlayer> player_ = std::make_unique<MvAMPlayer>();
    IBaseFilter* filter_ = nullptr;
    RecordingGraphEvents events_;
    std::unique_ptr<TestSource> source_ = std::make_unique<TestSource>();
};

}  // namespace mediashow_testing
