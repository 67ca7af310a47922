#pragma once
// Base of every VRML97 node that holds a `children` list (groups,
// transforms, billboards and the like): the edit operations the world
// editor and the scene manager use, each announced to the change callbacks
// before it is made.

#include <scenecore/ZvChildNode.h>

class ZvMFNode;

class ZvBaseGroup : public ZvChildNode {
    SO_NODE_ABSTRACT_HEADER(ZvBaseGroup);

public:
    static void initClass();

    bool affectsState() const override { return false; }

    virtual void addChild(ZvNode* child);
    // An index beyond the end appends; a negative one does nothing.
    virtual void insertChild(ZvNode* child, int index);
    // Null for an index out of range.
    virtual ZvNode* getChild(int index) const;
    virtual int findChild(const ZvNode* child) const;
    virtual int getNumChildren() const;
    // An index out of range does nothing and announces nothing.
    virtual void removeChild(int index);
    virtual void removeAllChildren();
    virtual void replaceChild(ZvNode* oldChild, ZvNode* newChild);
    virtual void replaceChild(int index, ZvNode* newChild);
    void removeChild(ZvNode* child) { removeChild(findChild(child)); }
    // Appends without notification or change record.
    void addChildQuietly(ZvNode* child);

    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    ZvMFNode* getChildrenField() const { return childrenField_; }

protected:
    ZvBaseGroup();
    ~ZvBaseGroup() override;

    void registerChildrenField(ZvMFNode* field);

private:
    // Sends one record while the group's notification is on.
    void announce(int type, ZvNode* child, int index);

    ZvMFNode* childrenField_ = nullptr;
};
