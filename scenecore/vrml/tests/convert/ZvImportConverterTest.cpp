/*
 * Checks the conversion of toolkit scene text into VRML97-style Zv nodes, mostly by converting a
 * short scene and examining the resulting graph and the reported messages. Most tests go through
 * the fixture's convert(), which writes the text to a scratch file, reads it, restructures it and
 * converts it, leaving the result in root and the messages in reporter. The helpers then gather
 * nodes by type from root and copy index fields for comparison. A few tests use ZvFileReader,
 * importScene or tessellateShape directly, so they manage their own input and results. A test that
 * converts more than once must release root before the next conversion.
 */
#include <scenecore/SoFieldList.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvFog.h>
#include <scenecore/ZvFontStyle.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImportConverter.h>
#include <scenecore/ZvImportReporter.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvPointLight.h>
#include <scenecore/ZvPointSet.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSphere.h>
#include <scenecore/ZvSwitch.h>
#include <scenecore/ZvText.h>
#include <scenecore/ZvTextureTransform.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>
#include <scenecore/ZvWorldInfo.h>

#include <VrmlTestSupport.h>
#include <testsupport/ScratchDir.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every node reachable through node-valued fields, each once, in order.
void collectNodes(SoNode* node, std::vector<SoNode*>& out, std::set<SoNode*>& seen) {
    // The set stops both repeats and cycles: a node shared by several parents is listed where it
    // is first met, and its fields are not walked again. Null entries, such as an unset geometry
    // field, are skipped here, so callers need no check.
    if (node == nullptr || !seen.insert(node).second) return;
    // Adding the node before its fields are walked gives parent-before-child order. Tests rely on
    // this when they take element 0 as the first node of a type in the scene.
    out.push_back(node);
    SoFieldList fields;
    node->getFields(fields);
    for (int i = 0; i < fields.getLength(); ++i) {
        SoField* f = fields[i];
        if (f->isOfType(SoSFNode::getClassTypeId()))
            collectNodes(static_cast<SoSFNode*>(f)->getValue(), out, seen);
        else if (f->isOfType(SoMFNode::getClassTypeId()))
            for (int k = 0; k < static_cast<SoMFNode*>(f)->getNum(); ++k)
                collectNodes((*static_cast<SoMFNode*>(f))[k], out, seen);
    }
}

// The root itself is part of the search, and a null root gives an empty list. Because shared nodes
// are listed once, the size counts distinct nodes, not uses. The pointers are borrowed and hold no
// reference, so they are valid only while the graph is kept alive.
template <class T>
std::vector<T*> nodesOf(SoNode* root) {
    std::vector<SoNode*> all;
    std::set<SoNode*> seen;
    collectNodes(root, all, seen);
    std::vector<T*> result;
    for (SoNode* n : all)
        if (n->isOfType(T::getClassTypeId())) result.push_back(static_cast<T*>(n));
    return result;
}

// Copies the field into a vector so that whole lists can be compared with one EXPECT_EQ, with both
// lists printed on a mismatch.
std::vector<int32_t> indicesOf(const SoMFInt32& field) {
    return std::vector<int32_t>(field.getValues(0), field.getValues(0) + field.getNum());
}

// A file that cannot be opened yields an empty string instead of an error, so callers notice it
// through their own checks on the content.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Owns the one converted scene of a test. GoogleTest builds a new fixture for each test, so root
// and reporter start fresh there, but not between several conversions within one test.
class ZvImportConverterTest : public VrmlTest {
protected:
    void TearDown() override {
        // Balances the ref() in convert(). This also runs after a failed ASSERT, so tests need not
        // release the last scene themselves.
        if (root != nullptr) root->unref();
    }

