#pragma once
// Fixtures of the vertex-shape tests: data put in force by the coordinate,
// normal, colour, binding and shape-hints nodes, a graph drawn with
// recording GL, and the recorded calls read back as blocks of
// vertices with the colour, normal and texture coordinate in force.

#include "NodeTestSupport.h"

#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoMaterialBinding.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormal.h>
#include <scenecore/SoNormalBinding.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoPackedColor.h>
#include <scenecore/SoShapeHints.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoTexture2.h>
#include <scenecore/SoTextureCoordinate2.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Data for the property nodes.
struct VertexData {
    std::vector<SbVec3f> coords;
    std::vector<SbVec3f> normals;
    std::vector<uint32_t> colors;  // packed as in memory, red in the low byte
    std::vector<SbVec2f> texCoords;
    int materialBinding = -1;
    int normalBinding = -1;
    int faceType = -1;
    int vertexOrdering = -1;
    bool texturing = false;

    // n points on a parabola, so that any run of them is a convex
    // polygon: point i is (i, i * i, 0).
    static std::vector<SbVec3f> line(int n) {
        std::vector<SbVec3f> points;
        for (int i = 0; i < n; ++i) points.emplace_back(float(i), float(i * i), 0.0f);
        return points;
    }
    // Values that tell their own index: colour i has red i, normal i is
    // (i, 0, 1), texture coordinate i is (i, 0).
    VertexData& numbered(int n) {
        for (int i = 0; i < n; ++i) {
            normals.emplace_back(float(i), 0.0f, 1.0f);
            colors.push_back(0xFF000000u | uint32_t(i));
            texCoords.emplace_back(float(i), 0.0f);
        }
        return *this;
    }
};

// The property nodes that put the data in force, in a group that keeps
// them in force for the shapes after it.
inline SoGroup* stateOf(const VertexData& d) {
    auto* group = new SoGroup;
    if (!d.coords.empty()) {
        auto* node = new SoCoordinate3;
        node->point.setValues(0, int(d.coords.size()), d.coords.data());
        group->addChild(node);
    }
    if (!d.normals.empty()) {
        auto* node = new SoNormal;
        node->vector.setValues(0, int(d.normals.size()), d.normals.data());
        group->addChild(node);
    }
    if (!d.colors.empty()) {
        auto* node = new SoPackedColor;
        node->orderedRGBA.setValues(0, int(d.colors.size()), d.colors.data());
        group->addChild(node);
    }
    if (!d.texCoords.empty()) {
        auto* node = new SoTextureCoordinate2;
        node->point.setValues(0, int(d.texCoords.size()), d.texCoords.data());
        group->addChild(node);
    }
    if (d.materialBinding >= 0) {
        auto* node = new SoMaterialBinding;
        node->value = d.materialBinding;
        group->addChild(node);
    }
    if (d.normalBinding >= 0) {
        auto* node = new SoNormalBinding;
        node->value = d.normalBinding;
        group->addChild(node);
    }
    if (d.faceType >= 0 || d.vertexOrdering >= 0) {
        // A hint not given is ignored and keeps the one in force.
        auto* node = new SoShapeHints;
        node->shapeType.setIgnored(TRUE);
        if (d.faceType >= 0)
            node->faceType = d.faceType;
        else
            node->faceType.setIgnored(TRUE);
        if (d.vertexOrdering >= 0)
            node->vertexOrdering = d.vertexOrdering;
        else
            node->vertexOrdering.setIgnored(TRUE);
        group->addChild(node);
    }
    if (d.texturing) {
        auto* node = new SoTexture2;
        const unsigned char white[3] = {255, 255, 255};
        node->image.setValue(SbVec2s(1, 1), 3, white);
        group->addChild(node);
    }
    return group;
}

// Scene text: a Coordinate3 of the points, a list of numbers, packed
// colours whose red byte is their index.
inline std::string coordinatesText(const std::vector<SbVec3f>& points) {
    std::string text = "Coordinate3 { point [";
    for (const SbVec3f& p : points) {
        char point[64];
        std::snprintf(point, sizeof point, " %g %g %g,", p[0], p[1], p[2]);
        text += point;
    }
    return text + " ] }\n";
}
inline std::string listText(const std::vector<int32_t>& values) {
    std::string text = "[";
    for (int32_t v : values) text += " " + std::to_string(v) + ",";
    return text + " ]";
}
inline std::string numberedColorsText(int n) {
    std::string text = "PackedColor { orderedRGBA [";
    for (int i = 0; i < n; ++i) {
        char word[16];
        std::snprintf(word, sizeof word, " 0x%02x0000ff,", i);
        text += word;
    }
    return text + " ] }\n";
}

