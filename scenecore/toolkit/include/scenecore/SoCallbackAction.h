#pragma once
// The generic traversal: visits the graph with a full traversal state and
// lets the application look at every node before and after the node's own
// work, prune subgraphs or stop, and receive the triangles, line segments
// and points that shapes generate, with the state they were generated in.

#include <cstdint>
#include <vector>

#include <scenecore/SbColor.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbName.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoSubAction.h>
#include <scenecore/SoTextureCoordinateBindingElement.h>
#include <scenecore/SoUnitsElement.h>

class SoCallbackAction;
class SoNodeList;
class SoPrimitiveVertex;

class SoCallbackAction : public SoAction {
    SO_ACTION_HEADER(SoCallbackAction)
    enum Response {
        RESPONSE_CONTINUE = 0,  // go on as usual
        RESPONSE_ABORT = 1,     // stop the whole traversal
        RESPONSE_PRUNE = 2,     // skip this node's own work (a group's children)
    };

    using SoCallbackActionCB = Response(void* userData, SoCallbackAction* action,
                                        const SoNode* node);
    using SoTriangleCB = void(void* userData, SoCallbackAction* action, const SoPrimitiveVertex* v1,
                              const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
    using SoLineSegmentCB = void(void* userData, SoCallbackAction* action,
                                 const SoPrimitiveVertex* v1, const SoPrimitiveVertex* v2);
    using SoPointCB = void(void* userData, SoCallbackAction* action, const SoPrimitiveVertex* v);

    static void initClass();

    SoCallbackAction();
    ~SoCallbackAction() override;

    // Callbacks run in the order they were added; a type matches nodes
    // derived from it.
    void addPreCallback(SoType type, SoCallbackActionCB* cb, void* userData);
    void addPostCallback(SoType type, SoCallbackActionCB* cb, void* userData);
    // At the tail of the path the action was applied to.
    void addPreTailCallback(SoCallbackActionCB* cb, void* userData);
    void addPostTailCallback(SoCallbackActionCB* cb, void* userData);
    void addTriangleCallback(SoType type, SoTriangleCB* cb, void* userData);
    void addLineSegmentCallback(SoType type, SoLineSegmentCB* cb, void* userData);
    void addPointCallback(SoType type, SoPointCB* cb, void* userData);

    Response getCurrentResponse() const { return response; }
    void setCurrentNode(SoNode* node) { currentNode = node; }
    // The node being visited.
    SoNode* getCurPathTail() override { return currentNode; }

    // For nodes and shapes.
    void invokePreCallbacks(const SoNode* node);
    void invokePostCallbacks(const SoNode* node);
    SbBool shouldGeneratePrimitives(const SoNode* shape) const;
    void invokeTriangleCallbacks(const SoNode* shape, const SoPrimitiveVertex* v1,
                                 const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);
    void invokeLineSegmentCallbacks(const SoNode* shape, const SoPrimitiveVertex* v1,
                                    const SoPrimitiveVertex* v2);
    void invokePointCallbacks(const SoNode* shape, const SoPrimitiveVertex* v);

    // The traversal state where the action stands (each read is recorded
    // in the caches being built).
    float getComplexity() const;
    SoComplexityTypeElement::Type getComplexityType() const;
    int32_t getNumCoordinates() const;
    const SbVec3f& getCoordinate3(int index) const;
    const SbVec4f& getCoordinate4(int index) const;
    SoDrawStyleElement::Style getDrawStyle() const;
    unsigned short getLinePattern() const;
    float getLineWidth() const;
    float getPointSize() const;
    const SbName& getFontName() const;
    float getFontSize() const;
    int32_t getLightModel() const;
    const SbVec3f& getLightAttenuation() const;
    void getMaterial(SbColor& ambient, SbColor& diffuse, SbColor& specular, SbColor& emission,
                     float& shininess, float& transparency, int materialIndex = 0) const;
    SoMaterialBindingElement::Binding getMaterialBinding() const;
    int32_t getNumNormals() const;
    const SbVec3f& getNormal(int index) const;
    SoNormalBindingElement::Binding getNormalBinding() const;
    int32_t getNumProfileCoordinates() const;
    const SbVec2f& getProfileCoordinate2(int index) const;
    const SbVec3f& getProfileCoordinate3(int index) const;
    const SoNodeList& getProfile() const;
    SoShapeHintsElement::VertexOrdering getVertexOrdering() const;
    SoShapeHintsElement::ShapeType getShapeType() const;
    SoShapeHintsElement::FaceType getFaceType() const;
    float getCreaseAngle() const;
    int32_t getNumTextureCoordinates() const;
    const SbVec2f& getTextureCoordinate2(int index) const;
    const SbVec4f& getTextureCoordinate4(int index) const;
    SoTextureCoordinateBindingElement::Binding getTextureCoordinateBinding() const;
    const unsigned char* getTextureImage(SbVec2s& size, int& numComponents) const;
    // A value, not a shared variable: each caller keeps its own.
    SbColor getTextureBlendColor() const;
    int getTextureModel() const;
    int getTextureWrapS() const;
    int getTextureWrapT() const;
    const SbMatrix& getTextureMatrix() const;
    const SbMatrix& getModelMatrix() const;
    const SbMatrix& getProjectionMatrix() const;
    const SbMatrix& getViewingMatrix() const;
    const SbViewVolume& getViewVolume() const;
    SoUnitsElement::Units getUnits() const;
    float getFocalDistance() const;
    SoPickStyleElement::Style getPickStyle() const;
    int32_t getSwitch() const;

protected:
    void beginTraversal(SoNode* node) override;

private:
    struct NodeCallback {
        SoType type;
        SoCallbackActionCB* func;
        void* data;
    };
    template <typename Func>
    struct PrimitiveCallback {
        SoType type;
        Func* func;
        void* data;
    };

    // Runs the callbacks of `list` that match (then the tail ones at the
    // applied path's tail) until one aborts.
    void invokeCallbacks(const std::vector<NodeCallback>& list,
                         const std::vector<NodeCallback>& tailList, const SoNode* node);
    // Runs one callback; answers false when it aborted the traversal.
    bool respond(const NodeCallback& callback, const SoNode* node);

    std::vector<NodeCallback> preCallbacks;
    std::vector<NodeCallback> postCallbacks;
    std::vector<NodeCallback> preTailCallbacks;
    std::vector<NodeCallback> postTailCallbacks;
    std::vector<PrimitiveCallback<SoTriangleCB>> triangleCallbacks;
    std::vector<PrimitiveCallback<SoLineSegmentCB>> lineSegmentCallbacks;
    std::vector<PrimitiveCallback<SoPointCB>> pointCallbacks;
    Response response = RESPONSE_CONTINUE;
    SoNode* currentNode = nullptr;
};
