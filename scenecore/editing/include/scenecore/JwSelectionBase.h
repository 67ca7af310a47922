#pragma once
// What the user selected: an editable object, optionally narrowed to one
// node of a node field of the object or to a detail of the object's kind.
// The clipboard keeps these; the selector keeps the path-carrying kind.

#include <scenecore/SoBase.h>

class JwObject;
class JwSelectionDetail;
class ZvMFNode;
class ZvNode;
class ZvSFNode;

class JwSelectionBase : public SoBase {
public:
    explicit JwSelectionBase(JwObject* object);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    JwObject* getObject() const { return object; }
    ZvSFNode* getSubselectionSFNodeField() const { return sfField; }
    ZvMFNode* getSubselectionMFNodeField(int& index) const {
        index = subIndex;
        return mfField;
    }
    // The node the multiple-value field held at the index when it was set.
    ZvNode* getSubselectionMFNodePtr() const { return subNode; }
    int hasSubselectionField() const { return sfField != nullptr || mfField != nullptr; }
    JwSelectionDetail* getSubselectionDetail() const { return detail; }

    void setSubselectionField(ZvSFNode* field);
    void setSubselectionField(ZvMFNode* field, int index);
    void setSubselectionDetail(JwSelectionDetail* newDetail);

    virtual void update() {}

protected:
    JwSelectionBase();
    ~JwSelectionBase() override;
    bool readInstance(SoInput* /*in*/, unsigned short /*flags*/) override { return false; }
    void setObject(JwObject* newObject);

private:
    void releaseHeld();

    static inline SoType classTypeId = SoType::badType();
    JwObject* object = nullptr;
    ZvNode* objectNode = nullptr;
    ZvSFNode* sfField = nullptr;
    ZvMFNode* mfField = nullptr;
    int subIndex = -1;
    ZvNode* subNode = nullptr;
    JwSelectionDetail* detail = nullptr;
};
