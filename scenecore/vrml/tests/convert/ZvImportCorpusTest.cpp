/*
 * Sends small worlds in the two old formats through import, VRML97 writing and export, and checks
 * what comes back. checkWorld does the round trip: readWorld builds a graph under a Group,
 * writeWorld and exportWorld turn it into files in the scratch directory, and readWorld takes
 * those in again. Graphs are compared through written text, geometry type names and triangle
 * counts. The first test needs a shell with the playerload and tovrmlx3d programs; the second
 * looks at the colours of point sets. Groups stay referenced in held until TearDown, so a returned
 * pointer is good for the whole test.
 */
#include <scenecore/SoOutput.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvConverter.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImportConverter.h>
#include <scenecore/ZvPointSet.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvWriteAction.h>

#include <VrmlTestSupport.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <dirent.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The name serves as the file name in the scratch directory and as the label in failure traces.
// hasText drops just the comparison of shapes and triangles after an export; the VRML97 round trip
// and the reading back are still checked.
struct CorpusWorld {
    const char* name;
    const char* text;
    bool hasText;  // text does not travel to the old formats
};

// Small worlds covering the node and vertex-shape conversions.
const CorpusWorld kCorpus[] = {
    {"primitives.wrl",
     "#VRML V1.0 ascii\nSeparator { Material { diffuseColor 1 0 0 } Cube {} "
     "Translation { translation 3 0 0 } Cone { parts SIDES } "
     "Rotation { rotation 0 1 0 1 } Cylinder { parts (SIDES | TOP) } "
     "Scale { scaleFactor 2 2 2 } Sphere { radius 0.5 } }\n",
     false},
    {"faces.wrl",
     "#VRML V1.0 ascii\nSeparator { Material { diffuseColor [1 0 0, 0 1 0] } "
     "MaterialBinding { value PER_FACE } "
     "Coordinate3 { point [0 0 0, 1 0 0, 1 1 0, 0 1 0] } "
     "IndexedFaceSet { coordIndex [0, 1, 2, -1, 0, 2, 3, -1] } }\n",
     false},
    {"lights.wrl",
     "#VRML V1.0 ascii\nSeparator { PerspectiveCamera { position 0 0 10 } "
     "PointLight { location 1 2 3 } DirectionalLight {} "
     "SpotLight { location 0 5 0 direction 0 -1 0 } Cube {} }\n",
     false},
    {"lines.wrl",
     "#VRML V1.0 ascii\nSeparator { Coordinate3 { point [0 0 0, 1 0 0, 1 1 0, 0 1 0] } "
     "IndexedLineSet { coordIndex [0, 1, 2, -1, 2, 3] } PointSet { startIndex 1 } "
     "IndexedFaceSet { coordIndex [0, 1, 2, 3] } }\n",
     false},
    {"textured.wrl",
     "#VRML V1.0 ascii\nSeparator { ShapeHints { vertexOrdering COUNTERCLOCKWISE "
     "shapeType SOLID } Texture2 { image 2 2 1 0xff 0x00 0x00 0xff } "
     "Texture2Transform { scaleFactor 2 3 } "
     "Coordinate3 { point [0 0 0, 1 0 0, 1 1 0, 0 1 0] } "
     "TextureCoordinate2 { point [0 0, 1 0, 1 1, 0 1] } "
     "Normal { vector [0 0 1] } NormalBinding { value OVERALL } "
     "IndexedFaceSet { coordIndex [0, 1, 2, 3, -1] textureCoordIndex [0, 1, 2, 3, -1] } }\n",
     false},
    {"groups.wrl",
     "#VRML V1.0 ascii\nSeparator { Info { string \"made by hand\" } "
     "Switch { whichChild 1 Cube {} Sphere {} } "
     "LOD { range [10] Cube {} Separator {} } PickStyle {} Cone {} }\n",
     false},
    {"strips.ot",
     "#Ostrel V2.1 ascii\nSeparator { Coordinate3 { point [0 0 0, 1 0 0, 0 1 0, 1 1 0, "
     "0 2 0, 1 2 0] } TriangleStripSet { numVertices [6] } "
     "QuadMesh { verticesPerColumn 3 verticesPerRow 2 } FaceSet { numVertices [3, 3] } "
     "IndexedTriangleStripSet { coordIndex [0, 1, 2, 3, -1, 2, 3, 4, 5] "
     "vertexProperty VertexProperty { vertex [0 0 0, 1 0 0, 0 1 0, 1 1 0, 0 2 0, 1 2 0] "
     "orderedRGBA [0xff0000ff, 0x00ff00ff] materialBinding PER_PART } } }\n",
     false},
    {"copies.ot",
     "#Ostrel V2.1 ascii\nSeparator { Units { units CENTIMETERS } "
     "Array { numElements1 3 separation1 2 0 0 origin CENTER Cube {} } "
     "MultipleCopy { matrix [1 0 0 0 0 1 0 0 0 0 1 0 0 5 0 1] Sphere {} } "
     "Complexity { value 0.2 } Cone {} }\n",
     false},
    {"environment.ot",
     "#Ostrel V2.1 ascii\nSeparator { Environment { fogType HAZE fogVisibility 20 "
     "attenuation 0 1 0 } PointLight {} BaseColor { rgb [0 0 1] } "
     "Coordinate4 { point [0 0 0 1, 2 0 0 2, 0 0 0 0] } LineSet { numVertices [3] } "
     "PackedColor { orderedRGBA [0x00ff00ff] } ResetTransform {} Cube {} }\n",
     false},
    {"text.ot",
     "#Ostrel V2.1 ascii\nSeparator { Label { label \"title\" } "
     "Font { name \"Courier-Bold\" size 2 } Text3 { string [\"one\", \"two\"] "
     "justification CENTER } Switch { whichChild -3 Cube {} Translation {} } }\n",
     true},
};