    // Converts toolkit text the way the import does, keeping the messages.
    ZvNode* convert(const std::string& body, ZvImportOptions options = ZvImportOptions()) {
        const std::string path = dir.write("scene.ot", "#Ostrel V2.1 ascii\n" + body);
        // Two pairs are opened here: saveNodeLocations with freeNodeLocations, and
        // beginOstrelReading with endOstrelReading. Both ways out of the function must close both,
        // or the state would carry over into the next conversion. The locations stay available
        // until after convertNode, while the reading mode ends once restructuring is done.
        ZvDB::saveNodeLocations();
        ZvImportConverter converter(options, &reporter);
        ZvDB::beginOstrelReading();
        SoSeparator* read = ZvImportPass::readToolkitScene(path.c_str(), nullptr, &reporter);
        if (read == nullptr) {
            ZvDB::endOstrelReading();
            ZvDB::freeNodeLocations();
            return nullptr;
        }
        SoNode* restructured = converter.restructure(read);
        ZvDB::endOstrelReading();
        ZvImportState state;
        // Overwrites root without releasing an earlier scene, so a caller that converts again must
        // first unref root and set it to null.
        root = converter.convertNode(restructured, &state);
        // The reference is taken before the source graphs are released and belongs to the fixture.
        // The returned pointer is the same node, and callers must not unref it unless they also
        // clear root.
        if (root != nullptr) root->ref();
        restructured->unref();
        read->unref();
        ZvDB::freeNodeLocations();
        return root;
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> lines;
        for (int i = 0; i < reporter.getNumMessages(); ++i)
            lines.push_back(reporter.getMessage(i).getString());
        return lines;
    }
    // How many messages carry the text of `number`, whatever the node.
    int count(const std::string& fragment) const {
        // Each comparison adds 0 or 1, so a message that contains the fragment twice still counts
        // once. Messages of earlier conversions in the same test may be counted too, since nothing
        // in the fixture clears the reporter.
        int n = 0;
        for (const std::string& line : messages()) n += line.find(fragment) != std::string::npos;
        return n;
    }

    ZvImportReporter reporter;
    ZvNode* root = nullptr;
    testsupport::ScratchDir dir{"zvimportconverter"};
};

TEST_F(ZvImportConverterTest, AToolkitFileReadsAsVrml97WithSharedAppearance) {
    const std::string in = dir.write(
        "world.ot",
        "#Ostrel V2.1 ascii\n"
        "Separator { Material {} Cube {} Translation { translation 1 2 3 } Sphere {} }\n");
    const std::string out = dir.write("world.wrl", "");
    SbStringList messages;
    ASSERT_EQ(importScene(in.c_str(), out.c_str(), &messages, ZvImportOptions()), 1);
    const std::string text = readText(out);
    // rfind with position 0 can match only at the very start, so this checks that the file begins
    // with the header, not merely that it contains it.
    EXPECT_EQ(text.rfind("#VRML V2.0 utf8", 0), 0u) << text;
    // Both later searches start at the first DEF, so the appearance must be defined before a USE
    // can satisfy the test.
    const size_t def = text.find("DEF");
    ASSERT_NE(def, std::string::npos) << text;
    EXPECT_NE(text.find("Appearance", def), std::string::npos);
    EXPECT_NE(text.find("USE", def), std::string::npos) << text;

    // Reads the toolkit file itself, not the written world.wrl, so the same conversion is now
    // checked through the reader as a node graph.
    ZvFileReader reader;
    ZvFileContext context;
    ASSERT_EQ(reader.read(&context, in.c_str(), 31), 1);
    SoNodeList nodes;
    reader.getNodes(nodes);
    ASSERT_EQ(nodes.getLength(), 1);
    ASSERT_TRUE(nodes[0]->isOfType(ZvTransform::getClassTypeId()));
    auto* top = static_cast<ZvTransform*>(nodes[0]);
    ASSERT_EQ(top->getNumChildren(), 2);
    auto* box = static_cast<ZvShape*>(top->getChild(0));
    ASSERT_TRUE(box->isOfType(ZvShape::getClassTypeId()));
    EXPECT_TRUE(box->geometry.getValue()->isOfType(ZvBox::getClassTypeId()));
    // The Translation has no node of its own in the result: it becomes a nested transform that
    // holds what followed it. The cube came before it and therefore stays directly under the top
    // node.
    auto* moved = static_cast<ZvTransform*>(top->getChild(1));
    ASSERT_TRUE(moved->isOfType(ZvTransform::getClassTypeId()));
    EXPECT_EQ(moved->translation.getValue(), SbVec3f(1, 2, 3));
    ASSERT_EQ(moved->getNumChildren(), 1);
    auto* sphere = static_cast<ZvShape*>(moved->getChild(0));
    EXPECT_TRUE(sphere->geometry.getValue()->isOfType(ZvSphere::getClassTypeId()));
    // Pointer equality is meant here: both shapes must hold the same appearance node, which is
    // what the DEF and USE in the written text stand for.
    EXPECT_EQ(sphere->appearance.getValue(), box->appearance.getValue());
}

