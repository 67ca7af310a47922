/*
 * Drives the audio renderer filter as a graph would: a test source connects to its input pin and
 * delivers samples on a thread of its own, while the test watches the player's "Audio" output, its
 * frame queue, the graph events and the captured log. Samples get through once the filter runs and
 * the player's gate is open, so the tests differ mainly in when they open the gate or stop the
 * player. The last test covers the registry entries the server writes and removes.
 */
#include "MediaShowFixture.h"

#include <mediacore/MvAudioOutputConnectable.h>

#include <mediagraph/FilterRegistration.h>

#include <thread>

namespace {

using namespace mediashow_testing;
using Texts = std::vector<std::string>;

class MvAMAudioTest : public MediaShowFixture {
protected:
    // The base class must come first: it registers the server, without which the player could not
    // create the filter by class id. The cast then gives access to the audio side of the output
    // the filter added to the player.
    void SetUp() override {
        MediaShowFixture::SetUp();
        addFilter(CLSID_MvAMAudio, "Audio");
        output_ = dynamic_cast<MvAudioOutputConnectable*>(player_->getOutput("Audio"));
        ASSERT_NE(output_, nullptr);
    }
    // Connected as 16-bit stereo, running, with the gate open.
    void startStereo() {
        ASSERT_EQ(connect(waveType(WaveFormat::pcm(2, 44100, 16))), com::S_OK);
        filter_->Run(0);
        player_->openGate();
    }