std::string readFileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class ZvImportCorpusTest : public VrmlTest {
protected:
    void TearDown() override {
        for (SoNode* n : held) n->unref();
    }

    // The world's top nodes read through the file reader, under one Group
    // (referenced and released with the fixture); null on a clean failure.
    ZvNode* readWorld(const std::string& path, unsigned long mask = 31) {
        ZvFileReader reader;
        ZvFileContext context;
        const int result = reader.read(&context, path.c_str(), mask);
        SbStringList errors = reader.getErrors();
        for (int i = 0; i < errors.getLength(); ++i) {
            const std::string line = errors[i]->getString();
            // Only warnings of the importer on success.
            if (result == 1) {
                // rfind with position 0 can match at the very start only, so this is a prefix
                // test: "Warning: x" gives 0, while "a Warning: x" gives npos and fails.
                EXPECT_EQ(line.rfind("Warning: ", 0), 0u) << line;
            }
        }
        if (result != 1) return nullptr;
        SoNodeList nodes;
        reader.getNodes(nodes);
        auto* group = new ZvGroup;
        group->ref();
        held.push_back(group);
        for (int i = 0; i < nodes.getLength(); ++i) group->addChild(static_cast<ZvNode*>(nodes[i]));
        return group;
    }

    // The root must be a Group from readWorld, as the cast below is unchecked. Expectations here
    // are EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    std::string writeWorld(ZvNode* root, const std::string& name) {
        const std::string path = dir.path() + "/" + name;
        SoOutput out;
        EXPECT_TRUE(out.openFile(path.c_str()));
        ZvFileContext context;
        ZvWriteAction action(&context, &out);
        // A lone top node is written as itself, as the file held it.
        auto* group = static_cast<ZvGroup*>(root);
        // Without this choice each trip would add a Group level and the texts in checkWorld would
        // differ. With top nodes A and B the file holds one Group of both; read again, that Group
        // is the lone child of a new wrapper and is written as itself, so the second text equals
        // the first.
        action.apply(group->getNumChildren() == 1 ? group->getChild(0) : root);
        out.closeFile();
        return path;
    }

    // Format and output must be set before convert runs, and the output closed before the file is
    // read. The wrapper Group is passed on as it is, so the exported file can be one level deeper
    // than the source; callers therefore compare shapes or colours and not whole graphs.
    std::string exportWorld(ZvNode* root, ZvConverter::Format format, const std::string& name) {
        const std::string path = dir.path() + "/" + name;
        ZvConverter converter;
        converter.setTargetFormat(format);
        EXPECT_TRUE(converter.getOutput()->openFile(path.c_str()));
        converter.convert(root);
        converter.getOutput()->closeFile();
        return path;
    }

    static int triangles(ZvNode* root) {
        ZvCountAction count;
        count.apply(root);
        return count.getNumTriangles();
    }

    // A failed ASSERT returns from this function only, so the loop in the test goes on to the next
    // world.
    void checkWorld(const std::string& path, bool hasText) {
        ZvNode* world = readWorld(path);
        ASSERT_NE(world, nullptr);
        // Its VRML97 re-reads to an equal graph.
        const std::string first = writeWorld(world, "first.wrl");
        ZvNode* again = readWorld(first, ZvFileReader::FORMAT_VRML2);
        ASSERT_NE(again, nullptr);
        // The second graph is written and the two texts are compared, so a field or node lost
        // while reading first.wrl shows up as a difference.
        EXPECT_EQ(readFileText(writeWorld(again, "second.wrl")), readFileText(first));
        // Leak detection is turned off because AddressSanitizer would otherwise end the program
        // with a failing status for leaks, and the status is what is tested. The output is
        // discarded, so a failure prints the command for running it by hand.
        const std::string load = std::string("ASAN_OPTIONS=detect_leaks=0 ") + NIMBRA_BIN_DIR +
                                 "/playerload " + first + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(load.c_str()), 0) << load;

        // Exported to either old format, it comes back with the same shapes.
        const std::vector<std::string> shapes = shapesOf(world);
        const int faces = triangles(world);
        for (auto format : {ZvConverter::VRML1_TARGET, ZvConverter::OSTREL_TARGET}) {
            SCOPED_TRACE(format == ZvConverter::VRML1_TARGET ? "VRML 1.0" : "toolkit");
            // Both rounds write the same file name, so each export is read back, and the VRML 1.0
            // one given to the peer, before the next overwrites it.
            const std::string exported = exportWorld(world, format, "exported.wrl");
            ZvNode* back = readWorld(exported);
            ASSERT_NE(back, nullptr) << readFileText(exported);
            // Text has no form in the old formats (the exporter lists it).
            if (!hasText) {
                EXPECT_EQ(shapesOf(back), shapes);
                EXPECT_EQ(triangles(back), faces);
            }
            if (format == ZvConverter::VRML1_TARGET) {
                const std::string peer =
                    "tovrmlx3d " + exported + " --encoding classic >/dev/null 2>&1";
                EXPECT_EQ(std::system(peer.c_str()), 0) << readFileText(exported);
            }
        }
    }

    // The geometry types of the shapes, in traversal order.
    static std::vector<std::string> shapesOf(ZvNode* root) {
        std::vector<std::string> types;
        shapesIn(root, types);
        return types;
    }
    // Walks depth first, parent before children. It follows every child that getChildren returns
    // and does not look at whichChild, so unselected choices found there are compared too.
    static void shapesIn(SoNode* node, std::vector<std::string>& types) {
        if (node == nullptr) return;
        if (node->isOfType(ZvShape::getClassTypeId())) {
            SoNode* geometry = static_cast<ZvShape*>(node)->geometry.getValue();
            // An empty shape is recorded as "NULL", so a geometry lost in conversion changes the
            // list and does not merely shorten it.
            types.push_back(geometry != nullptr ? geometry->getTypeId().getName().getString()
                                                : "NULL");
        }
        if (SoChildList* children = node->getChildren())
            for (int i = 0; i < children->getLength(); ++i) shapesIn((*children)[i], types);
    }

    std::vector<SoNode*> held;
    // Shared by all worlds of a test, so fixed names such as first.wrl are overwritten by each new
    // world.
    testsupport::ScratchDir dir{"zvimportcorpus"};
};

