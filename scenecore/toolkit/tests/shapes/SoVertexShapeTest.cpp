// What every vertex shape shares: the render routines of all families in
// all 32 render cases, the fast path, and the checks of counts and indices
// against the data a traversal reads.

#include "VertexShapeFixtures.h"

#include <scenecore/SoFaceSet.h>
#include <scenecore/SoGLTextureCoordinateElement.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoIndexedTriangleStripSet.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoPointSet.h>
#include <scenecore/SoQuadMesh.h>
#include <scenecore/SoTriangleStripSet.h>
#include <scenecore/SoVertexProperty.h>

#include <functional>

namespace {

// Renders small scenes of vertex shapes, parses the recorded GL calls into blocks of vertices, and
// compares these with what the bindings, counts and indices call for. One test crosses a table of
// shape families with all render cases, using helpers that predict modes, values and call order.
// The others look at data kept between draws, refusal of data that do not fit, and empty shapes.
// Many scenes are rendered twice, because a second draw can take a different path from the first
// and must agree with it.
class SoVertexShapeTest : public ShapeTest {};

// The order matters: the numbers 0 to 3 are the two-bit fields of a render case and also index the
// string below.
enum Letter { O, P, F, V };
const char* const kLetters = "OPFV";

// The same number is used for the material and the normal binding of a case. Per vertex is the
// indexed kind, so indexed shapes look values up by index as they do coordinates.
int bindingOf(int letter) {
    switch (letter) {
        case P: return SoMaterialBindingElement::PER_PART;
        case F: return SoMaterialBindingElement::PER_FACE;
        case V: return SoMaterialBindingElement::PER_VERTEX_INDEXED;
        default: return SoMaterialBindingElement::OVERALL;
    }
}

template <class Shape>
Shape* indexed(std::vector<int32_t> coordIndex) {
    auto* shape = new Shape;
    shape->coordIndex.setValues(0, int(coordIndex.size()), coordIndex.data());
    return shape;
}

template <class Shape>
Shape* counted(std::vector<int32_t> numVertices) {
    auto* shape = new Shape;
    // setValues() never shrinks a field, so an empty list would leave the default entry in place.
    // Setting the size first makes an empty list really mean no counts.
    shape->numVertices.setNum(int(numVertices.size()));
    shape->numVertices.setValues(0, int(numVertices.size()), numVertices.data());
    return shape;
}

// Two faces of equal size, each drawn with its vertices together.
struct Family {
    const char* name;
    // Makes a new node on each call, so no render case inherits data that a shape kept from the
    // one before.
    std::function<SoNode*()> make;
    // Coordinates in the state, which is not always the number of vertices drawn: the quad mesh
    // has 6 but sends 8, since its two rows of quads share the middle line of vertices.
    int numCoords;
    bool partsAsFaces;  // face sets draw P as F
    // The primitive of each block for material and normal letters.
    std::function<std::vector<std::string>(int m, int n)> modes;
    // For lines, P means per segment, and the order of the calls before a vertex differs too.
    bool lines = false;
    // Strips can send a value per face by flat shading, which changes both the shade model calls
    // and the vertices whose values count.
    bool strips = false;
};

std::vector<Family> families() {
    // Triangles and quads of both faces share one block, while each polygon needs a block to
    // itself. The letters make no difference to the mode.
    auto face = [](const char* mode, int blocks) {
        return [=](int, int) { return blocks == 1 ? std::vector<std::string>{mode} : twice(mode); };
    };
    // A value per segment needs separate segments, because neighbours in a line strip share a
    // vertex.
    auto lines = [](int m, int n) {
        return twice(m == P || n == P ? "GL_LINES" : "GL_LINE_STRIP");
    };
    auto strips = [](int m, int n) {
        // Flat shading would serve the per-face value but spoil the per-vertex one, so this mix
        // falls back to separate triangles in a single block.
        if ((m == F && n == V) || (m == V && n == F))
            return std::vector<std::string>{"GL_TRIANGLES"};
        return twice("GL_TRIANGLE_STRIP");
    };
    // Each of the two rows is one quad, so a row's number and its face's number agree. With a
    // value per face the row is sent as quads, otherwise as a strip.
    auto rows = [](int m, int n) {
        return twice(m == F || n == F ? "GL_QUADS" : "GL_TRIANGLE_STRIP");
    };
    return {
        {"indexed triangles",
         [] {
             return indexed<SoIndexedFaceSet>({0, 1, 2, -1, 3, 4, 5, -1});
         },
         6, true, face("GL_TRIANGLES", 1)},
        {"indexed quads",
         [] {
             return indexed<SoIndexedFaceSet>({0, 1, 2, 3, -1, 4, 5, 6, 7, -1});
         },
         8, true, face("GL_QUADS", 1)},
        {"indexed polygons",
         [] {
             // The last face has no end marker; the end of the list closes it.
             return indexed<SoIndexedFaceSet>({0, 1, 2, 3, 4, -1, 5, 6, 7, 8, 9});
         },
         10, true, face("GL_POLYGON", 2)},
        {"triangles",
         [] {
             return counted<SoFaceSet>({3, 3});
         },
         6, true, face("GL_TRIANGLES", 1)},
        {"quads",
         [] {
             return counted<SoFaceSet>({4, 4});
         },
         8, true, face("GL_QUADS", 1)},
        {"polygons",
         [] {
             return counted<SoFaceSet>({5, 5});
         },
         10, true, face("GL_POLYGON", 2)},
        {"indexed lines",
         [] {
             return indexed<SoIndexedLineSet>({0, 1, -1, 2, 3, -1});
         },
         4, false, lines, true},
        {"lines",
         [] {
             return counted<SoLineSet>({2, 2});
         },
         4, false, lines, true},
        {"indexed strips",
         [] {
             return indexed<SoIndexedTriangleStripSet>({0, 1, 2, -1, 3, 4, 5});
         },
         6, false, strips, false, true},
        {"strips",
         [] {
             return counted<SoTriangleStripSet>({3, 3});
         },
         6, false, strips, false, true},
        {"quad mesh",
         [] {
             auto* mesh = new SoQuadMesh;
             // Three lines of two vertices make two rows of one quad each.
             mesh->verticesPerColumn = 3;
             mesh->verticesPerRow = 2;
             return mesh;
         },
         6, false, rows},
    };
}

// The per-vertex calls before a vertex come in the order of `order` ("cnt":
// colour, normal, texture coordinate); values per part or face may precede.
bool inOrder(const std::string& sent, const std::string& order, const std::string& perVertex) {
    // The position in `order` may stay or rise but not fall. With "cnt", the calls "cnt" give 0,
    // 1, 2 and pass, while "ntc" gives 1, 2, 0 and fails at the colour.
    size_t rank = 0;
    for (char c : sent) {
        if (perVertex.find(c) == std::string::npos) continue;
        size_t at = order.find(c);
        if (at < rank) return false;
        rank = at;
    }
    return true;
}

// The value a letter puts in force at a vertex: its own number, its face's, or none.
void expectValues(const Drawing& d, int letter, int DrawnVertex::*value, bool flatStrip,
                  const char* what) {
    // Counted from the blocks rather than from the coordinates, as a mesh sends shared vertices
    // twice. The halves of this total are the two faces, whether they come in one block or two.
    int events = 0;
    for (const DrawnBlock& b : d.blocks) events += int(b.vertices.size());
    int e = 0;
    for (const DrawnBlock& b : d.blocks) {
        for (const DrawnVertex& v : b.vertices) {
            int face = e < events / 2 ? 0 : 1;
            // Under flat shading GL takes a triangle's colour from the vertex completing it, so
            // the value has to be right at that vertex alone. With six vertices in all these are
            // numbers 2 and 5.
            bool faceComplete = e == events / 2 - 1 || e == events - 1;
            // Vertex values are numbered like the coordinates, so the value must equal the
            // coordinate's index. For O neither branch applies, and the caller checks that nothing
            // was sent.
            if (letter == V) {
                EXPECT_EQ(v.*value, v.coord) << what << " at vertex " << e;
            } else if ((letter == P || letter == F) && (!flatStrip || faceComplete)) {
                EXPECT_EQ(v.*value, face) << what << " at vertex " << e;
            }
            ++e;
        }
    }
}

TEST_F(SoVertexShapeTest, EveryFamilySendsItsValuesInEveryRenderCase) {
    for (const Family& family : families()) {
        for (int renderCase = 0; renderCase < 32; ++renderCase) {
            // Bits 3 and 4 are the material letter, bits 1 and 2 the normal letter, bit 0
            // texturing. Case 22 is binary 10110: m = 2 (F), n = 3 (V), no texture, named "FmVn".
            int m = (renderCase >> 3) & 3, n = (renderCase >> 1) & 3;
            bool textured = renderCase & 1;
            std::string name = std::string(family.name) + " " + kLetters[m] + "m" + kLetters[n] +
                               "n" + (textured ? "T" : "");
            SCOPED_TRACE(name);
            Scene scene;
            VertexData data;
            data.coords = VertexData::line(family.numCoords);
            data.numbered(family.numCoords);
            data.materialBinding = bindingOf(m);
            data.normalBinding = bindingOf(n);
            data.texturing = textured;
            scene.add(stateOf(data));
            scene.add(family.make());
            Drawing d = readDrawing(scene.render());

            // Done after the bindings were put into the state, so the shape is still given
            // PER_PART while the expected result is that of PER_FACE.
            if (family.partsAsFaces) {
                m = m == P ? F : m;
                n = n == P ? F : n;
            }
            EXPECT_EQ(d.modes(), family.modes(m, n));
            // Strips use flat shading when a letter is F, except in the mix of F and V that is
            // drawn as separate triangles.
            bool flat =
                family.strips && !((m == F && n == V) || (m == V && n == F)) && (m == F || n == F);
            std::vector<std::string> shading;
            // Smooth shading has to be restored after the strips, or shapes drawn later would
            // inherit the flat model.
            if (flat) shading = {"GL_FLAT", "GL_SMOOTH"};
            EXPECT_EQ(d.shadeModels, shading);
            expectValues(d, m, &DrawnVertex::color, flat, "colour");
            expectValues(d, n, &DrawnVertex::normal, flat, "normal");
            if (m == O) {
                EXPECT_EQ(d.colorsInBlocks + d.colorsOutside, 0);
            }
            // An overall normal is sent once ahead of the blocks and not repeated with any vertex.
            if (n == O) {
                EXPECT_EQ(d.normalsInBlocks + d.normalsOutside, 0);
                EXPECT_EQ(d.normalsBefore, 1);
            }
            if (textured) {
                // Texture coordinates have no letter of their own; when sent they go with every
                // vertex, so they are checked as V and flat shading does not matter.
                expectValues(d, V, &DrawnVertex::texCoord, false, "texture coordinate");
            } else {
                EXPECT_EQ(d.texCoordsInBlocks, 0);
            }
            // Colour, normal, texture coordinate, vertex; the line sets send a
            // per-vertex normal first; a segment's start keeps its values.
            const char* order = family.lines && m == V && n == V ? "nct" : "cnt";
            bool segments = family.lines && (m == P || n == P);
            // Names the values whose order counts. Colours per vertex, normals per part and
            // texturing give "ct", so a normal found among the calls is passed over.
            std::string perVertex =
                std::string(m == V ? "c" : "") + (n == V ? "n" : "") + (textured ? "t" : "");
            for (const DrawnBlock& b : d.blocks)
                for (size_t i = segments ? 1 : 0; i < b.vertices.size(); ++i)
                    EXPECT_TRUE(inOrder(b.vertices[i].sentBefore, order, perVertex))
                        << "vertex " << i << " got " << b.vertices[i].sentBefore;
        }
    }
}

// The three points of the check table: a triangle in z = 0.
std::vector<SbVec3f> threePoints() { return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}; }

