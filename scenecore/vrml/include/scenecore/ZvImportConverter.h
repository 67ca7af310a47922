#pragma once
// The importer's conversion of a restructured toolkit graph into VRML97
// nodes. Property nodes change a carried state (ZvImportState) and give no
// node of their own; shapes take what the state holds; Separators work on a
// copy. What has no exact VRML97 form is reported by number.

#include <scenecore/ZvImportPass.h>

#include <map>
#include <vector>

class SbStringList;
class SoGroup;
class SoNode;
class SoPath;
class SoSeparator;
class SoVertexProperty;
class ZvAppearance;
class ZvBaseGroup;
class ZvColor;
class ZvCoordinate;
class ZvFontStyle;
class ZvImportReporter;
class ZvMaterial;
class ZvNode;
class ZvNormal;
class ZvTextureCoordinate;

// One import's options; the defaults are the ones the file reader uses.
struct ZvImportOptions {
    int shareEqual = 1;
    int prune = 1;
    float complexityTolerance = 0.1f;
    int unsupportedPlaceholders = 1;
    int tessellateNormals = 1;
    int tessellateTextureCoordinates = 1;
    int separatorsAsGroup = 0;
    int depthLimit = 32;
};

// Binding codes of the state.
enum ZvImportBinding {
    ZV_BIND_OVERALL = 0,
    ZV_BIND_PER_FACE = 1,
    ZV_BIND_PER_PART = 2,
    ZV_BIND_PER_VERTEX = 3
};

// The toolkit's inherited state during conversion. Node members are counted
// references; a copy shares the same nodes.
class ZvImportState {
public:
    ZvImportState();
    ~ZvImportState();
    ZvImportState(const ZvImportState&) = delete;
    ZvImportState& operator=(const ZvImportState&) = delete;

    ZvImportState* copy() const;

    ZvAppearance* appearance = nullptr;
    ZvMaterial* material = nullptr;
    ZvNode* texture = nullptr;
    ZvNode* textureTransform = nullptr;
    ZvFontStyle* fontStyle = nullptr;
    ZvCoordinate* coordinates = nullptr;
    ZvTextureCoordinate* textureCoordinates = nullptr;
    ZvNormal* normals = nullptr;
    ZvColor* colors = nullptr;
    int materialBinding = ZV_BIND_OVERALL;
    int normalBinding = ZV_BIND_PER_VERTEX;
    int textureCoordinateBinding = ZV_BIND_OVERALL;
    int normalIndexed = 1;
    int textureCoordinateIndexed = 0;
    int materialIndexed = 0;
    int ccw = 1;
    int solid = 0;
    int convex = 1;
    double creaseAngle = 0.5;
    float attenuation[3] = {1.0f, 0.0f, 0.0f};
    int depth = 0;

    // Stores a counted reference in `member`, releasing the old one.
    template <class T>
    static void set(T*& member, T* value) {
        if (value != nullptr) value->ref();
        if (member != nullptr) member->unref();
        member = value;
    }
    void rebuildAppearance();
};

class ZvImportConverter {
public:
    ZvImportConverter(const ZvImportOptions& options, ZvImportReporter* reporter);
    ~ZvImportConverter();
    ZvImportConverter(const ZvImportConverter&) = delete;
    ZvImportConverter& operator=(const ZvImportConverter&) = delete;

    // Puts `root` in a wrapper and runs the restructuring passes; answers a
    // referenced root (the wrapper's only child, or the wrapper).
    SoNode* restructure(SoSeparator* root);

    // The converted node, not referenced, or null.
    ZvNode* convertNode(SoNode* node, ZvImportState* state);

    // 1 when the two nodes are equal (the second can go); otherwise the
    // second's equal node-valued fields are made to share the first's nodes.
    static int shareIfEqual(ZvNode* first, ZvNode* second);
    static int nodesEqual(SoNode* a, SoNode* b);

    // An Array is unsupported beyond this many copies.
    static constexpr long long kMaxArrayCopies = 100000;

    void enterGroup(ZvImportState* state, int delta, SoNode* node);
    void report(int number, SoNode* node);
    void convertVertexProperty(SoVertexProperty* property, ZvImportState* state);
    const ZvImportOptions& getOptions() const { return options_; }

private:
    ZvNode* convertShape(SoNode* node, ZvImportState* state);
    ZvNode* convertGroup(SoGroup* group, ZvImportState* state);
    ZvNode* convertCameraOrLight(SoNode* node, ZvImportState* state);
    ZvNode* convertProperty(SoNode* node, ZvImportState* state);
    ZvNode* convertUnsupported(SoNode* node);
    ZvNode* convertText(SoNode* node, ZvImportState* state);
    ZvNode* convertCopies(SoGroup* group, ZvImportState* state);
    void convertChildren(SoGroup* from, ZvBaseGroup* to, ZvImportState* state);

    ZvImportOptions options_;
    ZvImportReporter* reporter_;
    // Toolkit node to its first conversion (referenced).
    std::map<SoNode*, ZvNode*> instances_;
    // FontStyles a Text has already set spacing and justification in, with
    // the copies made for texts laid out otherwise (referenced).
    std::map<ZvFontStyle*, std::vector<ZvFontStyle*>> claimedFonts_;
};

// Pass 4: shapes drawn at a complexity well away from the default become
// the face sets the toolkit would draw for them.
class ZvComplexityPass : public ZvImportPass {
public:
    ZvComplexityPass(ZvImportReporter* reporter, float tolerance, int normals,
                     int textureCoordinates)
        : ZvImportPass(reporter),
          tolerance_(tolerance),
          normals_(normals),
          textureCoordinates_(textureCoordinates) {}
    void apply(SoGroup* group) override;

private:
    void walk(SoPath* path, float value);
    float tolerance_;
    int normals_;
    int textureCoordinates_;
};

// The shape at the path's tail as a separator holding one indexed face set
// with its own vertex property (not referenced); the triangles are the
// toolkit's own at the shape's inherited complexity, in its own space.
SoSeparator* tessellateShape(SoPath* path, int strips, int normals, int textureCoordinates);
// The state-affecting nodes before the shape, a reset transform, the shape.
SoSeparator* buildStateSeparator(SoPath* path);

// Converts the toolkit or VRML 1.0 file into VRML97 text at outputPath;
// 1 when the input was read. Messages are appended, owned by the caller.
int importScene(const char* inputPath, const char* outputPath, SbStringList* messages,
                const ZvImportOptions& options);