TEST_F(ZvImportConverterTest, AnUnreadableFileGivesItsReadErrorsThenFortyAndSixtyTwo) {
    // The text is broken twice: width has no value, and the Separator is never closed.
    const std::string in =
        dir.write("broken.ot", "#Ostrel V2.1 ascii\nSeparator { Cube { width }\n");
    ZvFileReader reader;
    ZvFileContext context;
    EXPECT_EQ(reader.read(&context, in.c_str(), 31), 0);
    SbStringList errors = reader.getErrors();
    // The last two entries are the closing summary messages, so a minimum of three demands at
    // least one actual read error before them. It also keeps the two index computations below in
    // range.
    ASSERT_GE(errors.getLength(), 3);
    const std::string last = errors[errors.getLength() - 1]->getString();
    const std::string forty = errors[errors.getLength() - 2]->getString();
    EXPECT_NE(last.find("could not be converted"), std::string::npos) << last;
    EXPECT_NE(forty.find("nothing could be read"), std::string::npos) << forty;
}

TEST_F(ZvImportConverterTest, AnUnsupportedNodeUsedTwiceIsReportedOnceAndLeavesAPlaceholder) {
    const std::string in =
        dir.write("pick.ot",
                  "#Ostrel V2.1 ascii\nSeparator {\n Cube {}\n DEF a PickStyle {}\n Cube {}\n"
                  " USE a\n Sphere {}\n}\n");
    ZvFileReader reader;
    ZvFileContext context;
    ASSERT_EQ(reader.read(&context, in.c_str(), 31), 1);
    SbStringList errors = reader.getErrors();
    ASSERT_EQ(errors.getLength(), 1);
    EXPECT_EQ(std::string(errors[0]->getString()),
              "Warning: Unsupported node of type PickStyle \"a\" was dropped.\n"
              "\tOccurred at line   4 in " +
                  in);
    SoNodeList nodes;
    reader.getNodes(nodes);
    ASSERT_EQ(nodes.getLength(), 1);
    const auto infos = nodesOf<ZvWorldInfo>(nodes[0]);
    ASSERT_FALSE(infos.empty());
    // The dropped node leaves a ZvWorldInfo whose first info string names the type, so its place
    // in the scene can still be recognised.
    EXPECT_EQ(std::string(infos[0]->info[0].getString()), "Unsupported node of type: PickStyle");
}

TEST_F(ZvImportConverterTest, GroupsDeeperThanTheLimitAreReported) {
    ZvImportOptions options;
    options.prune = 0;
    // Tests both sides of the limit: 32 nested groups must give no message and 33 exactly one,
    // which is the depth - 32 expected below. The count for 33 is exact only because the first
    // round added none.
    for (int depth : {32, 33}) {
        SCOPED_TRACE(depth);
        std::string body;
        for (int i = 0; i < depth; ++i) body += "Separator { Cube {} ";
        for (int i = 0; i < depth; ++i) body += "} ";
        // The previous scene is released before convert() overwrites the pointer. Clearing it
        // matters as well: if the next read failed, root would otherwise still point to the
        // released node and TearDown would unref it again.
        if (root != nullptr) root->unref();
        root = nullptr;
        ASSERT_NE(convert(body, options), nullptr);
        EXPECT_EQ(count("deeper than 32"), depth - 32);
    }
}

