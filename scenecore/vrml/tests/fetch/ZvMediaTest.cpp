#include <imageload/YpImage.h>
#include <mediacore/MvManager.h>
#include <scenecore/ZvImageData.h>
#include <scenecore/ZvMedia.h>

#include <VrmlTestSupport.h>

#include <thread>
#include <vector>

namespace {

unsigned char* makeImage(int width, int height, int components) {
    std::vector<unsigned char> bytes(size_t(width) * height * components, 7);
    return ZvMedia::copyImage(width, height, components, bytes.data());
}

TEST(ZvMediaTest, PowersOfTwo) {
    struct Case {
        int n, next, nearest;
    };
    const Case cases[] = {{1, 0, 0},  {2, 1, 1},  {3, 2, 2},  {4, 2, 2},
                          {5, 3, 2},  {10, 4, 3}, {12, 4, 4}, {16, 4, 4},
                          {17, 5, 4}, {20, 5, 4}, {24, 5, 5}, {1000, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(ZvMedia::nextPowerOf2(c.n), c.next);
        EXPECT_EQ(ZvMedia::nearestPowerOf2(c.n), c.nearest);
    }
    EXPECT_EQ(ZvMedia::nextPowerOf2(0), 0);
}

// No GL context in this test: the largest texture side is 512.
TEST(ZvMediaTest, ResizingToPowersOfTwo) {
    EXPECT_EQ(ZvMedia::getMaxTextureSize(), 512);
    struct Case {
        const char* name;
        int width, height, components;
        int newWidth, newHeight;
    };
    const Case cases[] = {
        {"fits", 64, 64, 3, 64, 64},        {"nearer", 100, 20, 3, 128, 16},
        {"small sides", 3, 5, 4, 4, 8},     {"beyond the largest", 1000, 256, 1, 512, 256},
        {"luminance alpha", 9, 1, 2, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char* pixels = makeImage(c.width, c.height, c.components);
        ASSERT_NE(pixels, nullptr);
        int w = 0, h = 0;
        unsigned char* scaled = nullptr;
        const int made =
            ZvMedia::resizePower2Image(c.width, c.height, c.components, pixels, w, h, scaled);
        EXPECT_EQ(w, c.newWidth);
        EXPECT_EQ(h, c.newHeight);
        EXPECT_EQ(made, c.width != c.newWidth || c.height != c.newHeight);
        if (made) {
            EXPECT_NE(scaled, pixels);
            ZvMedia::freeImage(scaled);
        } else {
            EXPECT_EQ(scaled, pixels);
        }
        ZvMedia::freeImage(pixels);
    }
    EXPECT_EQ(ZvMedia::copyImage(0, 10, 3, nullptr), nullptr);
    unsigned char byte = 0;
    EXPECT_EQ(ZvMedia::copyImage(0, 10, 3, &byte), nullptr);
}

class ZvMediaDataTest : public VrmlTest {};

TEST_F(ZvMediaDataTest, AFittingImageSharesItsBuffer) {
    auto* data = static_cast<ZvImageData*>(ZvImageData::createInstance());
    data->ref();
    data->width = data->height = 256;
    data->components = 3;
    data->pixels = makeImage(256, 256, 3);
    data->makePowerOf2();
    EXPECT_EQ(data->power2Pixels, data->pixels);
    EXPECT_EQ(data->power2Width, 256);
    data->unref();  // the sanitizer sees a double release
}

TEST_F(ZvMediaDataTest, TheWindowGoesToTheManagerOnlyWhenItChanges) {
    MvManager* manager = ZvMedia::getMediaManager();
    ASSERT_NE(manager, nullptr);
    int handle = 0;
    ZvMedia::setWindowHandle(&handle);
    MvWin32Window* window = manager->getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(manager->getOptions(), kMvOptionMediaWindow);
    ZvMedia::setWindowHandle(&handle);
    EXPECT_EQ(manager->getWindow(), window);
}

TEST(ZvMediaSyncTest, WaitEndsOnReleaseOrAfterTheTimeOut) {
    const int32_t saved = ZvMediaSync::getWaitTimeout();
    struct Seen {
        int events = 0;
        ZvMediaSync* sync = nullptr;
    } seen;
    auto answer = [](void* data, MvEvent*) {
        auto* s = static_cast<Seen*>(data);
        ++s->events;
        s->sync->release();
    };
    ZvMediaSync sync(answer, &seen);
    seen.sync = &sync;
    ZvMediaSync::setWaitTimeout(60000);
    std::thread mediaThread([&] {
        MvEvent event(3, 0);
        sync.eventCallback(&event);
    });
    EXPECT_EQ(sync.wait(), 1);
    mediaThread.join();
    EXPECT_EQ(seen.events, 1);

    ZvMediaSync::setWaitTimeout(20);
    EXPECT_EQ(sync.wait(), 0);  // nobody answers
    ZvMediaSync::setWaitTimeout(saved);
}

}  // namespace
