#pragma once
// Editable object of a VRML97 Shape kept as child 0 of its wrapper
// transform: the editor moves it, reads and replaces its appearance parts
// and asks it for a tangent frame at a picked point when snapping. The
// box, cone, cylinder, elevation grid, sphere, text and vertex-shape
// objects refine it by the geometry they accept.

#include <scenecore/JwTransformableObject.h>

class JwFeedbackObject;
class SoDetail;
class SoSeparator;
class SbVec3f;
class ZvPickedPoint;
class ZvShape;

class JwShapeObject : public JwTransformableObject {
    SO_NODE_HEADER(JwShapeObject);

public:
    static void initClass();
    JwShapeObject();

    // The setters are plain field assignments (no undo items); the part
    // setters make an Appearance first when the shape has none.
    virtual ZvNode* getAppearance() const;
    virtual void setAppearance(ZvNode* appearance);
    virtual ZvNode* getMaterial() const;
    virtual void setMaterial(ZvNode* material);
    virtual ZvNode* getTexture() const;
    virtual void setTexture(ZvNode* texture);
    virtual ZvNode* getTextureTransform() const;
    virtual void setTextureTransform(ZvNode* textureTransform);
    virtual ZvNode* getGeometry() const;
    virtual void setGeometry(ZvNode* geometry);
    // The geometry's frame at the picked point; without a geometry one
    // built from the picked normal, answering 0.
    virtual int getTangentPlane(const ZvPickedPoint& picked, int& snap, int& pointOnly,
                                int& turnOnEdge, SbVec3f& point, SbVec3f& normal, SbVec3f& xAxis,
                                SbVec3f& zAxis);
    // TRUE while a highlight is shown; FALSE for a shape without geometry.
    virtual int locateHighlight(const SoDetail* detail);

    void setNode(ZvNode* node) override;
    void addInternalNodes(SoNodeList& list) override;
    // The appearance and its parts; a pasted appearance part goes into a
    // new appearance when the shape has none.
    int deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    int pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    using JwTransformableObject::deleteSubselectionField;
    using JwTransformableObject::pasteSubselectionField;
    ZvShape* getShapeNode() const;

    static int canCreate(ZvNode* node);
    // Whether the node is a shape, bare or wrapped, whose geometry is of
    // the type; the shape found is handed out (null when there is none).
    static int isGeometryOfType(ZvNode* node, SoType type, ZvShape** shape = nullptr);

    // The feedback object that draws the highlight (null before the first).
    JwFeedbackObject* getHighlightFeedback() const { return highlightFeedback; }

protected:
    ~JwShapeObject() override;
    // The appearance, made and set first when the shape has none.
    ZvNode* getOrMakeAppearance();

private:
    void clearHighlight(ZvShape* shape);

    JwFeedbackObject* highlightFeedback = nullptr;
    SoSeparator* highlightSeparator = nullptr;
};