TEST_F(ZvImportConverterTest, ComplexityFarFromTheDefaultTessellatesTheShape) {
    // The toolkit's default complexity is 0.5. A value of 0.55 is close enough for the sphere to
    // stay a sphere, while 0.3 must turn it into a face set.
    ASSERT_NE(convert("Separator { Complexity { value 0.55 } Sphere {} }"), nullptr);
    EXPECT_EQ(nodesOf<ZvSphere>(root).size(), 1u);
    root->unref();
    root = nullptr;

    ASSERT_NE(convert("Separator { Complexity { value 0.3 } Sphere {} }"), nullptr);
    EXPECT_TRUE(nodesOf<ZvSphere>(root).empty());
    const auto faces = nodesOf<ZvIndexedFaceSet>(root);
    ASSERT_EQ(faces.size(), 1u);
    auto* coords = static_cast<ZvCoordinate*>(faces[0]->coord.getValue());
    ASSERT_NE(coords, nullptr);
    // Each triangle takes four entries, three corners and a -1, so entries / 4 * 3 is the number
    // of corners. For example, 400 entries are 100 triangles with 300 corners, and fewer than 150
    // points may then remain. The division must come first.
    const int corners = faces[0]->coordIndex.getNum() / 4 * 3;
    EXPECT_GT(corners, 0);
    // Neighbouring triangles share their corners after merging.
    EXPECT_LT(coords->point.getNum(), corners / 2);
    for (int32_t i : indicesOf(faces[0]->coordIndex)) EXPECT_LT(i, coords->point.getNum());
}

