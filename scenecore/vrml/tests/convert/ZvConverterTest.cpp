/*
 * Converts VRML97 worlds to the toolkit's own format or to VRML 1.0 and checks the result. A world
 * goes from text through readWorld() into nodes, through exported() into a memory buffer, and then
 * is either searched as text or read back with reread() and examined as a scene. Whatever the
 * converter cannot express ends up in its list of unconverted nodes, which the tests ask for after
 * the conversion. readWorld() and reread() return referenced nodes that the caller releases.
 */
#include <scenecore/SoCone.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoLOD.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPointLight.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSpotLight.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/ZvConverter.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvElevationGrid.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSpotLight.h>

#include <VrmlTestSupport.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The helpers are static and keep nothing between calls. A test that wants to ask the converter
// about left-out nodes creates it itself and passes it to exported(); exportWorld() is for tests
// that need only the text and the count.
class ZvConverterTest : public VrmlTest {
protected:
    // Reads VRML97 text; the first top node, referenced, or null.
    static ZvNode* readWorld(const std::string& body) {
        const std::string text = "#VRML V2.0 utf8\n" + body;
        ZvFileContext context;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        SoNodeList list;
        // A failed read and an empty world give the same null, so callers check for it before
        // going on.
        if (!ZvDB::readAll(&in, &context, list) || list.getLength() == 0) return nullptr;
        auto* node = static_cast<ZvNode*>(list[0]);
        // The list gives up its references when the function returns; without this one the node
        // would go with it.
        node->ref();
        return node;
    }

    // Converts the node into a text buffer and answers the text.
    static std::string exported(ZvConverter& converter, ZvNode* root) {
        // Starts small on purpose: most output is longer than 64 bytes and grows the buffer
        // through the callback.
        size_t size = 64;
        void* buffer = std::malloc(size);
        converter.getOutput()->setBuffer(buffer, size,
                                         [](void* ptr, size_t n) { return std::realloc(ptr, n); });
        converter.convert(root);
        // Growing may have moved the memory, so the old pointer must not be used or freed. The
        // buffer is fetched again, and `size` now holds the number of bytes written.
        void* result;
        converter.getOutput()->getBuffer(result, size);
        std::string text(static_cast<const char*>(result), size);
        std::free(result);
        return text;
    }

    // Reads toolkit or VRML 1.0 text back into a referenced separator.
    static SoSeparator* reread(const std::string& text) {
        SoInput in;
        in.setBuffer(text.data(), text.size());
        // Shared node names mean the toolkit's nodes while reading its files.
        ZvDB::beginOstrelReading();
        SoSeparator* root = SoDB::readAll(&in);
        // Ends the mode before anything is returned, also after a failed read, so that later
        // worlds get the VRML97 nodes again.
        ZvDB::endOstrelReading();
        if (root != nullptr) root->ref();
        return root;
    }

    // Reads the world, exports it and answers the text; unconverted
    // receives the number of nodes left out.
    static std::string exportWorld(const std::string& body, int* unconverted = nullptr,
                                   ZvConverter::Format format = ZvConverter::OSTREL_TARGET) {
        ZvNode* world = readWorld(body);
        // A text that matches none of the searched words, so the test fails on its counts and does
        // not crash. `unconverted` is left as it was.
        if (world == nullptr) return "(unread)";
        ZvConverter converter;
        converter.setTargetFormat(format);
        const std::string text = exported(converter, world);
        if (unconverted != nullptr) *unconverted = converter.getUnconvertedNodes().getLength();
        world->unref();
        return text;
    }

    // The first node of the type below the root, or null.
    static SoNode* findFirst(SoNode* root, SoType type) {
        SoSearchAction search;
        search.setType(type);
        // By default a search stops at the first match. Its path ends with the search, but the
        // root keeps the node alive.
        search.apply(root);
        return search.getPath() != nullptr ? search.getPath()->getTail() : nullptr;
    }

    // Counts plain substrings, so a word inside a longer name counts too. A test that must tell
    // them apart adds a following character, as in "Material {".
    static int count(const std::string& text, const std::string& word) {
        int n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    }
};

