#pragma once
// The editable object of a Shape whose geometry is an IndexedFaceSet, with
// point, edge and polygon editing: a topology built from coordIndex, a
// point-based selection from which edges and polygons follow, and a master
// feature that snapping and the dragger refer to.

#include <scenecore/JwVertexShapeObject.h>
#include <scenecore/PEPElements.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoCallbackList.h>

#include <vector>

class SbColor;
class ZvColor;
class ZvCoordinate;
class ZvIndexedFaceSet;
class ZvPickedPoint;
class ZvNormal;
class ZvTextureCoordinate;
class JwCopyBuffer;
class JwMotionGesture;
class SoFieldSensor;
class SoGetBoundingBoxAction;
class SoHandleEventAction;
class SoSensor;
class SoSeparator;
struct ZvDBChangeData;
class JwEditor;
class SoPathList;

class JwPEPObject : public JwVertexShapeObject {
    SO_NODE_HEADER(JwPEPObject);

public:
    // Feedback geometry the editor draws for the edited points; traversed
    // after the node's children.
    ZvSFNode myPEPGeomToDraw;

    // How an attribute is bound to the faces.
    enum indexType {
        NO_ATTRIBUTE = 0,
        PER_FACE = 1,
        PER_VERTEX = 2,
        PER_VERTEX_INDEXED = 3,
        PER_FACE_INDEXED = 4
    };

    static void initClass();
    JwPEPObject();
    static int canCreateObject(ZvNode* node);
    void setNode(ZvNode* node) override;

    void setDrawnGeometry(SoSeparator* separator);
    // With drawn geometry the object also comes after the node's children.
    void recomputePosition() override;

    ZvIndexedFaceSet* getFaceSet() const { return faceSet; }
    void setFaceSet(ZvIndexedFaceSet* set) { faceSet = set; }

    // Lists
    int buildPEPLists();
    int buildPartialPEPLists(int feature, int vertex, int edgeA, int edgeB, int face);
    void freePEPLists();
    int PEPListsAreBuilt() const { return listsBuilt; }
    int getNumPoints() const { return points.getLength(); }
    // Null for a position outside the list.
    PEPPoint* getPoint(int i) const;
    const SbPList& getPoints() const { return points; }
    int getNumEdges() const { return edges.getLength(); }
    PEPEdge* getEdge(int i) const;
    // The edge joining coordinate indices a and b in either order.
    PEPEdge* getEdge(int a, int b) const;
    const SbPList& getEdges() const { return edges; }
    int findEdge(const PEPEdge* edge) const { return edges.find(edge); }
    int getNumPolys() const { return polys.getLength(); }
    PEPPoly* getPoly(int i) const;
    const SbPList& getPolys() const { return polys; }
    int findPoint(const PEPPoint* point) const { return point != nullptr ? point->getIndex() : -1; }
    int findPoly(const PEPPoly* poly) const { return poly != nullptr ? poly->getIndex() : -1; }
    int getNumSelectedPoints() const { return selectedPoints.getLength(); }
    PEPPoint* getSelectedPoint(int i) const;
    const SbPList& getSelectedPoints() const { return selectedPoints; }
    int getNumSelectedEdges() const { return selectedEdges.getLength(); }
    PEPEdge* getSelectedEdge(int i) const;
    const SbPList& getSelectedEdges() const { return selectedEdges; }
    int getNumSelectedPolys() const { return selectedPolys.getLength(); }
    PEPPoly* getSelectedPoly(int i) const;
    const SbPList& getSelectedPolys() const { return selectedPolys; }
    void deletePoints(const SbPList&) {}

    // Attribute bindings of a face set, the edited one when none is given.
    int getColorIndexType(const ZvIndexedFaceSet* set = nullptr) const;
    int getNormalIndexType(const ZvIndexedFaceSet* set = nullptr) const;
    int getTextureIndexType(const ZvIndexedFaceSet* set = nullptr) const;
    // The coordIndex slot of the point in the polygon; -1 when absent.
    int getPointsSlot(const PEPPoint* point, const PEPPoly* poly, int slotInPoly) const;
    // The point's attribute value in the polygon as the binding finds it,
    // and its index when asked; FALSE without the attribute or when an index
    // leads outside its list.
    int getPointsColor(const PEPPoint* point, const PEPPoly* poly, int slotInPoly, SbColor& color,
                       int* index = nullptr) const;
    int getPointsNormal(const PEPPoint* point, const PEPPoly* poly, int slotInPoly, SbVec3f& normal,
                        int* index = nullptr) const;
    int getPointsTexture(const PEPPoint* point, const PEPPoly* poly, int slotInPoly,
                         SbVec2f& texCoord, int* index = nullptr) const;
    SbVec3f getPointsObjPos(const PEPPoint* point) const;
    SbVec3f getPointsWorldPos(const PEPPoint* point) const;
    // In the current view: normalized (0 to 1 across) and in pixels.
    SbVec2f getPointsScreenPosNorm(const PEPPoint* point) const;
    SbVec2f getPointsScreenPosPixel(const PEPPoint* point) const;
    SbVec2f convertObjPosToScreenPosPixel(const SbVec3f& objPos) const;