TEST_F(ZvImportConverterTest, VertexShapesGetTheirIndexLists) {
    struct Case {
        const char* name;
        const char* body;
        std::vector<int32_t> coordIndex;
        std::vector<int32_t> colorIndex;
        const char* message;
    };
    // Shared by all cases: ten points whose x value equals their index, 0 to 9, so that the
    // largest index used below, 9, is still valid.
    const char* nine =
        "Coordinate3 { point [0 0 0, 1 0 0, 2 0 0, 3 0 0, 4 0 0, 5 0 0, 6 0 0, "
        "7 0 0, 8 0 0, 9 0 0] } ";
    // Expected lists follow from the counts. With startIndex 2, a face of 3 takes 2, 3, 4 and the
    // next of 4 takes 5 to 8. A strip of 5 gives three triangles, the middle one written 2, 1, 3
    // to keep the same facing. Three faces with two colours repeat the last, giving 0, 1, 1. In
    // the last case each strip of four becomes two triangles, so material 7 and material 9 each
    // appear twice.
    const Case cases[] = {
        {"face set from counts",
         "FaceSet { numVertices [3, 4] startIndex 2 }",
         {2, 3, 4, -1, 5, 6, 7, 8, -1},
         {},
         nullptr},
        {"triangle strip",
         "TriangleStripSet { numVertices [5] }",
         {0, 1, 2, -1, 2, 1, 3, -1, 2, 3, 4, -1},
         {},
         nullptr},
        {"quad mesh from the first coordinate",
         "QuadMesh { verticesPerColumn 3 verticesPerRow 2 startIndex 1 }",
         {0, 2, 3, 1, -1, 2, 4, 5, 3, -1},
         {},
         nullptr},
        {"per-face colours clamped",
         "Material { diffuseColor [1 0 0, 0 1 0] } MaterialBinding { value PER_FACE } "
         "FaceSet { numVertices [3, 3, 3] }",
         {0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1},
         {0, 1, 1},
         "beyond the last color"},
        {"indexed strips per part",
         "Material { diffuseColor [0 0 0, 0 0 0, 0 0 0, 0 0 0, 0 0 0, 0 0 0, 0 0 0, 1 0 0, 0 0 "
         "0, 0 0 1] } MaterialBinding { value PER_PART_INDEXED } "
         "IndexedTriangleStripSet { coordIndex [0, 1, 2, 3, -1, 4, 5, 6, 7] "
         "materialIndex [7, 9] }",
         {0, 1, 2, -1, 2, 1, 3, -1, 4, 5, 6, -1, 6, 5, 7, -1},
         {7, 7, 9, 9},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (root != nullptr) root->unref();
        root = nullptr;
        ASSERT_NE(convert(std::string("Separator { ") + nine + c.body + " }"), nullptr);
        const auto faces = nodesOf<ZvIndexedFaceSet>(root);
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_EQ(indicesOf(faces[0]->coordIndex), c.coordIndex);
        EXPECT_EQ(indicesOf(faces[0]->colorIndex), c.colorIndex);
        // A null message means that messages are not checked for this case, not that none may
        // occur.
        if (c.message != nullptr) {
            EXPECT_EQ(count(c.message), 1);
        }
    }
}

TEST_F(ZvImportConverterTest, LineSetColoursFollowTheirBinding) {
    ASSERT_NE(convert("Separator { Coordinate3 { point [0 0 0, 1 0 0, 2 0 0, 3 0 0] } "
                      "Material { diffuseColor [1 0 0, 0 1 0] } "
                      "MaterialBinding { value PER_PART } LineSet { numVertices [2, 2] } "
                      "MaterialBinding { value PER_PART_INDEXED } "
                      "IndexedLineSet { coordIndex [0, 1, -1, 2, 3] materialIndex [0, 1] } }"),
              nullptr);
    // The two sets come out in scene order: first the LineSet under PER_PART, which must end up
    // without a color node, then the IndexedLineSet, which keeps its colours.
    const auto lines = nodesOf<ZvIndexedLineSet>(root);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->color.getValue(), nullptr);
    EXPECT_NE(lines[1]->color.getValue(), nullptr);
    EXPECT_EQ(indicesOf(lines[1]->colorIndex), (std::vector<int32_t>{0, 1}));
    // With colorPerVertex false, VRML97 reads one colour index per polyline, so the list 0, 1
    // colours the line through points 0 and 1 with the first colour and the line through 2 and 3
    // with the second.
    EXPECT_FALSE(lines[1]->colorPerVertex.getValue());
    EXPECT_EQ(count("under a per-part material binding were dropped"), 1);
    EXPECT_EQ(count("was treated as overall"), 1);
}

TEST_F(ZvImportConverterTest, APointSetTakesTheRemainingCoordinates) {
    ASSERT_NE(convert("Separator { Coordinate3 { point [0 0 0, 1 0 0, 2 0 0, 3 0 0, 4 0 0] } "
                      "PointSet { startIndex 2 numPoints -1 } }"),
              nullptr);
    const auto points = nodesOf<ZvPointSet>(root);
    ASSERT_EQ(points.size(), 1u);
    auto* coords = static_cast<ZvCoordinate*>(points[0]->coord.getValue());
    ASSERT_NE(coords, nullptr);
    // A numPoints of -1 means all points from startIndex on: 5 - 2 = 3. VRML97's PointSet has no
    // start index, so the coordinates must themselves begin at the old point 2.
    ASSERT_EQ(coords->point.getNum(), 3);
    EXPECT_EQ(coords->point[0], SbVec3f(2, 0, 0));
}

TEST_F(ZvImportConverterTest, FontNamesMapToFamilyAndStyle) {
    ASSERT_NE(convert("Separator { Font { name \"Helvetica-BoldItalic\" size 4 } "
                      "Text3 { string \"a\" } }"),
              nullptr);
    const auto fonts = nodesOf<ZvFontStyle>(root);
    ASSERT_EQ(fonts.size(), 1u);
    // Family and style are judged separately: Helvetica is not recognised and falls back to SERIF
    // with a message, while the BoldItalic suffix is still understood and gives none.
    EXPECT_EQ(std::string(fonts[0]->family[0].getString()), "SERIF");
    EXPECT_EQ(std::string(fonts[0]->style.getValue().getString()), "BOLDITALIC");
    EXPECT_EQ(fonts[0]->size.getValue(), 4.0f);
    EXPECT_EQ(count("names no known family"), 1);
    EXPECT_EQ(count("names no known style"), 0);
}

