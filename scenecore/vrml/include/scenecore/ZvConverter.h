#pragma once
// Exports a VRML97 node graph as a graph of toolkit nodes, written in the
// toolkit's own scene format or as VRML 1.0. Global lights, the fog and the
// viewpoints move to the front in world coordinates; nodes without a toolkit
// equivalent are left out and listed.

#include <scenecore/SbMatrix.h>
#include <scenecore/SoNodeList.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>

class SoGroup;
class SoLightModel;
class SoMaterial;
class SoNode;
class SoOutput;
class SoPackedColor;
class SoSeparator;
class SoVertexProperty;
class SoVertexShape;
class ZvNode;

class ZvConverter {
public:
    enum Format { OSTREL_TARGET = 0, VRML1_TARGET = 1 };

    ZvConverter();
    ~ZvConverter();
    ZvConverter(const ZvConverter&) = delete;
    ZvConverter& operator=(const ZvConverter&) = delete;

    void setTargetFormat(Format format) { targetFormat = format; }
    Format getTargetFormat() const { return targetFormat; }
    // Where the result goes: the caller sets a file or buffer on it.
    SoOutput* getOutput() const { return output.get(); }
    const SoNodeList& getUnconvertedNodes() const { return unconvertedNodes; }

    // Converts the graph and writes it to the output.
    void convert(ZvNode* root);

private:
    SoNode* convertGraph(ZvNode* root);
    SoNode* convertNode(SoNode* node);
    SoNode* dispatchNode(SoNode* node);
    void convertChildren(SoNode* group, SoGroup* into);
    SoNode* convertTransform(SoNode* node);
    SoNode* convertLight(SoNode* node);
    SoNode* convertFog(SoNode* node);
    SoNode* convertViewpoint(SoNode* node);
    SoNode* convertShape(SoNode* node);
    SoNode* convertMaterial(SoNode* node);
    SoNode* convertTexture(SoNode* node);
    SoNode* convertTextureTransform(SoNode* node);
    SoNode* convertGeometry(SoNode* node, SoMaterial* material, bool unlit);
    SoNode* dispatchGeometry(SoNode* node);
    SoNode* convertFaceSet(SoNode* node);
    SoNode* convertLineSet(SoNode* node);
    SoNode* convertPointSet(SoNode* node);
    SoNode* convertElevationGrid(SoNode* node);
    SoNode* convertExtrusion(SoNode* node);
    SoVertexProperty* makeVertexProperty(SoNode* geometry);
    // Gives the shape its vertex property: in the property itself for the
    // toolkit format, as separate nodes in front of it for VRML 1.0.
    void attachVertexProperty(SoGroup* into, SoVertexShape* shape, SoVertexProperty* property,
                              SoNode* geometry);
    void unpackColors(SoNode* geometry, SoMaterial* material, bool unlit);
    void remember(SoNode* from, SoNode* to);
    void moveToFront(SoNode* from, SoNode* to, bool atStart);
    void addUnconverted(SoNode* node);
    void reset();

    std::unique_ptr<SoOutput> output;
    Format targetFormat = OSTREL_TARGET;
    SoNodeList unconvertedNodes;
    SoSeparator* frontGroup = nullptr;
    // Each converted node is held referenced until the conversion ends.
    std::unordered_map<const SoNode*, SoNode*> nodeMap;
    std::unordered_map<const SoNode*, SoPackedColor*> colorMap;
    std::unordered_set<const SoNode*> frontNodes;
    SbMatrix matrix = SbMatrix::identity();
    float transparency = 0.0f;
    SoLightModel* lightModel = nullptr;
    int fogDone = 0;
};