    // Selection
    int getPointIsSelected(const PEPPoint* point) const;
    int getEdgeIsSelected(const PEPEdge* edge) const;
    int getPolyIsSelected(const PEPPoly* poly) const;
    void setPointSelection(PEPPoint* point, int on);
    void setEdgeSelection(PEPEdge* edge, int on);
    void setPolySelection(PEPPoly* poly, int on);
    void selectAll();
    void deselectAll();
    void getMasterSelection(int& feature, int& vertex, int& edgeA, int& edgeB, int& face) const;
    // An index outside its list clears the master.
    void setMasterSelection(int feature, int vertex, int edgeA, int edgeB, int face);
    void beginSelectionChanges();
    void endSelectionChanges();
    int getDepthOfSelectionChanges() const { return selectionChangeDepth; }
    void invokeSelectionChangeCBs();
    void clearLocateHighlight();
    void addSelectionChangeCB(SoCallbackListCB* f, void* data) {
        selectionChangeCBs.addCallback(f, data);
    }
    void removeSelectionChangeCB(SoCallbackListCB* f, void* data) {
        selectionChangeCBs.removeCallback(f, data);
    }
    void addBeforeSelChangeCB(SoCallbackListCB* f, void* data) {
        beforeSelChangeCBs.addCallback(f, data);
    }
    void removeBeforeSelChangeCB(SoCallbackListCB* f, void* data) {
        beforeSelChangeCBs.removeCallback(f, data);
    }
    void addClearLocateCB(SoCallbackListCB* f, void* data) { clearLocateCBs.addCallback(f, data); }
    void removeClearLocateCB(SoCallbackListCB* f, void* data) {
        clearLocateCBs.removeCallback(f, data);
    }
    // Selected points moved: called with the object.
    void addSelectionMotionCB(SoCallbackListCB* f, void* data) {
        selectionMotionCBs.addCallback(f, data);
    }
    void removeSelectionMotionCB(SoCallbackListCB* f, void* data) {
        selectionMotionCBs.removeCallback(f, data);
    }
    // Events while edited, called with the handle-event action: override
    // callbacks replace the object's own handling, the others surround it.
    void addEventsOverrideCB(SoCallbackListCB* f, void* data) {
        eventsOverrideCBs.addCallback(f, data);
    }
    void removeEventsOverrideCB(SoCallbackListCB* f, void* data) {
        eventsOverrideCBs.removeCallback(f, data);
    }
    void addEventsBeforeCB(SoCallbackListCB* f, void* data) {
        eventsBeforeCBs.addCallback(f, data);
    }
    void removeEventsBeforeCB(SoCallbackListCB* f, void* data) {
        eventsBeforeCBs.removeCallback(f, data);
    }
    void addEventsAfterCB(SoCallbackListCB* f, void* data) { eventsAfterCBs.addCallback(f, data); }
    void removeEventsAfterCB(SoCallbackListCB* f, void* data) {
        eventsAfterCBs.removeCallback(f, data);
    }