TEST_F(ZvImportConverterTest, AnArrayPlacesSharedCopies) {
    ASSERT_NE(convert("Separator { Array { numElements1 3 separation1 2 0 0 origin CENTER "
                      "Cube {} } Sphere {} }"),
              nullptr);
    const auto transforms = nodesOf<ZvTransform>(root);
    std::vector<float> xs;
    std::set<SoNode*> children;
    for (ZvTransform* t : transforms) {
        // The top node is a ZvTransform as well and is not one of the array's placements, so it
        // must not add its own offset or children.
        if (t == root) continue;
        xs.push_back(t->translation.getValue()[0]);
        for (int i = 0; i < t->getNumChildren(); ++i) children.insert(t->getChild(i));
    }
    // Three elements spaced 2 apart and centred on the origin lie at 0 - 2, 0 and 0 + 2.
    EXPECT_EQ(xs, (std::vector<float>{-2, 0, 2}));
    // The three copies convert equally: one Transform, added three times.
    EXPECT_EQ(children.size(), 1u);
}

// Faults of the conversion as first described, each mended.
TEST_F(ZvImportConverterTest, ALineSetLightsItsOwnMaterialNotTheSharedOne) {
    ASSERT_NE(convert("Separator { Coordinate3 { point [0 0 0, 1 0 0, 1 1 0] } Material {} "
                      "LineSet { numVertices [3] } FaceSet { numVertices [3] } }"),
              nullptr);
    const auto shapes = nodesOf<ZvShape>(root);
    ASSERT_EQ(shapes.size(), 2u);
    auto materialOf = [](ZvShape* s) {
        auto* a = static_cast<ZvAppearance*>(s->appearance.getValue());
        return static_cast<ZvMaterial*>(a->material.getValue());
    };
    // VRML97 does not light lines and takes their colour from emissiveColor, so the line set needs
    // an emissive material. It must be a separate node: were it shared, the face set under the
    // same Material would glow too.
    EXPECT_EQ(materialOf(shapes[0])->emissiveColor.getValue(), SbColor(1, 1, 1));
    EXPECT_EQ(materialOf(shapes[1])->emissiveColor.getValue(), SbColor(0, 0, 0));
    EXPECT_EQ(count("would be invisible"), 1);
}

TEST_F(ZvImportConverterTest, TextsUnderOneFontKeepTheirOwnLayout) {
    ASSERT_NE(convert("Separator { Font { name \"Times-Roman\" } "
                      "Text3 { string \"a\" spacing 2 justification RIGHT } "
                      "Text3 { string \"b\" spacing 3 } Text3 { string \"c\" spacing 3 } }"),
              nullptr);
    const auto texts = nodesOf<ZvText>(root);
    ASSERT_EQ(texts.size(), 3u);
    // In VRML97, spacing and justification belong to FontStyle, while the toolkit keeps them on
    // each Text3. One Font can therefore need several font styles: text a gets its own, and b and
    // c, which agree in everything, share one.
    auto fontOf = [](ZvText* t) { return static_cast<ZvFontStyle*>(t->fontStyle.getValue()); };
    EXPECT_EQ(fontOf(texts[0])->spacing.getValue(), 2.0f);
    EXPECT_EQ(std::string(fontOf(texts[0])->justify[0].getString()), "END");
    EXPECT_EQ(fontOf(texts[1])->spacing.getValue(), 3.0f);
    EXPECT_NE(fontOf(texts[0]), fontOf(texts[1]));
    EXPECT_EQ(fontOf(texts[1]), fontOf(texts[2]));
}

