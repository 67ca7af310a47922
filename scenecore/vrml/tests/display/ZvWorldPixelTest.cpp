// Worlds read from files, installed in a scene manager and drawn offscreen
// from their first Viewpoint, with a headlight as the viewer gives one.
#include "DisplayTestSupport.h"

#include <imageload/YpImage.h>
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvFog.h>
#include <scenecore/ZvSceneManager.h>
#include <scenecore/ZvViewpoint.h>

#include <RenderTestSupport.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>

#if NIMBRA_GL_OFFSCREEN

namespace {

// Side of the square frame in pixels. The window size, the number of bytes copied from the
// renderer and the indexing in at() all rest on it, and the tests' fixed coordinates such as 32
// and 63 assume 64.
constexpr int kSize = 64;

class ZvWorldPixelTest : public DisplayTest {
protected:
    // One drawn frame. rgb is filled only when read is true and at() checks no bounds, so a test
    // has to look at read before it asks for a pixel.
    struct Frame {
        bool read = false;
        std::string problem;  // why the world was not read
        std::vector<unsigned char> rgb;
        std::array<int, 3> at(int x, int y) const {
            // Rows are packed without padding, three bytes to a pixel, and row 0 is the bottom of
            // the picture. For (32, 63), a pixel of the top row, the index is (63 * 64 + 32) * 3 =
            // 12192.
            const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 3;
            return {rgb[i], rgb[i + 1], rgb[i + 2]};
        }
        size_t distinctColours() const {
            std::set<std::array<int, 3>> seen;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) seen.insert(at(x, y));
            return seen.size();
        }
    };

    // The path from `root` to the first node of `type`, or null.
    static SoPath* firstOf(SoNode* root, SoType type) {
        SoSearchAction search;
        search.setType(type);
        search.setInterest(SoSearchAction::SEARCH_FIRST);
        search.apply(root);
        SoPath* path = search.getPath();
        // The search action holds the path and is destroyed on return, so the path needs a
        // reference of its own. A caller that gets a non-null path must unref it.
        if (path != nullptr) path->ref();
        return path;
    }

    // A camera where the world's first Viewpoint stands (the VRML97 default
    // view without one).
    static SoPerspectiveCamera* cameraFor(SoNode* world) {
        auto* camera = new SoPerspectiveCamera;
        // These values stand when the world has no Viewpoint; otherwise position is replaced
        // below, while the near and far distances serve both cases. The camera is returned
        // unreferenced, and adding it to a parent gives it its first reference.
        camera->position.setValue(0, 0, 10);
        camera->nearDistance.setValue(0.1f);
        camera->farDistance.setValue(1000.0f);
        SoPath* path = firstOf(world, ZvViewpoint::getClassTypeId());
        if (path == nullptr) return camera;
        // The search path ends at the node it found, so its last node is the Viewpoint and the
        // cast holds.
        auto* viewpoint = static_cast<ZvViewpoint*>(path->getNode(path->getFullLength() - 1));
        // A Viewpoint's position is local to the Transforms above it. The matrix gathered along
        // the path takes it to the world's coordinates, where the camera stands.
        SoGetMatrixAction matrix{SbViewportRegion()};
        matrix.apply(path);
        SbVec3f position;
        matrix.getMatrix().multVecMatrix(viewpoint->position.getValue(), position);
        camera->position.setValue(position);
        camera->orientation.setValue(viewpoint->orientation.getValue());
        camera->heightAngle.setValue(viewpoint->fieldOfView.getValue());
        path->unref();
        return camera;
    }