    MvAudioOutputConnectable* output_ = nullptr;
};

// Runs one connection attempt per case and compares the result with what the output reports
// afterwards. The refused cases leave out the last four numbers, because the loop moves on before
// it would compare them.
TEST_F(MvAMAudioTest, CheckMediaTypeAcceptsPcmAndConfiguresTheOutput) {
    struct Case {
        const char* name;
        MediaType type;
        com::HRESULT result;
        int sampleFormat = 0, channelLayout = 0;
        float rate = 0;
        int bytesPerSampleFrame = 0;
    };
    // Differs from the accepted 16-bit stereo type in the tag alone, so the refusal can be put
    // down to the tag.
    WaveFormat tag2 = WaveFormat::pcm(2, 44100, 16);
    tag2.formatTag = 2;
    MediaType shortBlock = waveType(WaveFormat::pcm(2, 44100, 16));
    // 16 bytes are fewer than the 18 of a complete WAVEFORMATEX.
    shortBlock.format.resize(16);
    MediaType videoFormat = videoType(VideoInfo::rgb(320, 240, 24));
    MediaType videoMajor = waveType(WaveFormat::pcm(2, 44100, 16));
    videoMajor.majortype = MEDIATYPE_Video;
    // The last column is channels × bits / 8: 2 × 16 / 8 = 4 for stereo and 1 × 8 / 8 = 1 for
    // mono. Zero channels give 0, and 4-bit mono gives 4 / 8, which is also 0 in whole bytes, so
    // both are refused. A wrong major type is answered with E_INVALIDARG, a wrong format with
    // E_FAIL.
    const Case cases[] = {
        {"16-bit stereo", waveType(WaveFormat::pcm(2, 44100, 16)), com::S_OK, 1, 1, 44100, 4},
        {"8-bit mono", waveType(WaveFormat::pcm(1, 22050, 8)), com::S_OK, 0, 0, 22050, 1},
        {"tag 2", waveType(tag2), com::E_FAIL},
        {"16-byte format block", shortBlock, com::E_FAIL},
        {"0 channels", waveType(WaveFormat::pcm(0, 44100, 16)), com::E_FAIL},
        {"4-bit mono", waveType(WaveFormat::pcm(1, 8000, 4)), com::E_FAIL},
        {"a video type", videoFormat, com::E_INVALIDARG},
        {"wave format of a video stream", videoMajor, com::E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        EXPECT_EQ(connect(c.type), c.result);
        EXPECT_EQ(log_.texts(MvLogLevel::Trace).front(), "MvAMAudio:  CheckMediaType()\n");
        if (c.result != com::S_OK) continue;
        EXPECT_EQ(output_->getSampleFormat(), c.sampleFormat);
        EXPECT_EQ(output_->getChannelLayout(), c.channelLayout);
        EXPECT_EQ(output_->getSamplesPerSecond(), c.rate);
        EXPECT_EQ(output_->getBytesPerSampleFrame(), c.bytesPerSampleFrame);
        EXPECT_EQ(output_->getStreamStyle(), 1);
        EXPECT_EQ(output_->getFlags(), 0);
        // The next case needs a pin that is free again; a refused connection leaves nothing to
        // undo.
        EXPECT_EQ(source_->Disconnect(), com::S_OK);
    }
    // A format without whole bytes per sample frame is refused with a reason.
    log_.clear();
    EXPECT_EQ(connect(waveType(WaveFormat::pcm(0, 44100, 16))), com::E_FAIL);
    EXPECT_EQ(log_.texts(MvLogLevel::Log),
              Texts{"MvAMAudio: PCM format with no bytes per sample frame\n"});
}

TEST_F(MvAMAudioTest, ALargeSampleFillsSeveralFramesEachQueuedAsSoonAsWritten) {
    // Two frames only: the third part can be written only because the first
    // frames were queued (and taken) before the sample was done.
    ASSERT_TRUE(output_->setFrameCount(2));
    startStereo();
    std::vector<int> filled;
    std::vector<int32_t> seconds;
    // Plays the media core's part on a second thread, so that frames go back to the queue while
    // the sample is still being written. The time limit on takeFrame ends the loop if no frame
    // comes, which lets join() return and the comparisons below fail instead of hanging.
    std::thread consumer([&] {
        for (int i = 0; i < 3; ++i) {
            auto* frame =
                static_cast<MvAudioFrame*>(output_->getFrameQueue()->takeFrame(MvTime(10)));
            if (!frame) return;
            filled.push_back(frame->getFilled());
            seconds.push_back(frame->getTime().seconds);
            output_->getFrameQueue()->releaseFrame(frame);
        }
    });
    auto sample = std::make_shared<MediaSample>(10000);
    int64_t mediaStart = 20000, mediaEnd = 30000;
    sample->SetMediaTime(&mediaStart, &mediaEnd);
    deliver(sample);
    ASSERT_TRUE(delivered());
    // The vectors are filled by the consumer without a lock, so they may be read only after the
    // join.
    consumer.join();
    // 10000 bytes at 4 bytes per sample frame are 2500 sample frames: 1024 + 1024 + 452. In bytes
    // that is 4096, 4096 and 1808, with 5904 left after the first part, as the log texts below
    // show.
    EXPECT_EQ(filled, (std::vector<int>{1024, 1024, 452}));
    EXPECT_EQ(seconds, (std::vector<int32_t>{2, 2, 2}));  // media time × 0.0001
    EXPECT_EQ(
        log_.texts(MvLogLevel::Trace),
        (Texts{"MvAMAudio:  CheckMediaType()\n", "MvAMAudio: DoRenderSample numBytes = 10000\n",
               "copying 4096 bytes out of 10000\n", "copying 4096 bytes out of 5904\n",
               "last write of 1808 bytes\n"}));
}

TEST_F(MvAMAudioTest, NothingIsRenderedBeforeTheGateOpens) {
    ASSERT_EQ(connect(waveType(WaveFormat::pcm(2, 44100, 16))), com::S_OK);
    filter_->Run(0);
    deliver(std::make_shared<MediaSample>(400));
    // Delivery happens on the source's thread, so the sample can hang at the gate while the test
    // goes on. The short wait running out shows that it does.
    EXPECT_FALSE(source_->waitUntilDelivered(100ms));
    EXPECT_EQ(output_->getFrameQueue()->getQueuedCount(), 0);
    player_->openGate();
    ASSERT_TRUE(delivered());
    EXPECT_EQ(output_->getFrameQueue()->getQueuedCount(), 1);
}

TEST_F(MvAMAudioTest, StoppingThePlayerWhileWaitingAtTheGateIsLogged) {
    ASSERT_EQ(connect(waveType(WaveFormat::pcm(2, 44100, 16))), com::S_OK);
    filter_->Run(0);
    deliver(std::make_shared<MediaSample>(400));
    // Gives the source's thread time to reach the gate, since the log text expected below comes
    // from a wait that is broken off.
    std::this_thread::sleep_for(50ms);
    player_->stop();
    ASSERT_TRUE(delivered());
    EXPECT_TRUE(log_.contains("MvAMAudio: OnWaitStart failed filterGateWait()\n"));
}

TEST_F(MvAMAudioTest, TheEndOfStreamReachesTheFrameQueueBeforeTheGraph) {
    startStereo();
    bool queueKnewFirst = false;
    // The hook looks at the queue at the moment the graph is told of completion. Checking after
    // waitFor would not show which of the two came first.
    events_.setHook([&](long code) {
        if (code == EC_COMPLETE) queueKnewFirst = output_->getFrameQueue()->isEndOfStream();
    });
    deliver(std::make_shared<MediaSample>(400));
    source_->deliverEndOfStream();
    ASSERT_TRUE(delivered());
    ASSERT_TRUE(events_.waitFor(EC_COMPLETE, 5s));
    EXPECT_TRUE(queueKnewFirst);
}

TEST_F(MvAMAudioTest, RegistrationRoundTripAndCreationByClassId) {
    // Both classes, with the server's full path.
    for (const com::Guid* clsid : {&CLSID_MvAMAudio, &CLSID_MvAMVideo}) {
        std::string path, model;
        EXPECT_TRUE(registry_.getString(com::classKey(*clsid) + "\\InprocServer32", "", &path));
        // The module's path is found from the address of its exported function, the same way the
        // server finds it when registering.
        EXPECT_EQ(path, plat::moduleFileName(module_->symbol("DllRegisterServer")));
        EXPECT_TRUE(registry_.getString(com::classKey(*clsid) + "\\InprocServer32",
                                        "ThreadingModel", &model));
        EXPECT_EQ(model, "Both");
    }
    FilterSetup audio, video;
    ASSERT_TRUE(readFilter(CLSID_MvAMAudio, &audio));
    ASSERT_TRUE(readFilter(CLSID_MvAMVideo, &video));
    EXPECT_EQ(audio.name, "NimbraMedia AudioRenderer3");
    EXPECT_EQ(video.name, "NimbraMedia VideoRenderer3");
    EXPECT_EQ(audio.merit, 0x200000u);
    ASSERT_EQ(audio.pins.size(), 1u);
    const PinSetup& pin = audio.pins[0];
    EXPECT_EQ(pin.name, "In");
    EXPECT_FALSE(pin.rendered || pin.output || pin.zero || pin.many);
    EXPECT_EQ(pin.connectsToPin, "Output");
    ASSERT_EQ(pin.types.size(), 1u);
    EXPECT_EQ(pin.types[0].majorType, MEDIATYPE_Audio);
    EXPECT_EQ(video.pins.at(0).name, "Input");
    EXPECT_EQ(video.pins.at(0).types.at(0).majorType, MEDIATYPE_Video);

    // The player made the audio renderer by class id and took "Audio".
    EXPECT_EQ(output_->getNode(), player_.get());
    com::Guid clsid;
    filter_->GetClassID(&clsid);
    EXPECT_EQ(clsid, CLSID_MvAMAudio);
    // The name "Audio" can belong to one output per player, so a second renderer of the same class
    // is refused.
    EXPECT_EQ(player_->addRenderer(CLSID_MvAMAudio), kMvRenderFailed);  // "Audio" is taken

    auto unregisterServer =
        reinterpret_cast<com::DllUnregisterServerFn>(module_->symbol("DllUnregisterServer"));
    // Only registry entries go here; the filter made earlier lives on until releaseAll below.
    ASSERT_EQ(unregisterServer(), com::S_OK);
    EXPECT_FALSE(readFilter(CLSID_MvAMAudio, &audio));
    EXPECT_FALSE(registry_.keyExists(com::classKey(CLSID_MvAMAudio)));
    EXPECT_FALSE(registry_.keyExists(com::classKey(CLSID_MvAMVideo)));
    EXPECT_FALSE(registry_.keyExists("HKEY_CLASSES_ROOT\\Filter\\" + CLSID_MvAMVideo.toString()));

    // Cleared so that the text must come from this release. TearDown calls releaseAll again, which
    // then finds the filter and the player already gone.
    log_.clear();
    releaseAll();
    EXPECT_TRUE(log_.contains("MvAudioInputPin : destroying\n"));
}

}  // namespace