    // Motion: while edited, gestures move the selected points, not the
    // whole object.
    void saveUndoItemsForTransform() override;
    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                              const SbMatrix& objectToGesture) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                               const SbMatrix& objectToGesture) override;
    // While editing the dragger surrounds the selected points.
    void syncDraggerToFields(SoDragger* dragger) override;
    // No highlight of the whole shape while its points are edited.
    int locateHighlight(const SoDetail* detail) override;
    void respondToMotionEnd(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                            const SbMatrix& objectToGesture) override;
    // While edited, a drag's picks pass through the selected points.
    void setSubselectionDetailPickable(int pickable, int passOn,
                                       JwSelectionDetail* detail) override;
    // The feature of the picked face nearest the pick on screen: a vertex
    // within 9 px, else an edge midpoint within 9 px (with midpoints), else
    // an edge clearly nearer than the next (under 7 px, by more than 2),
    // else the face; the pick's face detail is marked with it. 0 for a pick
    // that is no face of this face set.
    int getClosestFeature(const ZvPickedPoint& picked, int& vertex, int& edgeA, int& edgeB,
                          int& face, int snapToVerticesAndEdges, int snapToMidpoints);
    // The elements of a snap feature: a point for a vertex, the edge of
    // edgeA-edgeB (any feature), a polygon for a face; null where none.
    void loadPEPsForFeature(int feature, int vertex, int edgeA, int edgeB, int face,
                            PEPPoint*& point, PEPEdge*& edge, PEPPoly*& poly) const;
    // While edited: the frame at the feature nearest the pick (snapping to
    // vertices, edges and midpoints with snap set), TRUE for a vertex, edge
    // or midpoint, FALSE for a face or a pick that is no face. alignToEdge
    // turns an edge's frame so that its normal runs along the edge.
    int getTangentPlane(const ZvPickedPoint& picked, int& snap, int& positionOnly, int& alignToEdge,
                        SbVec3f& position, SbVec3f& normal, SbVec3f& tangent,
                        SbVec3f& binormal) override;

    // While edited the snap source offers the points of the master
    // feature, read from the face set's own point list.
    void updateSnapSource() override;

    void handleEvent(SoHandleEventAction* action) override;
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override;

    // Repeated vertices, empty polygons and polygons of fewer than three
    // distinct vertices; with fix they are removed (undoably) and the
    // answer is whether anything was.
    int degenerateGeometryExists(int fix);
    // Colour, normal and texture lists shorter than their binding needs;
    // with fix they are extended with copies of their last value.
    int incorrectAttributesExist(int fix);
    // Coordinate or attribute nodes shared with other shapes of the scene;
    // with fix the face set gets its own copies of the values it uses.
    int instancedSubnodesExist(int fix);

    // Topology edits. They save no undo items: the caller saves the
    // selection and the face set first and brackets the edit.
    PEPPoint* createPoint(const SbVec3f& position, int selected);
    // t runs from the edge's lower index (0) to its higher one (1).
    PEPPoint* breakEdgeAtPoint(PEPEdge* edge, float t);
    PEPPoly* createPolygon(int count, const int* pointIndices, const int* texCoordIndices,
                           const int* normalIndices, const int* colorIndices);
    void removePolySimple(PEPPoly* poly);
    // Deletes the polygons with the points, edges and attribute values only
    // they used; empties the list.
    void deletePolygons(SbPList& list);

    // Sub-selection operations of the editor.
    int selectAllDetails(JwApplyMode mode) override;
    int deselectAllDetails(JwApplyMode mode) override;
    int deleteSubselectionDetail(JwApplyMode mode, JwSelectionDetail* detail,
                                 int saveUndo) override;
    int copySubselectionDetail(JwApplyMode mode, JwSelectionDetail* detail,
                               JwCopyBuffer* buffer) override;
    // Refused (FALSE, nothing changed) when either face set's indices or
    // attribute lists do not fit its bindings.
    int pasteSubselectionDetail(JwApplyMode mode, JwSelectionDetail* detail, int saveUndo) override;
    int createDetailObject(JwApplyMode mode, JwSelectionDetail* detail, JwObject*& object) override;
    int deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    int pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    using JwVertexShapeObject::deleteSubselectionField;
    using JwVertexShapeObject::pasteSubselectionField;

    // Copy and merge: a new face set of the selected polygons (unreferenced,
    // null without one), and merging another face set into this one.
    ZvIndexedFaceSet* getCopyOfSelectedPolys();
    int addInFaceSet(ZvIndexedFaceSet* other);
    // Object to world: the matrix of the object's node (its own transform);
    // refreshed before a copy or paste.
    void refreshMatrices();
    const SbMatrix& getObjToWorld() const { return objToWorld; }

    // Editing mode
    void setBeingEdited(int on);
    int isBeingEdited() const { return beingEdited; }
    int getTopologyIsLocked() const { return topologyIsLocked; }
    void setTopologyIsLocked(int on) { topologyIsLocked = on; }
    void setManipEnabled(int on) { manipEnabled = on; }
    JwEditor* getEditor() const { return editor; }
    void setEditor(JwEditor* newEditor) { editor = newEditor; }