TEST_F(ZvImportCorpusTest, OldWorldsConvertAndTravelBothWays) {
    ASSERT_EQ(std::system("command -v tovrmlx3d >/dev/null 2>&1"), 0)
        << "tovrmlx3d, the peer VRML 1.0 reader, is not installed";
    for (const CorpusWorld& world : kCorpus) {
        SCOPED_TRACE(world.name);
        checkWorld(dir.write(world.name, world.text), world.hasText);
    }
    // Worlds of an outside corpus, when one is given, read or fail cleanly.
    if (const char* folder = std::getenv("SCENECORE_IMPORT_CORPUS")) {
        DIR* d = opendir(folder);
        ASSERT_NE(d, nullptr) << folder;
        while (dirent* entry = readdir(d)) {
            if (entry->d_name[0] == '.') continue;
            const std::string path = std::string(folder) + "/" + entry->d_name;
            SCOPED_TRACE(path);
            // A null graph is accepted here, since a clean failure is allowed. On success
            // readWorld still insists on warnings only, and the writer merely has to open its file
            // and run; the result is not compared.
            if (ZvNode* world = readWorld(path)) writeWorld(world, "outside.wrl");
        }
        closedir(d);
    }
}

TEST_F(ZvImportCorpusTest, PointSetColoursAreRepairedAndTravelThroughVrml1) {
    // Collects the colours of point sets with an explicit stack, and checks on the way that each
    // set has one colour per point. The last child is taken first, so with several point sets
    // their groups of colours would come out in reverse; the worlds below have one each.
    auto colorsOf = [](ZvNode* root) {
        std::vector<SbColor> out;
        std::vector<SoNode*> stack{root};
        while (!stack.empty()) {
            SoNode* node = stack.back();
            stack.pop_back();
            if (node == nullptr) continue;
            if (node->isOfType(ZvShape::getClassTypeId())) {
                auto* points =
                    dynamic_cast<ZvPointSet*>(static_cast<ZvShape*>(node)->geometry.getValue());
                if (points == nullptr) continue;
                auto* coords = static_cast<ZvCoordinate*>(points->coord.getValue());
                auto* colors = static_cast<ZvColor*>(points->color.getValue());
                EXPECT_NE(coords, nullptr);
                EXPECT_NE(colors, nullptr);
                if (coords == nullptr || colors == nullptr) continue;
                EXPECT_EQ(colors->color.getNum(), coords->point.getNum());
                for (int i = 0; i < colors->color.getNum(); ++i) out.push_back(colors->color[i]);
            }
            if (SoChildList* children = node->getChildren())
                for (int i = 0; i < children->getLength(); ++i) stack.push_back((*children)[i]);
        }
        return out;
    };
    // One colour for three points, as the peer converter reads it: a warning,
    // and the colour list filled.
    {
        // Reads through its own reader because readWorld does not hand out the messages; the same
        // file is read again below for the graph.
        ZvFileReader reader;
        ZvFileContext context;
        const std::string path =
            dir.write("fewcolours.wrl",
                      "#VRML V1.0 ascii\nSeparator { Material { diffuseColor [ 1 0 0 ] } "
                      "MaterialBinding { value PER_VERTEX } "
                      "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } PointSet { } }\n");
        ASSERT_EQ(reader.read(&context, path.c_str(), 31), 1);
        SbStringList errors = reader.getErrors();
        bool warned = false;
        for (int i = 0; i < errors.getLength(); ++i)
            warned |= std::string(errors[i]->getString()).find("fewer colors than points") !=
                      std::string::npos;
        EXPECT_TRUE(warned);
        ZvNode* world = readWorld(path);
        ASSERT_NE(world, nullptr);
        // Three points and one diffuse colour: the missing two are copies of the red one.
        EXPECT_EQ(colorsOf(world), (std::vector<SbColor>(3, SbColor(1, 0, 0))));
    }
    // Exported to VRML 1.0 (colours of unlit points in emissiveColor) and read back.
    ZvNode* world = readWorld(dir.write(
        "points.wrl",
        "#VRML V2.0 utf8\nShape { geometry PointSet { coord Coordinate { point [0 -2 0, 0 2 0] } "
        "color Color { color [1 1 0, 0 0 1] } } }\n"));
    ASSERT_NE(world, nullptr);
    const std::string exported = exportWorld(world, ZvConverter::VRML1_TARGET, "points1.wrl");
    ZvNode* back = readWorld(exported);
    ASSERT_NE(back, nullptr) << readFileText(exported);
    // Two different colours show both the order and the count: if only the first had survived and
    // been repeated, the second would be yellow as well.
    EXPECT_EQ(colorsOf(back), (std::vector<SbColor>{SbColor(1, 1, 0), SbColor(0, 0, 1)}))
        << readFileText(exported);
}