// A VRML97 point light also reaches shapes outside its group, while a toolkit light affects only
// what follows it. The light must therefore move ahead of the shapes, and its position must take
// in the transforms above it: the origin under translation 1 2 3 becomes (1, 2, 3).
TEST_F(ZvConverterTest, GlobalLightsMoveToTheFrontInWorldCoordinates) {
    ZvNode* world = readWorld(
        "Group { children [ Shape { geometry Box {} }"
        " Transform { translation 1 2 3 children PointLight {} } ] }");
    ASSERT_NE(world, nullptr);
    ZvConverter converter;
    const std::string text = exported(converter, world);
    SoSeparator* root = reread(text);
    ASSERT_NE(root, nullptr) << text;
    SoSeparator* top = root;
    // The light, and one separator for everything else.
    ASSERT_EQ(top->getNumChildren(), 2) << text;
    ASSERT_TRUE(top->getChild(0)->isOfType(SoPointLight::getClassTypeId())) << text;
    ASSERT_TRUE(top->getChild(0)->isOfType(SoPointLight::getClassTypeId()));
    EXPECT_EQ(static_cast<SoPointLight*>(top->getChild(0))->location.getValue(), SbVec3f(1, 2, 3));
    EXPECT_TRUE(top->getChild(1)->isOfType(SoSeparator::getClassTypeId()));
    EXPECT_EQ(converter.getUnconvertedNodes().getLength(), 0);
    root->unref();
    world->unref();
}

// Both viewpoints are kept as cameras at the front, but in reverse order.
TEST_F(ZvConverterTest, TheLastViewpointComesFirst) {
    ZvNode* world = readWorld(
        "Group { children [ DEF A Viewpoint { position 0 0 5 } DEF B Viewpoint { position 0 0 9 }"
        " Shape { geometry Sphere {} } ] }");
    ASSERT_NE(world, nullptr);
    ZvConverter converter;
    SoSeparator* root = reread(exported(converter, world));
    ASSERT_NE(root, nullptr);
    SoSeparator* top = root;
    // Two cameras and the rest of the scene.
    ASSERT_EQ(top->getNumChildren(), 3);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(top->getChild(i)->isOfType(SoPerspectiveCamera::getClassTypeId()));
    EXPECT_EQ(top->getChild(0)->getName(), SbName("B"));
    EXPECT_EQ(top->getChild(1)->getName(), SbName("A"));
    EXPECT_EQ(static_cast<SoPerspectiveCamera*>(top->getChild(0))->position.getValue(),
              SbVec3f(0, 0, 9));
    root->unref();
    world->unref();
}