protected:
    ~JwPEPObject() override;

private:
    // Reactions to changes from outside the object's own edits.
    static void pointDisturbanceCB(void* data, SoSensor* sensor);
    static void polyDisturbanceCB(void* data, SoSensor* sensor);
    static void routeChangeCB(void* data, const ZvDBChangeData* change);
    static void interactionEndCB(void* data, JwMotionGesture* gesture);
    void attachSensors();
    void detachSensors();
    void surroundSelectionWithDragger();
    // Fits the dragger's box round the selected points (in the transform's
    // rotation with fromTransform, else the dragger's own) and switches the
    // master dragger's handles to suit; a lone point keeps a minimum size on
    // screen and only translates.
    void makeDraggerSurroundSubselection(SoDragger* dragger, int fromTransform);
    SbMatrix getTransformMatrix() const;
    int buildPEPListsSub(int full, int feature, int vertex, int edgeA, int edgeB, int face);
    void selectPoint(PEPPoint* point);
    void deselectPoint(PEPPoint* point);
    void delegateMasterSelection();
    void validateMasterSelection();
    void setMaster(int feature, PEPPoint* point, PEPEdge* edge, PEPPoly* poly);
    // Saves the whole face set once and frees the lists before coordIndex
    // changes; rebuild tells whether full lists are to be built again.
    void beginChangingTheCoordIndex(int& started, int& rebuild);
    // Removes coordIndex entries and the attribute entries that follow them.
    void synchDelete(int start, int count);
    ZvCoordinate* getCoordinate() const;
    void insertPointInPoly(PEPPoly* poly, PEPEdge* oldEdge, PEPEdge* newEdgeA, PEPEdge* newEdgeB,
                           int newPointIndex);
    // The polygon's edges (once each) and, per vertex, its texture, normal
    // and colour indices (-1 where none is indexed).
    void collectUsedStuff(PEPPoly* poly, SbPList& workEdges, std::vector<int>& texCoords,
                          std::vector<int>& normals, std::vector<int>& colors) const;
    void removeUnusedEdgesAndPoints(SbPList& workEdges);
    void removeUnusedPoint(PEPPoint* point);
    void deleteEdge(PEPEdge* edge);
    void removeUnusedTexCoords(std::vector<int>& indices);
    void removeUnusedNormals(std::vector<int>& indices);
    void removeUnusedColors(std::vector<int>& indices);
    void collectPathsToAllShapes(SoPathList& paths) const;
    void copyUsedCoordsToNewNode();
    void copyUsedColorsToNewNode();
    void copyUsedNormalsToNewNode();
    void copyUsedTexturesToNewNode();
    // Number of faces: runs of indices ended by -1 or by the list's end.
    int countFaces() const;
    ZvColor* getColor(const ZvIndexedFaceSet* set) const;
    ZvNormal* getNormal(const ZvIndexedFaceSet* set) const;
    ZvTextureCoordinate* getTextureCoordinate(const ZvIndexedFaceSet* set) const;

    ZvIndexedFaceSet* faceSet = nullptr;
    SbMatrix objToWorld = SbMatrix::identity();
    SbMatrix worldToObj = SbMatrix::identity();
    int listsBuilt = FALSE;
    int partialListsBuilt = FALSE;
    int beingEdited = FALSE;
    int topologyIsLocked = FALSE;
    int manipEnabled = FALSE;
    SbPList points;
    SbPList edges;
    SbPList polys;
    SbPList selectedPoints;
    SbPList selectedEdges;
    SbPList selectedPolys;
    int masterFeature = 0;
    PEPPoint* masterPoint = nullptr;
    PEPEdge* masterEdge = nullptr;
    PEPPoly* masterPoly = nullptr;
    int selectionChangeDepth = 0;
    JwEditor* editor = nullptr;
    SoCallbackList selectionChangeCBs;
    SoCallbackList beforeSelChangeCBs;
    SoCallbackList clearLocateCBs;
    SoCallbackList selectionMotionCBs;
    SoCallbackList eventsOverrideCBs;
    SoCallbackList eventsBeforeCBs;
    SoCallbackList eventsAfterCBs;
    std::vector<SbVec3f> motionStartPositions;
    SbMatrix draggerStartMotion = SbMatrix::identity();
    SoFieldSensor* pointSensor = nullptr;
    SoFieldSensor* polySensor = nullptr;
};
