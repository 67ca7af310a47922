/*
 * Plays GIF, sound and scripted movie files through a MovieTexture on a recording renderer and
 * checks which frame, pixels and fields result. For a GIF, play writes the file, loads a world
 * with the texture and serves the request; the tests then move the media clock and call frameAt,
 * which updates the texture on the manager thread and returns the frame with the scene's time. The
 * per-tick checks compute the expected frame from that returned time, since the scene runs behind
 * the clock.
 */
#include "../nodes/RecordingRender.h"
#include "MediaTestSupport.h"

#include <playercore/YpMovieTexture.h>
#include <playercore/YpRenderAction.h>

#include <mediacore/MvScriptedPlayer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {
// Images of one pixel each, in the colours red, green, blue.
std::vector<GifImage> coloured(const std::vector<int>& delays) {
    std::vector<GifImage> images;
    for (size_t i = 0; i < delays.size(); ++i) {
        GifImage image;
        // The palette index repeats after three images, so a test can tell up to three frames
        // apart by colour.
        image.pixels = {static_cast<unsigned char>(i % 3)};
        image.delay = delays[i];
        images.push_back(image);
    }
    return images;
}

// One row of the end-frame table: extra field text for the MovieTexture, and the frames shown at
// the start and after the pass has ended.
struct EndFrameCase {
    const char* name;
    const char* fields;
    int first, last;
};

// A textured Box whose MovieTexture plays a GIF the test writes, on a
// recording renderer and the manual media clock (parameterised for the
// cases of the end-frame table).
class YpMovieTextureTest : public MediaWorldTest,
                           public ::testing::WithParamInterface<EndFrameCase> {
protected:
    void SetUp() override {
        MediaWorldTest::SetUp();
        view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
        action = std::make_unique<YpRenderAction>(&factory, view);
        // view stays in use as a plain pointer after this, so the action has to hold its own
        // reference to the view.
        view->release();
        manager->setRenderAction(action.get());
    }
    void TearDown() override {
        // The manager was given a plain pointer to the action, which dies with the fixture, so it
        // is taken back before the world is torn down.
        manager->setRenderAction(nullptr);
        MediaWorldTest::TearDown();
    }
    // Serves a.gif (written from the images) to a MovieTexture M with the
    // given fields.
    YpMovieTexture* play(const std::vector<GifImage>& images, const std::string& fields = "",
                         int width = 1, int height = 1) {
        writeGif(dir.file("a.gif"), width, height, images);
        movie = static_cast<YpMovieTexture*>(loadWorld(
            "Shape { appearance Appearance { texture DEF M MovieTexture { url \"a.gif\" " + fields +
                " } } geometry Box {} }",
            "M"));
        if (movie) serveRequest(0, "image/gif");
        return movie;
    }
    // The frame shown after the texture moved to the scene's time (which
    // goes to *when).
    int frameAt(double* when = nullptr) {
        // -2 is no frame index and differs from the -1 a movie without a picture reports, so a
        // call that did not run shows up.
        int frame = -2;
        onManager([&] {
            movie->updateReady();
            frame = movie->getCurrentFrame();
            // Time and frame are read in the same manager call, so that they belong together.
            if (when) *when = manager->getCurrentTime().getSeconds();
        });
        return frame;
    }
    // The first pixel of the texture shown.
    std::vector<uint8_t> pixelShown() {
        RecordingTexture* texture = nullptr;
        onManager([&] { texture = static_cast<RecordingTexture*>(movie->getTextureObject()); });
        // An empty vector stands for no texture or less than one RGB pixel; it then fails the
        // comparison instead of reading past the end.
        if (!texture || texture->pixels.size() < 3) return {};
        return {texture->pixels.begin(), texture->pixels.begin() + 3};
    }

    // Declared before action, which is built on its address, so it is destroyed after it.
    RecordingFactory factory;
    RecordingView* view = nullptr;
    std::unique_ptr<YpRenderAction> action;
    YpMovieTexture* movie = nullptr;
};
}  // namespace