    // Reads the file, binds its first Background and Fog, draws one frame.
    Frame draw(const std::string& file, bool headlight = true) {
        Frame frame;
        ZvFileReader reader;
        ZvFileContext context;
        SoNodeList nodes;
        if (reader.read(&context, file.c_str(), ZvFileReader::FORMAT_VRML2) != 1) {
            SbStringList errors = reader.getErrors();
            // Only the first message is kept. SampleWorldsDrawMoreThanOneColour looks in it for
            // "Unknown class" to tell a sample it may skip from a real failure.
            frame.problem = errors.getLength() > 0 ? errors[0]->getString() : "no message";
            return frame;
        }
        reader.getNodes(nodes);
        auto* world = new SoSeparator;
        // The reference has to come before cameraFor searches the world: an action refs and unrefs
        // what it is applied to, which would delete a node whose count was still zero.
        world->ref();
        for (int i = 0; i < nodes.getLength(); ++i) world->addChild(nodes[i]);
        auto* root = new SoSeparator;
        root->ref();
        // Order matters, since nodes affect only what is traversed after them: the camera and the
        // headlight must precede the world they show and light.
        root->addChild(cameraFor(world));
        if (headlight) root->addChild(new SoDirectionalLight);
        root->addChild(world);
        runQueues();
        {
            // The inner block makes the renderer and then the manager go away before the scene
            // graph is released below.
            ZvSceneManager manager;
            manager.setWindowSize(SbVec2s(kSize, kSize));
            manager.setSceneGraph(root);
            for (SoType type : {ZvBackground::getClassTypeId(), ZvFog::getClassTypeId()}) {
                // The search starts at the manager's own scene graph, so the bound path begins at
                // the same root that is rendered. A world without a Background or Fog leaves that
                // kind unbound.
                SoPath* path = firstOf(manager.getSceneGraph(), type);
                if (path == nullptr) continue;
                if (type == ZvBackground::getClassTypeId())
                    manager.setBackgroundNode(path);
                else
                    manager.setFogNode(path);
                path->unref();
            }
            // Rendering goes through the manager's own action rather than a fresh one, so that the
            // frame is drawn as the manager set it up.
            SoOffscreenRenderer renderer(manager.getGLRenderAction());
            if (renderer.render(manager.getSceneGraph())) {
                const unsigned char* pixels = renderer.getBuffer();
                if (pixels != nullptr) {
                    // The pixels belong to the renderer, which ends with this block, so they are
                    // copied: 64 * 64 * 3 = 12288 bytes.
                    frame.rgb.assign(pixels, pixels + kSize * kSize * 3);
                    frame.read = true;
                }
            }
            if (!frame.read) frame.problem = "the offscreen frame could not be made";
            manager.setSceneGraph(nullptr);
        }
        root->unref();
        world->unref();
        return frame;
    }

    // The world is written into the scratch folder, next to files such as red.png that its
    // relative URLs name. Each call overwrites the world.wrl before it.
    Frame drawText(const std::string& text, bool headlight = true) {
        return draw(dir.write("world.wrl", text), headlight);
    }

    testsupport::ScratchDir dir{"zvworldpixel"};
};

TEST_F(ZvWorldPixelTest, BoundBackgroundColoursTheWindow) {
    const Frame frame = drawText("#VRML V2.0 utf8\nBackground { skyColor [0 0 1] }\n");
    ASSERT_TRUE(frame.read) << frame.problem;
    // With a single sky colour there is no gradient, so two opposite corners and the middle must
    // match it exactly.
    for (const auto& [x, y] : {std::pair{0, 0}, {32, 32}, {63, 63}})
        EXPECT_EQ(frame.at(x, y), (std::array<int, 3>{0, 0, 255}));

    // Two sky colours: the sphere around the eye shades from the zenith
    // colour to the nadir colour.
    const Frame bands = drawText(
        "#VRML V2.0 utf8\n"
        "Viewpoint { orientation 1 0 0 0.6 }\n"
        "Background { skyColor [0 0 1, 1 0 0] skyAngle [1.5708] }\n");
    ASSERT_TRUE(bands.read) << bands.problem;
    const std::array<int, 3> top = bands.at(32, 63), bottom = bands.at(32, 0);
    // The view is tilted up by 0.6 radians. With the default field of view of about 0.785 it spans
    // roughly 0.21 to 0.99 above the horizon, all between blue at the zenith and red at the
    // horizon. Comparing blue minus red needs no exact shades.
    EXPECT_GT(top[2] - top[0], bottom[2] - bottom[0]);
}

