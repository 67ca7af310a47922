// ImageTexture and Background face images read from files: one image per
// URL, shared, and followed when the file changes.
#include <imageload/YpImage.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImageData.h>
#include <scenecore/ZvImageTexture.h>

#include <testsupport/ScratchDir.h>

#include <VrmlTestSupport.h>

#include <sys/time.h>

#include <string>
#include <vector>

namespace {

// Every test gets a scratch directory of its own, with the image files and the world file side by
// side, so that a plain file name in a URL finds its image. `world` holds the one counted
// reference on the nodes read; a test that gives it up early must also set the pointer to null.
class ZvImageTextureTest : public VrmlTest {
protected:
    // A width x 20 RGB image file.
    void writePng(const std::string& name, int width) {
        // Three bytes per pixel: a width of 100 takes 100 * 20 * 3 = 6000 bytes.
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * 20 * 3, 200);
        YpImage image(YpRenderBottomUp, pixels.data(), width, 20, YpRGB, 1);
        // A failed ASSERT leaves only this helper; the calling test goes on and fails later on the
        // missing file.
        ASSERT_EQ(image.writeImage(dir.file(name)), YpSuccess);
    }

    // Moves the file's time on, past the second the last read saw.
    void touchLater(const std::string& name) {
        struct timeval now {};
        gettimeofday(&now, nullptr);
        now.tv_sec += 10;
        struct timeval times[2] = {now, now};
        ASSERT_EQ(utimes(dir.file(name).c_str(), times), 0);
    }

    // Every node of `type` in the world file's top nodes, in order.
    std::vector<SoNode*> read(const std::string& text, SoType type) {
        const std::string path = dir.write("world.wrl", text);
        ZvFileReader reader;
        ZvFileContext context;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(reader.read(&context, path.c_str(), ZvFileReader::FORMAT_VRML2), 1);
        SoNodeList nodes;
        reader.getNodes(nodes);
        // The reader and its context end with this function. The group keeps the nodes alive and
        // gives the search a single root.
        world = new ZvGroup;
        world->ref();
        for (int i = 0; i < nodes.getLength(); ++i) world->addChild(static_cast<ZvNode*>(nodes[i]));
        runQueues();
        SoSearchAction search;
        search.setType(type);
        search.setInterest(SoSearchAction::SEARCH_ALL);
        // Without this the search would enter only the children that a normal traversal visits.
        search.setSearchingAll(TRUE);
        search.apply(world);
        std::vector<SoNode*> found;
        // The full length also counts hidden nodes below the public end of a path, so the last
        // index is the node found.
        for (int i = 0; i < search.getPaths().getLength(); ++i)
            found.push_back(
                search.getPaths()[i]->getNode(search.getPaths()[i]->getFullLength() - 1));
        return found;
    }

    void TearDown() override {
        if (world != nullptr) world->unref();
    }

    testsupport::ScratchDir dir{"zvimagetexture"};
    ZvGroup* world = nullptr;
};

TEST_F(ZvImageTextureTest, TexturesOfOneUrlShareTheImageAndFollowItsFile) {
    writePng("tex.png", 100);
    const std::vector<SoNode*> textures = read(
        "#VRML V2.0 utf8\n"
        "Shape { appearance Appearance { texture ImageTexture { url \"tex.png\" } } }\n"
        "Shape { appearance Appearance { texture ImageTexture { url \"tex.png\" } } }\n",
        ZvImageTexture::getClassTypeId());
    ASSERT_EQ(textures.size(), 2u);
    auto* a = static_cast<ZvImageTexture*>(textures[0]);
    auto* b = static_cast<ZvImageTexture*>(textures[1]);
    ASSERT_NE(a->getImageData(), nullptr);
    EXPECT_EQ(a->getImageData(), b->getImageData());
    EXPECT_EQ(b->getSize(), SbVec2s(100, 20));
    EXPECT_EQ(b->getNumComponents(), 3);
    EXPECT_TRUE(b->hasImage());

    // One texture goes; the other still follows the file.
    b->ref();
    // This takes the first texture away with the rest of the world; the reference just taken
    // carries `b` past it.
    world->unref();
    // Keeps TearDown from releasing the world a second time.
    world = nullptr;
    writePng("tex.png", 60);
    touchLater("tex.png");
    // The next fetch of the URL re-reads the changed file.
    EXPECT_EQ(b->getImageData()->refreshIfModified(nullptr), 1);
    EXPECT_EQ(b->getSize(), SbVec2s(60, 20));
    b->unref();
}

TEST_F(ZvImageTextureTest, BackgroundFetchesTheImagesOfItsFaces) {
    writePng("sky.png", 64);
    const std::vector<SoNode*> found =
        read("#VRML V2.0 utf8\nBackground { frontUrl \"sky.png\" topUrl \"missing.png\" }\n",
             ZvBackground::getClassTypeId());
    ASSERT_EQ(found.size(), 1u);
    auto* background = static_cast<ZvBackground*>(found[0]);
    ASSERT_NE(background->getFaceImage(ZvBackground::FRONT)->getImage(), nullptr);
    EXPECT_EQ(background->getFaceImage(ZvBackground::FRONT)->getImage()->width, 64);
    // A file that cannot be found still leaves an object for the face, only without an image. A
    // face index beyond the last, as below, gives no object at all.
    EXPECT_EQ(background->getFaceImage(ZvBackground::TOP)->getImage(), nullptr);
    EXPECT_EQ(background->getFaceImage(6), nullptr);
    const float* angles;
    const SbColor* colors;
    // The world names no sky or ground colours, and one colour is still reported.
    EXPECT_EQ(background->getAnglesAndColors(angles, colors), 1);
    SoNodeList bad;
    SbStringList messages;
    // The missing top image does not make the node invalid.
    EXPECT_TRUE(background->isValid(bad, messages));
}

}  // namespace
