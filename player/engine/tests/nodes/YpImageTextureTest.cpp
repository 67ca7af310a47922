/*
 * Drives an ImageTexture node through a whole world load. A scratch directory holds the files, the
 * host queues each request, and the test answers it with a file's bytes and a MIME type it picks.
 * The node is then asked for its texture object, while the log, the factory's count and the host's
 * request list show how it got there. loadWorld has to run first, because it sets the texture
 * pointer that the later steps use, and requests are then served in the order they were made.
 */
#include "../world/WorldTestSupport.h"
#include "RecordingRender.h"

#include <playercore/YpImageTexture.h>

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

namespace {
// 2 x 2 RGBA, every alpha 0 or 255: red, green (clear), blue, white.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x08, 0x41, 0xe0, 0x3f, 0x18, 0x00, 0x00, 0x3f, 0xd2, 0x08, 0xf8, 0xd1, 0x78, 0x69, 0x38,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A world of one textured Shape whose files the test serves from disk as the
// host would, with a recording renderer for the scene.
class YpImageTextureTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        view = static_cast<RecordingView*>(factory.create(TESK_VIEW));
        action = std::make_unique<YpRenderAction>(&factory, view);
        // The action has received the view by now, so the reference that came from create is given
        // up; view is a plain pointer from here on and owns nothing.
        view->release();
        manager->setRenderAction(action.get());
        dir.write("notes.txt", "These are notes, not an image.\n");
        // The length is passed explicitly because the data contains zero bytes, at which a plain C
        // string would end.
        dir.write("image.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
        // A PNG signature, then nothing that decodes.
        dir.write("broken.png", std::string(reinterpret_cast<const char*>(kPng), 40));
    }
    void TearDown() override {
        // The action is destroyed with the fixture's members, after TearDown has run, so the
        // manager has to let go of its pointer first.
        manager->setRenderAction(nullptr);
        WorldTest::TearDown();
    }
    // Takes the inside of the url list, quotes and commas included. The world gets a URL inside
    // the scratch directory so that relative names such as image.png resolve to files beside it.
    void loadWorld(const std::string& urls) {
        serveWorld("file://" + dir.file("world.wrl"),
                   "#VRML V2.0 utf8\nShape { appearance Appearance { texture DEF T ImageTexture "
                   "{ url [ " +
                       urls + " ] } } geometry Box {} }");
        ASSERT_TRUE(waitFor([&] { return named("T") != nullptr; }));
        texture = static_cast<YpImageTexture*>(named("T"));
    }
    // Serves request i from the file its URL names.
    void serveRequest(size_t i, const char* mimeType) {
        // Requests turn up asynchronously, so this waits until number i exists. Numbers count from
        // the first texture request and keep rising when a new list is sent.
        ASSERT_TRUE(waitFor([&] { return host.taken().size() > i; }));
        const ManualHost::Request r = host.taken()[i];
        // The part after the last slash is the file name, so a URL ending in "/image.png" reads
        // image.png from the scratch directory.
        const std::string name = r.url.substr(r.url.rfind('/') + 1);
        serve(r, dir.read(name), mimeType);
        settle();
    }
    RecordingTexture* textureObject() {
        TeskTexture* object = nullptr;
        // The object is fetched on the manager's side and carried out through the captured local.
        // It stays null when the node has no image to show.
        onManager([&] { object = texture->getTextureObject(); });
        return static_cast<RecordingTexture*>(object);
    }

    testsupport::ScratchDir dir{"imagetexture"};
    RecordingFactory factory;
    RecordingView* view = nullptr;
    std::unique_ptr<YpRenderAction> action;
    YpImageTexture* texture = nullptr;
};
}  // namespace

TEST_F(YpImageTextureTest, AListFallsBackPastFilesThatAreNoImagesAndKeepsTheImageFile) {
    loadWorld("\"notes.txt\", \"broken.png\", \"image.png\"");
    serveRequest(0, "text/plain");
    EXPECT_EQ(info.count("Unknown image format '" + host.taken()[0].url + "'"), 1);
    serveRequest(1, "image/png");
    EXPECT_EQ(info.count("Error reading image " + host.taken()[1].url), 1);
    serveRequest(2, "image/png");
    RecordingTexture* object = textureObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->image.width, 2);
    EXPECT_EQ(object->image.format, TESK_PIXELS_RGBA_BINARY);
    // Four components, yet no sorting: alpha is either 0 or 255 in this image, so no pixel needs
    // blending with what lies behind it.
    EXPECT_EQ(texture->getTextureFormat(), 4);
    EXPECT_EQ(texture->skipsTransparencySort(), 1);
    EXPECT_EQ(factory.made[TESK_TEXTURE], 1);

    // The same list again fetches nothing.
    onManager([&] {
        std::vector<YpString> same = {"notes.txt", "broken.png", "image.png"};
        ypMFSetValueAsEventIn(fieldOf(texture, "url"), texture->getFieldBlock(),
                              fieldIndex(texture, "url"), 3, same.data());
    });
    settle();
    EXPECT_EQ(host.taken().size(), 3u);
    EXPECT_EQ(textureObject(), object);

    // The renderer let the texture go: it comes back from the kept file.
    onManager([&] { texture->invalidateCache(); });
    RecordingTexture* again = textureObject();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->image.format, TESK_PIXELS_RGBA_BINARY);
    EXPECT_EQ(factory.made[TESK_TEXTURE], 2);
    EXPECT_EQ(host.taken().size(), 3u);
}

TEST_F(YpImageTextureTest, ANewListFetchesAgainAndTheOldTextureGoes) {
    loadWorld("\"image.png\"");
    serveRequest(0, "image/png");
    ASSERT_NE(textureObject(), nullptr);
    onManager([&] {
        std::vector<YpString> other = {"notes.txt"};
        ypMFSetValueAsEventIn(fieldOf(texture, "url"), texture->getFieldBlock(),
                              fieldIndex(texture, "url"), 1, other.data());
    });
    // Number 1, because the host's list still holds the first image request.
    serveRequest(1, "text/plain");
    // The new list names just a text file, so nothing is left to fall back on, and the earlier
    // image must not linger.
    EXPECT_EQ(textureObject(), nullptr);
    EXPECT_EQ(texture->skipsTransparencySort(), 0);
    EXPECT_EQ(info.count("Unknown image format"), 1);
}