TEST_F(SoVertexShapeTest, DataOfTheVertexPropertyAreKeptUntilItChanges) {
    Scene scene;
    auto* vp = new SoVertexProperty;
    const SbVec3f points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    vp->vertex.setValues(0, 3, points);
    vp->normal.setValues(0, 3, points);
    // The colours differ in their lowest byte alone, which is the number read back below as 1, 2,
    // 3.
    const uint32_t colors[3] = {0xFF000001u, 0xFF000002u, 0xFF000003u};
    vp->orderedRGBA.setValues(0, 3, colors);
    vp->materialBinding = SoVertexProperty::PER_VERTEX_INDEXED;
    auto* ifs = indexed<SoIndexedFaceSet>({0, 1, 2, -1});
    ifs->vertexProperty = vp;
    scene.add(ifs);
    // The second render takes the kept data and draws the same. Textures of
    // earlier tests may be deleted on the first.
    std::vector<std::string> first = scene.render();
    std::erase_if(first,
                  [](const std::string& call) { return call.starts_with("glDeleteTextures"); });
    EXPECT_EQ(scene.render(), first);
    auto reds = [](const Drawing& d) {
        std::vector<int> r;
        for (const DrawnVertex& v : d.blocks.at(0).vertices) r.push_back(v.color);
        return r;
    };
    EXPECT_EQ(reds(readDrawing(first)), (std::vector<int>{1, 2, 3}));
    // A change inside the property node, not in the shape itself, must also discard the kept data.
    // Otherwise the middle vertex would still show 2.
    vp->orderedRGBA.set1Value(1, 0xFF000009u);
    EXPECT_EQ(reds(readDrawing(scene.render())), (std::vector<int>{1, 9, 3}));
    // Fewer coordinates than the indices use: refused on every draw.
    ErrorCapture errors;
    // Index 2 now points past the two coordinates left. The shape drew well before, so this also
    // shows that earlier kept data are not used once the check fails.
    vp->vertex.setNum(2);
    EXPECT_TRUE(readDrawing(scene.render()).blocks.empty());
    EXPECT_TRUE(readDrawing(scene.render()).blocks.empty());
    EXPECT_EQ(errors.messages.size(), 1u);
    // Polygons that may be concave go through the shape base on every draw.
    auto* quadSet = indexed<SoIndexedFaceSet>({0, 1, 2, 3, -1});
    auto* square = new SoVertexProperty;
    const SbVec3f corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    square->vertex.setValues(0, 4, corners);
    quadSet->vertexProperty = square;
    Scene concave;
    VertexData hints;
    // With an unknown face type the quad may be concave, so it arrives as two blocks of triangles
    // instead of one block of quads.
    hints.faceType = SoShapeHintsElement::UNKNOWN_FACE_TYPE;
    concave.add(stateOf(hints));
    concave.add(quadSet);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(readDrawing(concave.render()).modes(), twice("GL_TRIANGLES"));
    // Another kind of node in the field is no vertex property.
    ifs->vertexProperty = new SoIndexedFaceSet;
    VertexData data;
    data.coords = threePoints();
    // Inserted in front because the shape is already a child, and coordinates appended after it
    // would come too late in the traversal.
    scene.root->insertChild(stateOf(data), 0);
    EXPECT_EQ(readDrawing(scene.render()).sizes(), std::vector<int>{3});
}