TEST_F(ZvImportConverterTest, AnArrayOfTooManyCopiesIsUnsupported) {
    ASSERT_NE(convert("Separator { Array { numElements1 1000 numElements2 1000 Cube {} } "
                      "Sphere {} }"),
              nullptr);
    // 1000 by 1000 elements would be a million copies. The whole array is given up, so not even a
    // single box may be left.
    EXPECT_TRUE(nodesOf<ZvBox>(root).empty());
    EXPECT_EQ(count("Unsupported node of type Array"), 1);
}

TEST_F(ZvImportConverterTest, ANamedShapeUsedAgainIsSharedOnlyWithTheOption) {
    for (int share : {1, 0}) {
        SCOPED_TRACE(share);
        ZvImportOptions options;
        options.shareEqual = share;
        if (root != nullptr) root->unref();
        root = nullptr;
        ASSERT_NE(convert("Separator { DEF c Cube {} USE c USE c Sphere {} }", options), nullptr);
        auto* top = static_cast<ZvTransform*>(root);
        ASSERT_EQ(top->getNumChildren(), 4);
        std::set<SoNode*> distinct;
        int named = 0;
        // Only the three cubes are examined; the fourth child is the sphere.
        for (int i = 0; i < 3; ++i) {
            distinct.insert(top->getChild(i));
            named += top->getChild(i)->getName() == SbName("c");
        }
        EXPECT_EQ(distinct.size(), share ? 1u : 3u);
        // With sharing, the same named node is met three times, so the name counts three times.
        // Without it there are three separate nodes, and only one may carry the name.
        EXPECT_EQ(named, share ? 3 : 1);
    }
}

TEST_F(ZvImportConverterTest, TessellationMergesSharedCornersAndPacksPartColours) {
    struct Case {
        const char* name;
        const char* properties;
        int points;
        int binding;
        int packed;
    };
    // A square of two triangles that share the diagonal 0-2, so four points must remain out of six
    // corners. In the second case all three colours are packed although there are only two faces.
    const Case cases[] = {
        {"one material", "", 4, SoVertexProperty::OVERALL, 0},
        {"three colours per face",
         "Material { diffuseColor [1 0 0, 0 1 0, 0 0 1] transparency [0.5] } "
         "MaterialBinding { value PER_FACE } ",
         4, SoVertexProperty::PER_VERTEX_INDEXED, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(
            "quad.ot", std::string("#Ostrel V2.1 ascii\nSeparator { ") + c.properties +
                           "Coordinate3 { point [0 0 0, 1 0 0, 1 1 0, 0 1 0] } "
                           "IndexedFaceSet { coordIndex [0, 1, 2, -1, 0, 2, 3, -1] } }\n");
        ZvDB::beginOstrelReading();
        SoSeparator* read = ZvImportPass::readToolkitScene(path.c_str(), nullptr, &reporter);
        // Ends the reading mode before the ASSERT, which would otherwise leave the test with the
        // mode still on.
        ZvDB::endOstrelReading();
        ASSERT_NE(read, nullptr);
        auto* scene = static_cast<SoGroup*>(read->getChild(0));
        auto* path2 = new SoPath(read);
        path2->ref();
        path2->append(0);
        // The shape is the last child whatever properties precede it: index 1 in the first case,
        // index 3 in the second, where Material and MaterialBinding come first. The path thus runs
        // from read through the file's Separator to the face set.
        path2->append(scene->getNumChildren() - 1);
        SoSeparator* made = tessellateShape(path2, 0, 1, 1);
        // The result is held from here until the unref at the end, since the checks below use
        // nodes inside it.
        made->ref();
        ASSERT_EQ(made->getNumChildren(), 1);
        auto* faces = static_cast<SoIndexedFaceSet*>(made->getChild(0));
        auto* property = static_cast<SoVertexProperty*>(faces->vertexProperty.getValue());
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->vertex.getNum(), c.points);
        // Both triangles refer to the two shared corners.
        const auto index = indicesOf(faces->coordIndex);
        // Two triangles of three corners and a -1 each. Entries 0 and 4 are both corner 0, and
        // entries 2 and 5 are both corner 2.
        ASSERT_EQ(index.size(), 8u);
        EXPECT_EQ(index[0], index[4]);
        EXPECT_EQ(index[2], index[5]);
        EXPECT_EQ(property->materialBinding.getValue(), c.binding);
        EXPECT_EQ(property->orderedRGBA.getNum(), c.packed);
        // The first case packs no colours, so element 1 would not exist there. In the second, the
        // single transparency value must also reach the second colour: (1 - 0.5) * 255 = 127.5,
        // cut to 127.
        if (c.packed > 0) {
            EXPECT_EQ(property->orderedRGBA[1] >> 24, 127u);  // alpha of 0.5 transparency
        }
        made->unref();
        path2->unref();
        read->unref();
    }
}

