/*
 * Checks that ZvMovieTexture shows a movie's first frame as an RGB image and stays without one
 * when playing fails. A scripted player factory installed in MvManager decides which events and
 * which frame arrive, so the movie files can hold plain text. The factory's built count tells how
 * many players were made for the URLs. Factory, version override and wait timeout are global
 * settings, so a test sets them before it reads a texture or changes its url, and TearDown sets
 * them again.
 */
#include <mediacore/MvManager.h>
#include <mediacore/MvScriptedPlayer.h>
#include <mediacore/MvVersion.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvMedia.h>
#include <scenecore/ZvMovieTexture.h>
#include <scenecore/ZvSound.h>

#include <testsupport/ScratchDir.h>

#include <ToolkitTestSupport.h>
#include <VrmlTestSupport.h>

#include <string>

class ZvMovieTextureTest : public VrmlTest {
protected:
    // The factories are local objects of the tests, so MvManager must not keep a pointer to one
    // for the next test.
    void TearDown() override {
        MvManager::usePlayerFactory(nullptr);
        MvOverrideSystemVersions(0, 0, 0, 0);
        ZvMediaSync::setWaitTimeout(10000);
    }

    // Reads a MovieTexture over the files named, inside a top node (a
    // texture is no child node).
    ZvMovieTexture* readTexture(const std::string& urls) {
        const std::string text =
            "#VRML V2.0 utf8\nTestVrmlNode { single MovieTexture { url [ " + urls + " ] } }\n";
        ErrorCapture errors;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        if (ZvDB::readAll(&in, &context, list) == 0) return nullptr;
        // Takes the last node, so earlier entries in the list do not matter.
        auto* top = static_cast<TestVrmlNode*>(list[list.getLength() - 1]);
        return static_cast<ZvMovieTexture*>(top->single.getValue());
    }
    std::string movie(const std::string& name) {
        return "\"" + dir.write(name, "not really a movie") + "\"";
    }

    testsupport::ScratchDir dir{"vrml-movie"};
    ZvFileContext context;
    SoNodeList list;
};