// A graph of a state node and shapes, kept apart from the outer state.
class Scene {
public:
    Scene() : root(new PushGroup) { root->ref(); }
    ~Scene() { root->unref(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    template <class Node>
    Node* add(Node* node) {
        root->addChild(node);
        return node;
    }
    // Adds the nodes of scene text, in a separator of their own.
    SoSeparator* read(const std::string& nodes) {
        SoSeparator* file = readScene("#Ostrel V2.1 ascii\n" + nodes);
        EXPECT_NE(file, nullptr) << nodes;
        if (file == nullptr) return nullptr;
        root->addChild(file);
        file->unref();
        return file;
    }
    // The recorded calls of one render.
    std::vector<std::string> render(
        SoGLRenderAction::TransparencyType type = SoGLRenderAction::STIPPLED) {
        Recording rec;
        SoGLRenderAction action(SbViewportRegion(100, 100));
        action.setTransparencyType(type);
        action.apply(root);
        return rec.take();
    }
    SbBox3f box() {
        SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
        action.apply(root);
        return action.getBoundingBox();
    }
    PrimitiveCollector primitives() {
        PrimitiveCollector collector;
        collector.collect(root);
        return collector;
    }
    // The nearest point at a pixel of a 100 x 100 window, through a camera of the scene.
    const SoPickedPoint* pickPixel(short x, short y) {
        picker = std::make_unique<SoRayPickAction>(SbViewportRegion(100, 100));
        picker->setPoint(SbVec2s(x, y));
        picker->apply(root);
        return picker->getPickedPoint();
    }
    // The nearest point on a ray from (x, y, 10) down -z.
    const SoPickedPoint* pick(float x, float y) {
        picker = std::make_unique<SoRayPickAction>(SbViewportRegion(100, 100));
        picker->setRay(SbVec3f(x, y, 10), SbVec3f(0, 0, -1));
        picker->apply(root);
        return picker->getPickedPoint();
    }

    PushGroup* root;
    std::unique_ptr<SoRayPickAction> picker;
};

// The calls of a render read as primitives: each block is one glBegin with
// its vertices, and each vertex the values in force when it came.
struct DrawnVertex {
    int coord = -1;          // x of the vertex
    int color = -1;          // red byte of the colour in force
    int normal = -1;         // x of the normal in force
    int texCoord = -1;       // s of the texture coordinate in force
    std::string sentBefore;  // "c", "n", "t" for each call since the last vertex, in order
};
struct DrawnBlock {
    std::string mode;  // "GL_TRIANGLES" ...
    std::vector<DrawnVertex> vertices;
};
struct Drawing {
    std::vector<DrawnBlock> blocks;
    int colorsInBlocks = 0;  // colour calls between glBegin and glEnd
    int normalsInBlocks = 0;
    int texCoordsInBlocks = 0;
    int colorsOutside = 0;  // colour calls after the first glBegin, outside the blocks
    int normalsOutside = 0;
    int normalsBefore = 0;  // normal calls before the first glBegin
    std::vector<std::string> shadeModels;

    std::vector<std::string> modes() const {
        std::vector<std::string> m;
        for (const DrawnBlock& b : blocks) m.push_back(b.mode);
        return m;
    }
    std::vector<int> coords(size_t block) const {
        std::vector<int> c;
        for (const DrawnVertex& v : blocks.at(block).vertices) c.push_back(v.coord);
        return c;
    }
    std::vector<int> sizes() const {
        std::vector<int> s;
        for (const DrawnBlock& b : blocks) s.push_back(int(b.vertices.size()));
        return s;
    }
};

inline std::vector<std::string> twice(const char* mode) { return {mode, mode}; }

inline Drawing readDrawing(const std::vector<std::string>& lines) {
    auto args = [](const std::string& line) { return line.substr(line.find('(') + 1); };
    auto first = [&](const std::string& line) { return int(std::stof(args(line))); };
    Drawing d;
    DrawnVertex current;
    bool inBlock = false;
    bool begun = false;
    for (const std::string& line : lines) {
        if (line.rfind("glBegin(", 0) == 0) {
            d.blocks.push_back({line.substr(8, line.size() - 9), {}});
            inBlock = begun = true;
            current.sentBefore.clear();
        } else if (line == "glEnd()") {
            inBlock = false;
        } else if (line.rfind("glColor4ubv(", 0) == 0) {
            current.color = std::stoi(line.substr(12, 2), nullptr, 16);
            current.sentBefore += 'c';
            (inBlock ? d.colorsInBlocks : d.colorsOutside) += begun ? 1 : 0;
        } else if (line.rfind("glNormal3fv(", 0) == 0) {
            current.normal = first(line);
            current.sentBefore += 'n';
            if (!begun)
                ++d.normalsBefore;
            else
                (inBlock ? d.normalsInBlocks : d.normalsOutside) += 1;
        } else if (line.rfind("glTexCoord", 0) == 0) {
            current.texCoord = first(line);
            current.sentBefore += 't';
            if (inBlock) ++d.texCoordsInBlocks;
        } else if (line.rfind("glVertex", 0) == 0) {
            current.coord = first(line);
            if (inBlock) d.blocks.back().vertices.push_back(current);
            current.sentBefore.clear();
        } else if (line.rfind("glShadeModel(", 0) == 0) {
            d.shadeModels.push_back(args(line).substr(0, args(line).size() - 1));
        }
    }
    return d;
}