TEST_F(SoVertexShapeTest, DataThatDoNotFitAreRefusedWithOneWarning) {
    const std::string colors = "PackedColor { orderedRGBA [0xff0000ff, 0x00ff00ff] }\n";
    const std::string normals = "Normal { vector [0 0 1, 0 0 1, 0 0 1] }\n";
    // Every case is read after the same three coordinates, so valid indices are 0 to 2. Four
    // vertices or five points therefore both report 3, the first index missing, and a second face
    // with one colour per face reports 1.
    struct Case {
        const char* name;
        std::string nodes;
        const char* warning;  // null: the shape is valid
    } cases[] = {
        {"coordinate past the end", "IndexedFaceSet { coordIndex [0, 1, 5, -1] }",
         "SoIndexedFaceSet::checkIndices(): index out of range for coordinate values: 5"},
        {"coordinate below -1", "IndexedFaceSet { coordIndex [0, 1, -2, -1] }",
         "index out of range for coordinate values: -2"},
        {"colour index past the colours",
         "MaterialBinding { value PER_FACE_INDEXED }\n" + colors +
             "IndexedFaceSet { coordIndex [0, 1, 2, -1] materialIndex 3 }",
         "index out of range for color values: 3"},
        {"normal markers out of step",
         normals + "IndexedFaceSet { coordIndex [0, 1, 2, -1] normalIndex [0, 1, -1, 2] }",
         "end-of-face markers in wrong places in normal indices"},
        {"line markers out of step",
         normals + "IndexedLineSet { coordIndex [0, 1, 2, -1] normalIndex [0, 1, -1, 2] }",
         "end-of-line markers in wrong places in normal indices"},
        {"colour list too short",
         "MaterialBinding { value PER_VERTEX_INDEXED }\n" + colors +
             "IndexedFaceSet { coordIndex [0, 1, 2, -1] materialIndex [0, 1] }",
         "insufficient number of color values"},
        {"colours per face",
         "MaterialBinding { value PER_FACE }\nPackedColor { orderedRGBA 0xff0000ff }\n"
         "IndexedFaceSet { coordIndex [0, 1, 2, -1, 0, 2, 1, -1] }",
         "index out of range for color values: 1"},
        {"face set past the end", "FaceSet { numVertices 4 }",
         "SoFaceSet::checkIndices(): index out of range for coordinate values: 3"},
        {"negative count", "FaceSet { numVertices [3, -2, 3] }", "negative number of vertices"},
        {"negative start", "FaceSet { startIndex -1 }",
         "index out of range for coordinate values: -1"},
        {"more points than coordinates", "PointSet { numPoints 5 }",
         "SoPointSet::checkIndices(): index out of range for coordinate values: 3"},
        {"mesh of negative rows", "QuadMesh { verticesPerColumn -1 }",
         "negative number of vertices"},
        // An empty face is skipped and keeps its number; normals are made.
        {"empty face first", "IndexedFaceSet { coordIndex [0, -1, 0, 1, 2, -1] }", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives through both renders, the primitives and the box, so the count at the end shows
        // that the four traversals together warn once.
        ErrorCapture errors;
        Scene scene;
        scene.read(coordinatesText(threePoints()) + c.nodes);
        Drawing first = readDrawing(scene.render());
        Drawing second = readDrawing(scene.render());
        PrimitiveCollector primitives = scene.primitives();
        SbBox3f box = scene.box();
        if (c.warning == nullptr) {
            // The streamed text is evaluated only if the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
            EXPECT_EQ(first.sizes(), std::vector<int>{3});
            EXPECT_EQ(primitives.triangles.size(), 1u);
            EXPECT_FALSE(box.isEmpty());
            continue;
        }
        EXPECT_TRUE(first.blocks.empty());
        EXPECT_TRUE(second.blocks.empty());
        EXPECT_TRUE(primitives.triangles.empty());
        EXPECT_TRUE(primitives.segments.empty());
        // A box reads coordinates only.
        std::string warning = c.warning;
        // Faults in coordinates or counts leave nothing to bound. Faults in colours or normals do
        // not touch the points: "index out of range for color values: 3" stops the drawing, yet
        // the box is still filled.
        bool coordinates = warning.find("coordinate values") != std::string::npos ||
                           warning.find("negative") != std::string::npos;
        EXPECT_EQ(box.isEmpty(), coordinates);
        // Has to stop the test on failure, as the next line reads the first message.
        ASSERT_EQ(errors.messages.size(), 1u);
        EXPECT_NE(errors.messages[0].find(c.warning), std::string::npos) << errors.messages[0];
    }
}

TEST_F(SoVertexShapeTest, AShapeIsCheckedAgainstTheDataOfEachTraversal) {
    ErrorCapture errors;
    Scene scene;
    // One shape node is used twice, under three and then under six coordinates. The verdict
    // therefore belongs to the traversal and cannot be stored with the node as a plain valid or
    // invalid.
    SoSeparator* file = scene.read(coordinatesText(threePoints()) +
                                   "DEF F IndexedFaceSet { coordIndex [0, 1, 5, -1] }\n" +
                                   coordinatesText(VertexData::line(6)) + "USE F\n");
    // Refused under three points, drawn under six; one warning over two renders.
    for (int i = 0; i < 2; ++i) {
        Drawing d = readDrawing(scene.render());
        // A single block shows that the first use drew nothing, and the indices below it that the
        // second use was drawn whole.
        EXPECT_EQ(d.modes(), std::vector<std::string>{"GL_TRIANGLES"});
        EXPECT_EQ(d.coords(0), (std::vector<int>{0, 1, 5}));
    }
    EXPECT_EQ(errors.messages.size(), 1u);
    // Mended, it draws under both and says nothing more.
    findNode<SoIndexedFaceSet>(file)->coordIndex.set1Value(2, 2);
    // The indices are now 0, 1, 2, which fit both sets of coordinates, so the earlier refusal must
    // not stick to the first use.
    Drawing d = readDrawing(scene.render());
    EXPECT_EQ(d.sizes(), (std::vector<int>{3, 3}));
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST_F(SoVertexShapeTest, TextureCoordinatesOfTheVertexPropertyWinOverAFunction) {
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "own coordinates" : "none");
        Scene scene;
        scene.add(new StateNode([](SoState* s) {
            // Without texturing no coordinates would be sent in either case, and the comparison
            // would show nothing.
            SoGLTextureEnabledElement::set(s, TRUE);
            // The GL callback does nothing, as only the coordinates sent with vertices are
            // counted. The second function stands for evaluating the mapping outside GL.
            SoGLTextureCoordinateElement::setTexGen(
                s, StateNode::current(), [](void*) {}, nullptr,
                [](void*, const SbVec3f&, const SbVec3f&) { return SbVec4f(0, 0, 0, 1); });
        }));
        auto* vp = new SoVertexProperty;
        std::vector<SbVec3f> points = VertexData::line(3);
        vp->vertex.setValues(0, 3, points.data());
        if (own) {
            const SbVec2f coords[3] = {{0, 0}, {1, 0}, {2, 0}};
            vp->texCoord.setValues(0, 3, coords);
        }
        auto* ifs = indexed<SoIndexedFaceSet>({0, 1, 2, -1});
        ifs->vertexProperty = vp;
        scene.add(ifs);
        for (int i = 0; i < 2; ++i) {
            Drawing d = readDrawing(scene.render());
            ASSERT_EQ(d.sizes(), std::vector<int>{3});
            // Coordinates of the property go out with each of the three vertices. With none, the
            // function is in charge and the vertices carry nothing, on the first draw and on the
            // next.
            EXPECT_EQ(d.texCoordsInBlocks, own ? 3 : 0);
        }
    }
}