TEST_F(ZvMovieTextureTest, TheFirstFrameBecomesAnRgbTexture) {
    MvScriptedPlayerFactory factory{MvPlayerScript{}};
    MvManager::usePlayerFactory(&factory);
    ZvMovieTexture* texture = readTexture(movie("a.mpg") + " " + movie("b.mpg"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(factory.getBuiltCount(), 1) << "the first movie with a frame ends the fetch";
    ASSERT_TRUE(texture->hasImage());
    EXPECT_EQ(texture->getSize(), SbVec2s(160, 120));
    EXPECT_EQ(texture->getNumComponents(), 3);
    EXPECT_FALSE(texture->mayBeTransparent());
    // The pattern of the scripted frame: pixel (x, y) is x, y, x + y.
    const unsigned char* pixel = texture->getImageBytes() + (size_t(7) * 160 + 5) * 3;
    // For x 5 and y 7 the offset is (7 * 160 + 5) * 3 = 3375, with no padding between rows. The
    // bytes there are 5, 7 and 5 + 7 = 12. Swapped red and blue would put 12 first, and a picture
    // turned upside down would give 112 as the second byte.
    EXPECT_EQ(pixel[0], 5);
    EXPECT_EQ(pixel[1], 7);
    EXPECT_EQ(pixel[2], 12);

    // A copy plays the shared movie again into a buffer of its own.
    auto* copy = static_cast<ZvMovieTexture*>(ZvDB::copyNode(texture, ZvDB::COPY_DEEP, FALSE));
    copy->ref();
    // One player for the original and one for the copy.
    EXPECT_EQ(factory.getBuiltCount(), 2);
    ASSERT_TRUE(copy->hasImage());
    EXPECT_NE(copy->getImageBytes(), texture->getImageBytes());
    EXPECT_EQ(copy->getSize(), SbVec2s(160, 120));
    list.truncate(0);  // the original goes; the copy keeps its frame and movie
    EXPECT_EQ(copy->getImageBytes()[(size_t(7) * 160 + 5) * 3 + 2], 12);

    // A new url replaces the frame.
    copy->url.setValue(dir.file("b.mpg").c_str());
    runQueues();
    EXPECT_EQ(factory.getBuiltCount(), 3);
    EXPECT_TRUE(copy->hasImage());
    copy->unref();
}

TEST_F(ZvMovieTextureTest, FailuresLeaveTheTextureWithoutAnImage) {
    // The silent cases send no event and end when the wait runs out, so a short wait keeps the
    // test quick.
    ZvMediaSync::setWaitTimeout(200);
    struct Case {
        const char* name;
        MvPlayerScript script;
        uint32_t version;  // 0: the core's own
        int built;         // players made for two movie URLs
    } cases[] = {
        {"listener refused", {.listenerEvent = kMvEventStartFailed}, 0, 2},
        {"listener error", {.listenerEvent = kMvEventError}, 0, 2},
        {"start-up failed", {.startUpEvent = kMvEventError}, 0, 2},
        {"silent listener", {.listenerEvent = 0}, 0, 2},
        {"silent start-up", {.startUpEvent = 0}, 0, 2},
        {"no picture", {.frameWidth = 0}, 0, 2},
        {"BGR picture", {.pixelFormat = 3}, 0, 2},
        {"media layer too old", {}, 0x200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MvScriptedPlayerFactory factory{c.script};
        MvManager::usePlayerFactory(&factory);
        // Version 0 leaves the override off. 0x200 turns it on with a version below what is
        // accepted, so no player is made for either URL and the expected count is 0.
        MvOverrideSystemVersions(c.version != 0, c.version, kMvWindowsVersion, 0);
        ZvMovieTexture* texture = readTexture(movie("a.mpg") + " " + movie("b.mpg"));
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->hasImage());
        EXPECT_EQ(factory.getBuiltCount(), c.built) << "each URL is tried after a failure";
        // The texture goes before the factory does, and the factory is taken out of MvManager
        // before this turn of the loop destroys it.
        list.truncate(0);
        MvManager::usePlayerFactory(nullptr);
    }
}

TEST_F(ZvMovieTextureTest, AfterATimedOutWaitTheNextMovieStillShows) {
    ZvMediaSync::setWaitTimeout(100);
    // Declared at test level, so this factory is still alive while the second movie plays.
    MvScriptedPlayerFactory silent{{.startUpEvent = 0}};
    MvManager::usePlayerFactory(&silent);
    ZvMovieTexture* texture = readTexture(movie("a.mpg"));
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->hasImage());

    ZvMediaSync::setWaitTimeout(10000);
    MvScriptedPlayerFactory speaking{MvPlayerScript{}};
    MvManager::usePlayerFactory(&speaking);
    // Names the same movie again; setting the url starts a new fetch even so.
    texture->url.setValue(dir.file("a.mpg").c_str());
    runQueues();
    EXPECT_TRUE(texture->hasImage());
}

TEST_F(ZvMovieTextureTest, WithoutADecoderNoPlayerIsMade) {
    // The core's own players take sound files only.
    ZvMovieTexture* texture = readTexture(movie("a.mpg"));
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->hasImage());
    EXPECT_EQ(texture->getFieldAccess(&texture->url), ZvNode::EXPOSED_FIELD);
    EXPECT_EQ(texture->getFieldAccess(&texture->isActive), ZvNode::EVENT_OUT);
    EXPECT_EQ(texture->getFieldAccess(&texture->repeatS), ZvNode::FIELD);

    auto* sound = new ZvSound;
    sound->ref();
    // The list also holds the texture, so releasing the sound does not end it.
    sound->source = texture;
    SoNodeList bad;
    SbStringList messages;
    EXPECT_TRUE(sound->isValid(bad, messages)) << "a movie may be a sound's source";
    sound->unref();
}