// The toolkit format can hold one fog as an Environment node, so the second fog and the text are
// left over: two nodes. VRML 1.0 takes neither fog, which makes three. The box has an equivalent
// in both formats.
TEST_F(ZvConverterTest, NodesWithoutEquivalentAreListed) {
    struct Case {
        const char* name;
        ZvConverter::Format format;
        int unconverted;
    };
    const Case cases[] = {{"toolkit: the second fog and the text", ZvConverter::OSTREL_TARGET, 2},
                          {"VRML 1.0: both fogs and the text", ZvConverter::VRML1_TARGET, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvNode* world = readWorld(
            "Group { children [ Fog { visibilityRange 10 } Fog {}"
            " Shape { geometry Text { string \"hi\" } } Shape { geometry Box {} } ] }");
        ASSERT_NE(world, nullptr);
        ZvConverter converter;
        converter.setTargetFormat(c.format);
        const std::string text = exported(converter, world);
        EXPECT_EQ(converter.getUnconvertedNodes().getLength(), c.unconverted);
        EXPECT_EQ(count(text, "Environment"), c.format == ZvConverter::OSTREL_TARGET ? 1 : 0);
        world->unref();
    }
}

// The second use must be written as a reference. A converter that made a new material for each
// shape would write "Material {" twice.
TEST_F(ZvConverterTest, SharedNodesStayShared) {
    const std::string text = exportWorld(
        "Group { children [ Shape { appearance Appearance { material DEF M Material {"
        " diffuseColor 1 0 0 } } geometry Box {} }"
        " Shape { appearance Appearance { material USE M } geometry Sphere {} } ] }");
    EXPECT_EQ(count(text, "Material {"), 1) << text;
    EXPECT_EQ(count(text, "USE M"), 1) << text;
}

TEST_F(ZvConverterTest, ConeAndCylinderPartsFollowTheirFlags) {
    struct Case {
        const char* name;
        const char* geometry;
        // All parts present is the toolkit's default, and a field at its default is not written;
        // so null expects no "parts" in the text at all.
        const char* parts;  // null: the field stays unwritten
    };
    const Case cases[] = {
        {"cone, all parts", "Cone {}", nullptr},
        {"cone, no parts", "Cone { side FALSE bottom FALSE }", "parts\t()"},
        {"cone, side only", "Cone { bottom FALSE }", "parts\tSIDES"},
        {"cylinder, no top", "Cylinder { top FALSE }", "parts\t(SIDES | BOTTOM)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvNode* world = readWorld(std::string("Shape { geometry ") + c.geometry + " }");
        ASSERT_NE(world, nullptr);
        ZvConverter converter;
        const std::string text = exported(converter, world);
        if (c.parts == nullptr)
            EXPECT_EQ(count(text, "parts"), 0) << text;
        else
            EXPECT_EQ(count(text, c.parts), 1) << text;
        world->unref();
    }
}

// The grid has two rows of three points, numbered 0 1 2 and 3 4 5. Each of its two cells is split
// into two triangles, the first into 0 3 1 and 1 3 4. Four triangles with their end marks give 16
// indices.
TEST_F(ZvConverterTest, ElevationGridsBecomeTrianglesInVrml1) {
    ZvNode* world = readWorld(
        "Shape { appearance Appearance { material Material {} } geometry ElevationGrid {"
        " xDimension 3 zDimension 2 height [ 0 1 0 1 2 1 ] } }");
    ASSERT_NE(world, nullptr);
    ZvConverter converter;
    converter.setTargetFormat(ZvConverter::VRML1_TARGET);
    const std::string text = exported(converter, world);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the header.
    EXPECT_EQ(text.rfind("#VRML V1.0 ascii", 0), 0u) << text;
    SoSeparator* root = reread(text);
    ASSERT_NE(root, nullptr) << text;
    SoSearchAction search;
    search.setType(SoIndexedFaceSet::getClassTypeId());
    search.apply(root);
    ASSERT_NE(search.getPath(), nullptr);
    auto* faces = static_cast<SoIndexedFaceSet*>(search.getPath()->getTail());
    const std::vector<int32_t> expected = {0, 3, 1, -1, 1, 3, 4, -1, 1, 4, 2, -1, 2, 4, 5, -1};
    ASSERT_EQ(faces->coordIndex.getNum(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(faces->coordIndex[static_cast<int>(i)], expected[i]);
    root->unref();
    world->unref();
}

// A grid of 300 x 200 needs 60000 heights and has two. The converter must notice this before it
// reads past the end of the field, and list the geometry.
TEST_F(ZvConverterTest, AGridWithTooFewHeightsIsListedNotRead) {
    for (auto format : {ZvConverter::OSTREL_TARGET, ZvConverter::VRML1_TARGET}) {
        SCOPED_TRACE(format);
        // The reader refuses such a grid; an edited one can still be short.
        ZvNode* world = readWorld("Shape { geometry ElevationGrid {} }");
        ASSERT_NE(world, nullptr);
        auto* grid =
            static_cast<ZvElevationGrid*>(static_cast<ZvShape*>(world)->geometry.getValue());
        grid->xDimension = 300;
        grid->zDimension = 200;
        grid->height.setValues(0, 2, std::vector<float>{0, 1}.data());
        ZvConverter converter;
        converter.setTargetFormat(format);
        // The text does not matter here, only that the conversion ends and what it lists.
        exported(converter, world);
        ASSERT_EQ(converter.getUnconvertedNodes().getLength(), 1);
        EXPECT_STREQ(converter.getUnconvertedNodes()[0]->getTypeId().getName().getString(),
                     "ElevationGrid");
        world->unref();
    }
}

// A beam of zero width gives the full rate 1; from a right angle on, the rate stays at 0.
TEST_F(ZvConverterTest, SpotLightDropOffRateStaysInRange) {
    struct Case {
        const char* name;
        float beamWidth;
        float rate;  // negative: strictly between 0 and 1
    };
    // 1.5707964f is rounded to slightly more than half of pi, so its cosine is already a little
    // below zero. The case thus also tests the step just over the edge.
    const Case cases[] = {{"zero beam", 0.0f, 1.0f},
                          {"right angle", 1.5707964f, 0.0f},
                          {"beyond a right angle", 3.0f, 0.0f},
                          {"ordinary", 0.5f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvNode* world = readWorld("Group { children [ SpotLight {} Shape { geometry Box {} } ] }");
        ASSERT_NE(world, nullptr);
        // Beams the reader refuses can still come from editing.
        auto* spot = static_cast<ZvSpotLight*>(static_cast<ZvGroup*>(world)->getChild(0));
        spot->beamWidth = c.beamWidth;
        ZvConverter converter;
        SoSeparator* root = reread(exported(converter, world));
        ASSERT_NE(root, nullptr);
        SoSeparator* top = root;
        // Like other global lights, the spot light is moved to the front.
        ASSERT_TRUE(top->getChild(0)->isOfType(SoSpotLight::getClassTypeId()));
        const float rate = static_cast<SoSpotLight*>(top->getChild(0))->dropOffRate.getValue();
        // At the ends of the range a computed rate could become infinite or undefined, so that is
        // ruled out before comparing.
        ASSERT_TRUE(std::isfinite(rate));
        if (c.rate >= 0.0f) {
            EXPECT_FLOAT_EQ(rate, c.rate);
        } else {
            EXPECT_GT(rate, 0.0f);
            EXPECT_LT(rate, 1.0f);
        }
        root->unref();
        world->unref();
    }
}

// Without an appearance the shape is unlit, and its colours must show unchanged. The base colour
// model does that by leaving the lights out of the calculation.
TEST_F(ZvConverterTest, AnUnlitShapeWithColoursUsesTheBaseColourModel) {
    ZvNode* world = readWorld(
        "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }"
        " color Color { color [ 1 0 0, 0 1 0, 0 0 1 ] } coordIndex [ 0 1 2 -1 ] } }");
    ASSERT_NE(world, nullptr);
    ZvConverter converter;
    SoSeparator* root = reread(exported(converter, world));
    ASSERT_NE(root, nullptr);
    SoSearchAction search;
    search.setType(SoLightModel::getClassTypeId());
    search.apply(root);
    ASSERT_NE(search.getPath(), nullptr);
    EXPECT_EQ(static_cast<SoLightModel*>(search.getPath()->getTail())->model.getValue(),
              SoLightModel::BASE_COLOR);
    // Clears the type and the path of the first search before the action is used again.
    search.reset();
    search.setType(SoIndexedFaceSet::getClassTypeId());
    search.apply(root);
    ASSERT_NE(search.getPath(), nullptr);
    auto* property = static_cast<SoVertexProperty*>(
        static_cast<SoIndexedFaceSet*>(search.getPath()->getTail())->vertexProperty.getValue());
    ASSERT_NE(property, nullptr);
    ASSERT_EQ(property->orderedRGBA.getNum(), 3);
    // The colours are stored packed, with a transparency of 0, meaning opaque.
    EXPECT_EQ(property->orderedRGBA[0], SbColor(1, 0, 0).getPackedValue(0.0f));
    EXPECT_EQ(property->materialBinding.getValue(), SoVertexProperty::PER_VERTEX_INDEXED);
    root->unref();
    world->unref();
}

// One shape gives one separator, without a further one around it.
TEST_F(ZvConverterTest, ASingleConversionIsWrittenAlone) {
    ZvNode* world = readWorld("Shape { geometry Box {} }");
    ASSERT_NE(world, nullptr);
    ZvConverter converter;
    const std::string text = exported(converter, world);
    EXPECT_EQ(count(text, "Separator"), 1) << text;
    EXPECT_EQ(count(text, "Cube"), 1) << text;
    // The caller's reference is all that holds the world.
    EXPECT_EQ(world->getRefCount(), 1);
    world->unref();
}

TEST_F(ZvConverterTest, TexturesKeepTheirFileOrImageAndClamping) {
    // Starts at a value that no count can have, so the 0 at the end must come from the converter.
    int unconverted = -1;
    const std::string text = exportWorld(
        "Group { children [ Shape { appearance Appearance { texture ImageTexture {"
        " url \"file:/nowhere/brick.png\" repeatS FALSE } textureTransform TextureTransform {"
        " scale 2 2 } } geometry Box {} } Shape { appearance Appearance { texture PixelTexture {"
        " image 1 1 3 0xff0000 repeatT FALSE } } geometry Box {} } ] }",
        &unconverted);
    // The file does not exist, so the name has to be carried over without loading the image. The
    // "file:" in front is dropped.
    EXPECT_EQ(count(text, "filename\t\"/nowhere/brick.png\""), 1) << text;
    // Each texture turns off repeating in one direction only, so each clamp may appear once.
    EXPECT_EQ(count(text, "wrapS\tCLAMP"), 1) << text;
    EXPECT_EQ(count(text, "wrapT\tCLAMP"), 1) << text;
    EXPECT_EQ(count(text, "image\t1 1 3\n\t0xff0000"), 1) << text;
    EXPECT_EQ(count(text, "Texture2Transform"), 1) << text;
    EXPECT_EQ(unconverted, 0);
}

// VRML 1.0 shapes have no vertex property, so coordinates, colours and binding must stand as nodes
// of their own before the shape.
TEST_F(ZvConverterTest, Vrml1ShapesCarryTheirPropertiesAsNodes) {
    const std::string text = exportWorld(
        "Group { children [ Shape { appearance Appearance { material Material {} } geometry"
        " IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } color Color {"
        " color [ 1 0 0 ] } colorPerVertex FALSE coordIndex [ 0 1 2 -1 ] } }"
        " Shape { geometry IndexedLineSet { coord Coordinate { point [ 0 0 0, 1 0 0 ] }"
        " coordIndex [ 0 1 -1 ] } } ] }",
        nullptr, ZvConverter::VRML1_TARGET);
    SoSeparator* root = reread(text);
    ASSERT_NE(root, nullptr) << text;
    // The face set's colour reaches its own material copy as diffuse colour.
    SoSearchAction search;
    search.setType(SoMaterial::getClassTypeId());
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.apply(root);
    // One material for each shape. The paths come in the order of the scene, the face set first.
    ASSERT_EQ(search.getPaths().getLength(), 2) << text;
    auto* faceMaterial = static_cast<SoMaterial*>(search.getPaths()[0]->getTail());
    ASSERT_EQ(faceMaterial->diffuseColor.getNum(), 1);
    EXPECT_EQ(faceMaterial->diffuseColor[0], SbColor(1, 0, 0));
    // The unlit line set shows white through its emissive colour.
    auto* lineMaterial = static_cast<SoMaterial*>(search.getPaths()[1]->getTail());
    EXPECT_EQ(lineMaterial->emissiveColor[0], SbColor(1, 1, 1));
    // The diffuse colours stay empty, so the white comes from the emissive colour alone.
    EXPECT_EQ(lineMaterial->diffuseColor.getNum(), 0);
    EXPECT_EQ(count(text, "Coordinate3"), 2) << text;
    // Only the face set has a colour per face; the line set needs no binding.
    EXPECT_EQ(count(text, "MaterialBinding"), 1) << text;
    EXPECT_EQ(count(text, "PER_FACE"), 1) << text;
    EXPECT_EQ(count(text, "VertexProperty"), 0) << text;
    root->unref();
}

// A switch picks its child by number, and an LOD its level. WorldInfo draws nothing, but leaving
// it out would move the box to index 0 and make choice 1 point past the end. An empty group takes
// its place.
TEST_F(ZvConverterTest, SelectiveGroupsKeepTheirChildIndices) {
    const std::string text = exportWorld(
        "Group { children [ Switch { whichChoice 1 choice [ WorldInfo {} Shape { geometry Box {} } "
        "] }"
        " LOD { range [ 10 ] level [ Shape { geometry Sphere {} } Group {} ] } ] }");
    SoSeparator* root = reread(text);
    ASSERT_NE(root, nullptr) << text;
    auto* sw = static_cast<SoSwitch*>(findFirst(root, SoSwitch::getClassTypeId()));
    ASSERT_NE(sw, nullptr) << text;
    ASSERT_EQ(sw->getNumChildren(), 2);
    EXPECT_EQ(sw->whichChild.getValue(), 1);
    // Compares the exact type, because separators and switches are groups too and would pass
    // isOfType().
    EXPECT_EQ(sw->getChild(0)->getTypeId(), SoGroup::getClassTypeId());
    auto* lod = static_cast<SoLOD*>(findFirst(root, SoLOD::getClassTypeId()));
    ASSERT_NE(lod, nullptr) << text;
    // One range separates two levels, so the empty second level must be kept; it is what shows
    // beyond distance 10.
    ASSERT_EQ(lod->getNumChildren(), 2);
    EXPECT_EQ(lod->range.getNum(), 1);
    root->unref();
}