TEST_F(SoVertexShapeTest, BadCountsInTheVertexPropertyAreRefusedOnEveryDraw) {
    ErrorCapture errors;
    Scene scene;
    auto* vp = new SoVertexProperty;
    std::vector<SbVec3f> points = VertexData::line(6);
    vp->vertex.setValues(0, 6, points.data());
    // The counts add up to 4, fewer than the six coordinates, so comparing the total with the
    // coordinates would miss the fault. Each count has to be checked for its sign.
    SoFaceSet* fs = counted<SoFaceSet>({3, -2, 3});
    fs->vertexProperty = vp;
    scene.add(fs);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(readDrawing(scene.render()).blocks.empty());
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("negative number of vertices"), std::string::npos);
    // Mended: a triangle, an empty face, and a polygon after it.
    fs->numVertices.set1Value(1, 0);
    // Counts 3, 0, 3 use all six coordinates. The empty face moves nothing, so the last one starts
    // at coordinate 3.
    EXPECT_EQ(readDrawing(scene.render()).sizes(), (std::vector<int>{3, 3}));
}

TEST_F(SoVertexShapeTest, InColourIndexModeVerticesSendTheirIndices) {
    // Colour-index contexts exist only through recording GL.
    Scene scene;
    scene.read(coordinatesText(VertexData::line(4)) +
               "MaterialBinding { value PER_VERTEX }\nColorIndex { index [4, 5, 6, 7] }\n"
               "FaceSet { numVertices 4 }\n");
    Recording rec;
    // Must be set before the action is applied, since the recorder answers the shape's query for
    // the colour mode during traversal.
    rec.recorder.setValue(GL_RGBA_MODE, {0});
    // The first draw sets the shape up, the second takes its fast path.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        SoGLRenderAction action(SbViewportRegion(100, 100));
        action.apply(scene.root);
        // One index per vertex, in the order of the coordinates, and no RGBA colour beside them.
        EXPECT_EQ(rec.recorder.linesStartingWith("glIndexiv("),
                  (std::vector<std::string>{"glIndexiv(4)", "glIndexiv(5)", "glIndexiv(6)",
                                            "glIndexiv(7)"}));
        EXPECT_TRUE(rec.recorder.linesStartingWith("glColor4ubv(").empty());
        // Takes the recorded calls away, so the second pass counts its own four indices and not
        // eight.
        rec.take();
    }
}

