#pragma once
// Base of every node that can stand in a Shape's geometry field. It keeps
// the render record made from the node's fields for one renderer, a cached
// bounding box, the changes pending since the last build and its live
// count; the Shape builds the record when geometry changed, culls with the
// box and draws the record.

#include <playercore/YpNode.h>
#include <playercore/YpRenderAction.h>

#include <cstdint>
#include <initializer_list>

class TeskFaceSet;
class TeskLineSet;
class TeskObject;
class TeskPointSet;
class YpAppearanceState;
class YpNodeClass;

// What a geometry node made for one renderer: a back-end face, line or point
// set, and for lines and points what picking reads.
class YpGeometryRenderObject {
public:
    enum Kind { kNothing = 0, kFaces = 1, kLines = 2, kPoints = 3, kInvalid = 5 };

    explicit YpGeometryRenderObject(YpRenderContext context) : context_(context) {}
    ~YpGeometryRenderObject();
    YpGeometryRenderObject(const YpGeometryRenderObject&) = delete;
    YpGeometryRenderObject& operator=(const YpGeometryRenderObject&) = delete;

    // Draws on the action's view by kind; 0 when nothing was drawn.
    int draw(YpRenderAction* action);

    // Takes over the creator's reference; the old object is released.
    void adopt(TeskObject* object);
    void releaseObject();
    TeskObject* getObject() const { return object_; }
    TeskFaceSet* getFaceSet() const;
    TeskLineSet* getLineSet() const;
    TeskPointSet* getPointSet() const;

    YpRenderContext getContext() const { return context_; }

    Kind kind = kNothing;
    // Line sets: the coordIndex list; line and point sets: the points (not
    // owned, valid until the next build).
    const int32_t* indices = nullptr;
    int32_t indexCount = 0;
    const float* points = nullptr;
    int32_t pointCount = 0;

private:
    TeskObject* object_ = nullptr;
    YpRenderContext context_;
};

class YpGeometryNode : public YpNode {
public:
    // Change mask bits that geometry and its data nodes send to holders.
    static constexpr uint32_t kColorChanged = 0x08;
    static constexpr uint32_t kCoordChanged = 0x10;
    static constexpr uint32_t kTexCoordChanged = 0x20;
    static constexpr uint32_t kNormalChanged = 0x40;
    static constexpr uint32_t kCoordIndexChanged = 0x80;
    static constexpr uint32_t kColorIndexChanged = 0x100;
    static constexpr uint32_t kNormalIndexChanged = 0x200;
    static constexpr uint32_t kTexCoordIndexChanged = 0x400;
    static constexpr uint32_t kAllChanged = 0x7F8;
    static constexpr uint32_t kNoLongerLive = 0x800;
    // Geometry kinds: drawn through the record, or by the node itself (Text).
    enum { kDrawnByRecord = 1, kDrawsItself = 2 };

    static const YpNodeClass& nodeClass();

    YpGeometryNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpGeometryNode() override;

    const YpGuid& getTypeGuid() const override;
    // Extends the box by the node's geometry.
    void computeBoundingBox(YpBox3f& box) override = 0;
    // The cached box, computed on first use after a change.
    const YpBox3f& getBoundingBox() override;
    void setLive(int flag) override;
    void invalidateCache() override;
    void childChanged(uint32_t mask, YpNode* child) override;

    // Builds or refreshes the render record for the action's renderer; mask
    // holds the changes the Shape saw.
    virtual YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) = 0;
    virtual void invalidateBoundingBox() { boxValid_ = false; }
    // Geometry that draws itself (kDrawsItself) does it here.
    virtual void drawDirect(YpRenderAction* action, YpAppearanceState* state) {}
    // Nonzero when the cached box lies outside the action's view volume.
    virtual int isCulled(YpRenderAction* action);
    // 1: geometry that picks itself.
    virtual int getPickMode() { return 0; }

    int getGeometryKind() const { return geometryKind_; }
    YpGeometryRenderObject* getRenderRecord() const { return record_; }
    uint32_t getPendingChanges() const { return pending_; }
    int getLiveCount() const { return liveCount_; }

protected:
    // A new record for the action's renderer in place of the old one.
    YpGeometryRenderObject* makeRecord(YpRenderAction* action);
    void freeRecord();
    // (mask, this node) to every holder.
    void notifyHolders(uint32_t mask);
    // The same after a change of points or coordinate indices has dropped
    // the cached box.
    void notifyChange(uint32_t mask);
    void requestRedraw();
    // An index or value eventIn becomes the value of its field.
    void takeEventValue(int eventField, int targetField);
    // The invalidateCache of the nodes held in these class fields.
    void invalidateChildren(std::initializer_list<int> nodeFields);

    int geometryKind_ = kDrawnByRecord;
    YpGeometryRenderObject* record_ = nullptr;
    uint32_t pending_ = kAllChanged;
    YpBox3f box_;
    bool boxValid_ = false;
    int liveCount_ = 0;
};