TEST_F(ZvWorldPixelTest, BackgroundFaceImageCoversTheSky) {
    std::vector<unsigned char> red(8 * 8 * 3, 0);
    // Every third byte, starting at 0, is the red channel of one of the 64 pixels.
    for (size_t i = 0; i < red.size(); i += 3) red[i] = 255;
    YpImage image(YpRenderBottomUp, red.data(), 8, 8, YpRGB, 1);
    ASSERT_EQ(image.writeImage(dir.file("red.png")), YpSuccess);
    // Looking down -z, the front face fills the view; the sky shows elsewhere.
    const Frame frame =
        drawText("#VRML V2.0 utf8\nBackground { skyColor [0 0 1] frontUrl \"red.png\" }\n");
    ASSERT_TRUE(frame.read) << frame.problem;
    EXPECT_EQ(frame.at(32, 32), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(ZvWorldPixelTest, EachKindOfLightBrightensAWhiteBox) {
    // No headlight: the world's own light alone. Point and spot lights are
    // the scene manager's global lights, found for this offscreen frame.
    const char* const lights[] = {"DirectionalLight", "PointLight { location 0 0 3",
                                  "SpotLight { location 0 0 3 direction 0 0 -1"};
    for (const char* light : lights) {
        SCOPED_TRACE(light);
        auto centre = [&](const char* on) {
            std::string text = "#VRML V2.0 utf8\nViewpoint { position 0 0 5 }\n";
            text += light;
            text += std::string(light).find('{') == std::string::npos ? " { on " : " on ";
            text += on;
            text +=
                " }\nShape { appearance Appearance { material Material {\n"
                "  diffuseColor 1 1 1 } } geometry Box { } }\n";
            // The headlight is off because it would light the box in the dark frame too and hide
            // the difference.
            const Frame frame = drawText(text, false);
            EXPECT_TRUE(frame.read) << frame.problem;
            // An unread frame has no pixels to index, so black is returned after the failure is
            // recorded.
            return frame.read ? frame.at(32, 32) : std::array<int, 3>{};
        };
        const std::array<int, 3> lit = centre("TRUE"), dark = centre("FALSE");
        for (int c = 0; c < 3; ++c) EXPECT_GT(lit[c], dark[c] + 150) << "channel " << c;
    }
}

TEST_F(ZvWorldPixelTest, SampleWorldsDrawMoreThanOneColour) {
    std::vector<std::string> skipped;
    int drawn = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(NIMBRA_DATA_DIR) / "samples")) {
        if (entry.path().extension() != ".wrl") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const Frame frame = draw(entry.path().string());
        // Only this message excuses a sample; one that fails to read for another reason reaches
        // the assertion below.
        if (!frame.read && frame.problem.find("Unknown class") != std::string::npos) {
            skipped.push_back(name);
            continue;
        }
        ASSERT_TRUE(frame.read) << frame.problem;
        EXPECT_GT(frame.distinctColours(), 1u);
        ++drawn;
    }
    // If nothing was drawn the loop has proved nothing, so the test reports itself skipped, with
    // the names, instead of passing.
    if (drawn == 0) {
        std::string note = "node classes not registered yet for:";
        for (const std::string& name : skipped) note += " " + name;
        GTEST_SKIP() << note;
    }
}

}  // namespace
#else
// Without offscreen GL a test of the same name fails outright, so such a build cannot look as if
// the pixels had been checked.
TEST(ZvWorldPixelTest, BoundBackgroundColoursTheWindow) { FAIL() << "built without OSMesa"; }
#endif