TEST_F(ZvImportConverterTest, PropertiesReachTheNodesAfterThem) {
    ASSERT_NE(convert("Separator { PointLight {} "
                      "Environment { fogType NONE attenuation 0 1 0 } PointLight {} "
                      "OrthographicCamera { height 3 } "
                      "Texture2Transform { scaleFactor 2 3 } Material { diffuseColor [] } Cube {} "
                      "Separator { Texture2Transform { rotation 0.5 } Sphere {} } }"),
              nullptr);
    const auto lights = nodesOf<ZvPointLight>(root);
    ASSERT_EQ(lights.size(), 2u);
    // The Environment stands between the two lights, so only the second may take its attenuation;
    // the first keeps the default.
    EXPECT_EQ(lights[0]->attenuation.getValue(), SbVec3f(1, 0, 0));
    EXPECT_EQ(lights[1]->attenuation.getValue(), SbVec3f(0, 1, 0));
    const auto fogs = nodesOf<ZvFog>(root);
    ASSERT_EQ(fogs.size(), 1u);
    EXPECT_EQ(fogs[0]->visibilityRange.getValue(), -1.0f);
    const auto views = nodesOf<ZvViewpoint>(root);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->fieldOfView.getValue(), 6.2831855f);
    EXPECT_EQ(count("height of OrthographicCamera"), 1);
    const auto transforms = nodesOf<ZvTextureTransform>(root);
    ASSERT_EQ(transforms.size(), 2u);
    // The outer transform must stay free of the rotation set in the inner Separator. That inner
    // one combines a rotation with the unequal scale 2 by 3 above it, which in general does not
    // fit one scale and rotation, hence the single message about approximation.
    EXPECT_EQ(transforms[0]->scale.getValue(), SbVec2f(2, 3));
    EXPECT_EQ(transforms[0]->rotation.getValue(), 0.0f);
    EXPECT_EQ(count("converted only approximately"), 1);
    const auto materials = nodesOf<ZvMaterial>(root);
    ASSERT_FALSE(materials.empty());
    // An empty diffuseColor list supplies no value, so the VRML97 default grey of 0.8 is expected.
    EXPECT_EQ(materials[0]->diffuseColor.getValue(), SbColor(0.8f, 0.8f, 0.8f));
}

TEST_F(ZvImportConverterTest, AChildOfASwitchThatConvertsToNothingKeepsItsPlace) {
    ASSERT_NE(convert("Separator { Switch { whichChild 2 Material {} Cube {} Sphere {} } "
                      "Cone {} }"),
              nullptr);
    const auto switches = nodesOf<ZvSwitch>(root);
    ASSERT_EQ(switches.size(), 1u);
    // A Material alone gives no node, but whichChild counts positions. Were it simply left out,
    // the sphere would move from 2 to 1 and the choice of 2 would point past the end, so a
    // ZvWorldInfo holds position 0.
    ASSERT_EQ(switches[0]->getNumChildren(), 3);
    EXPECT_TRUE(switches[0]->getChild(0)->isOfType(ZvWorldInfo::getClassTypeId()));
    EXPECT_EQ(switches[0]->whichChoice.getValue(), 2);
    auto* third = static_cast<ZvShape*>(switches[0]->getChild(2));
    EXPECT_TRUE(third->geometry.getValue()->isOfType(ZvSphere::getClassTypeId()));
}