TEST_F(YpMovieTextureTest, FramesOfDifferentDelaysGetATableOfStartTimes) {
    ASSERT_NE(play(coloured({10, 20, 10}), "loop TRUE"), nullptr);
    EXPECT_EQ(movie->getFrameCount(), 3);
    // Delays of 0.1, 0.2 and 0.1 s start the frames at 0, 0.1 and 0.3 s and add up to 0.4 s.
    ASSERT_EQ(movie->getFrameTimes().size(), 3u);
    EXPECT_NEAR(movie->getFrameTimes()[1], 0.1, 1e-9);
    EXPECT_NEAR(movie->getFrameTimes()[2], 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(timeValue(movie, "duration_changed"), 0.4);
    EXPECT_EQ(factory.made[TESK_TEXTURE], 3);
    EXPECT_EQ(frameAt(), 0);
    EXPECT_EQ(pixelShown(), (std::vector<uint8_t>{255, 0, 0}));
    // The scene's time moves in twelfths of a second; over a pass and a half
    // each time shows the frame the table gives it (0.15 s the second).
    std::set<int> seen;
    for (int tick = 1; tick <= 7; ++tick) {
        advance(1.0 / 12);
        double t = 0;
        const int frame = frameAt(&t);
        const double inPass = std::fmod(t, 0.4);
        SCOPED_TRACE(t);
        // A start time still belongs to the frame before it. At 2/12 = 0.167 s frame 1 is due; at
        // 5/12 = 0.417 s the second pass is 0.017 s old and frame 0 is back.
        EXPECT_EQ(frame, inPass <= 0.1 + 1e-9 ? 0 : inPass <= 0.3 + 1e-9 ? 1 : 2);
        if (frame == 1) {
            EXPECT_EQ(pixelShown(), (std::vector<uint8_t>{0, 255, 0}));
        }
        seen.insert(frame);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(boolValue(movie, "isActive"));
}

TEST_F(YpMovieTextureTest, EqualDelaysNeedNoTable) {
    ASSERT_NE(play(coloured({10, 10, 10})), nullptr);
    EXPECT_TRUE(movie->getFrameTimes().empty());
    EXPECT_NEAR(timeValue(movie, "duration_changed"), 0.3, 1e-9);
    // Without a table the frame is count x t / duration.
    for (int tick = 1; tick <= 3; ++tick) {
        advance(1.0 / 12);
        double t = 0;
        const int frame = frameAt(&t);
        SCOPED_TRACE(t);
        // At 0.25 s this is floor(2.5) = 2. The 1e-9 keeps a quotient just below a whole number
        // from dropping a frame, and min holds the result at the last index.
        EXPECT_EQ(frame, std::min(2, int(std::floor(3 * std::fmod(t, 0.3) / 0.3 + 1e-9))));
    }
}

TEST_P(YpMovieTextureTest, APassThatEndedShowsTheEndFrameAtOnce) {
    const EndFrameCase& c = GetParam();
    ASSERT_NE(play(coloured({10, 10, 10}), c.fields), nullptr);
    EXPECT_EQ(movie->getCurrentFrame(), c.first);
    EXPECT_EQ(frameAt(), c.first);
    EXPECT_TRUE(boolValue(movie, "isActive"));
    // Past 0.3 s, between two frames of a pass that would have gone on.
    runSceneTo(manager->getCurrentTime().getSeconds() + 5.0 / 12);
    // The scene moved 5/12 = 0.417 s on, past the 0.3 s pass, so a single update has to land on
    // the end frame.
    EXPECT_EQ(frameAt(), c.last);
    EXPECT_FALSE(boolValue(movie, "isActive"));
}

INSTANTIATE_TEST_SUITE_P(Directions, YpMovieTextureTest,
                         ::testing::Values(EndFrameCase{"Forwards", "", 0, 2},
                                           EndFrameCase{"Backwards", "speed -1", 2, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(YpMovieTextureTest, ATransparentPixelOfALaterFrameKeepsTheOneBefore) {
    GifImage first;
    first.width = 2;
    first.pixels = {0, 0};
    GifImage second = first;
    second.pixels = {3, 1};
    second.transparent = 3;
    ASSERT_NE(play({first, second}, "", 2, 1), nullptr);
    // 2/12 = 0.167 s lies past the first image's delay of 0.1 s, so the second image is due.
    runSceneTo(2.0 / 12);
    ASSERT_EQ(frameAt(), 1);
    RecordingTexture* texture = nullptr;
    onManager([&] { texture = static_cast<RecordingTexture*>(movie->getTextureObject()); });
    ASSERT_NE(texture, nullptr);
    // The square texture repeats the row.
    ASSERT_EQ(texture->pixels.size(), 12u);
    EXPECT_EQ(std::vector<uint8_t>(texture->pixels.begin(), texture->pixels.begin() + 6),
              (std::vector<uint8_t>{255, 0, 0, 0, 255, 0}));
}

TEST_F(YpMovieTextureTest, ASubImagePastTheCanvasStopsTheBuild) {
    std::vector<GifImage> images = coloured({10, 10, 10});
    images[1].left = 1;
    images[1].top = 0;
    ASSERT_NE(play(images, "", 2, 1), nullptr);
    EXPECT_EQ(info.count("MovieTexture:a.gif:  invalid GIF subimage coordinates"), 1);
    // One texture: the build ended at the second image, before the third was reached.
    EXPECT_EQ(factory.made[TESK_TEXTURE], 1);
}

TEST_F(YpMovieTextureTest, SpeedWhilePlayingIsIgnored) {
    ASSERT_NE(play(coloured({10, 10, 10}), "loop TRUE"), nullptr);
    EXPECT_EQ(frameAt(), 0);
    ASSERT_TRUE(boolValue(movie, "isActive"));
    onManager([&] {
        // The field is overwritten directly before the event goes out, so the node itself has to
        // put the old speed back.
        static_cast<YpSFFloat*>(fieldOf(movie, "speed"))->value = -1;
        YpNodeFields::sendEventIn(movie->getFieldBlock(), fieldIndex(movie, "speed"));
    });
    EXPECT_FLOAT_EQ(static_cast<YpSFFloat*>(fieldOf(movie, "speed"))->value, 1.0f);
    // Still forwards: frame 1 follows frame 0.
    runSceneTo(1.5 / 12);
    double t = 0;
    const int frame = frameAt(&t);
    SCOPED_TRACE(t);
    EXPECT_EQ(frame, std::min(2, int(std::floor(3 * std::fmod(t, 0.3) / 0.3 + 1e-9))));
    EXPECT_GE(frame, 1);
}

TEST_F(YpMovieTextureTest, AMovieWhoseSoundPlaysButNotItsPictureSaysSo) {
    dir.write("clip.wav", silentWav(1.5));
    movie = static_cast<YpMovieTexture*>(
        loadWorld("Shape { appearance Appearance { texture DEF M MovieTexture { url \"clip.wav\" "
                  "} } geometry Box {} }",
                  "M"));
    ASSERT_NE(movie, nullptr);
    serveRequest(0, "audio/wav");
    EXPECT_EQ(info.count("MovieTexture:clip.wav:  Could not render video. Probable unsupported "
                         "format."),
              1);
    EXPECT_DOUBLE_EQ(timeValue(movie, "duration_changed"), 1.5);
    advance(0.1);
    EXPECT_TRUE(boolValue(movie, "isActive"));
    // -1 means no frame: the sound alone drives isActive and the duration.
    EXPECT_EQ(frameAt(), -1);
    TeskTexture* texture = nullptr;
    onManager([&] { texture = movie->getTextureObject(); });
    EXPECT_EQ(texture, nullptr);
}

TEST_F(YpMovieTextureTest, AMovieShowsItsFirstDecodedFrameInAStreamingTexture) {
    // Sizes below the minimum keep their length: the movie's 160 x 120 fits.
    view->limits = {512, 512, 1024, 1024};
    MvScriptedPlayerFactory players{MvPlayerScript()};
    // The destructor removes the factory even when an assertion leaves the test early. The object
    // is declared after players, so the removal comes before players is destroyed.
    struct Installed {
        explicit Installed(MvPlayerFactory* f) { MvManager::usePlayerFactory(f); }
        ~Installed() { MvManager::usePlayerFactory(nullptr); }
    } installed(&players);
    dir.write("movie.mpg", "not decoded: the scripted player paints its own frames");
    movie = static_cast<YpMovieTexture*>(
        loadWorld("Shape { appearance Appearance { texture DEF M MovieTexture { url \"movie.mpg\" "
                  "} } geometry Box {} }",
                  "M"));
    ASSERT_NE(movie, nullptr);
    serveRequest(0, "video/mpeg");
    RecordingTexture* texture = nullptr;
    onManager([&] { texture = static_cast<RecordingTexture*>(movie->getTextureObject()); });
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->image.width, 160);
    EXPECT_EQ(texture->image.height, 120);
    // Pixel (9, 7) of the pattern x, y, x + y, written into the texture's memory.
    ASSERT_EQ(texture->stream.size(), size_t(160) * 120 * 3);
    // Rows follow without padding: (7 x 160 + 9) x 3 = 3387, and the third byte there is 9 + 7 =
    // 16.
    const size_t at = (size_t(7) * 160 + 9) * 3;
    EXPECT_EQ(texture->stream[at], 9);
    EXPECT_EQ(texture->stream[at + 1], 7);
    EXPECT_EQ(texture->stream[at + 2], 16);
    EXPECT_EQ(info.count("Could not render video"), 0);
}