TEST_F(SoVertexShapeTest, NothingToBoundHasAnEmptyBoxAtTheOrigin) {
    struct Case {
        const char* name;
        std::function<SoNode*()> make;
    } cases[] = {
        {"faces of markers",
         [] {
             // Two end markers and no index: both faces are empty.
             return indexed<SoIndexedFaceSet>({-1, -1});
         }},
        {"no face", [] { return counted<SoFaceSet>({0}); }},
        {"no polyline", [] { return counted<SoLineSet>({}); }},
        {"no point",
         [] {
             auto* ps = new SoPointSet;
             // Zero has to be given explicitly, as the default of -1 means all remaining
             // coordinates.
             ps->numPoints = 0;
             return ps;
         }},
        {"no rows",
         [] {
             auto* mesh = new SoQuadMesh;
             mesh->verticesPerColumn = 0;
             return mesh;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCapture errors;
        Scene scene;
        VertexData data;
        // The state does hold points, so an empty box must come from the shape using none of them.
        data.coords = threePoints();
        scene.add(stateOf(data));
        scene.add(c.make());
        // The action is run here directly because its centre is needed as well as its box.
        SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
        action.apply(scene.root);
        EXPECT_TRUE(action.getBoundingBox().isEmpty());
        EXPECT_TRUE(NearVec(action.getCenter(), SbVec3f(0, 0, 0)));
        EXPECT_TRUE(readDrawing(scene.render()).blocks.empty());
        // Having nothing to draw is valid input, unlike a negative count, and must not warn.
        EXPECT_TRUE(errors.messages.empty());
    }
}

}  // namespace
