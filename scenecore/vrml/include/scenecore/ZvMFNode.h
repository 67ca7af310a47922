#pragma once
// Field holding a list of nodes of a VRML97 node (a group's children). Adds
// to the toolkit's list field the node types it accepts, a flag that makes
// its values children of its node, copying by ZvDB::copyNode's depth, and
// the VRML97 layout: one value without brackets, "[]" for none.

#include <scenecore/SoMFNode.h>
#include <scenecore/SoType.h>

class SbStringList;
class SoNodeList;

class ZvMFNode : public SoMFNode {
    SO_FIELD_TYPE_HEADER(ZvMFNode)

public:
    using SoMFNode::operator=;

    ZvMFNode();
    ~ZvMFNode() override;

    // Whether a graph copy copies the nodes of ZvMFNode fields (set by
    // ZvDB::copyNode for one copy).
    static void setCopyNodes(int flag) { copyNodes = flag; }
    static int shouldCopyNodes() { return copyNodes; }

    void setValidType(const SoType& type);
    void setValidTypes(const SoTypeList& types);
    const SoTypeList& getValidTypes() const { return validTypes_; }
    SbBool isValidType(const SoType& type) const;
    // Every non-NULL value checked; all of them, also after a bad one.
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) const;
    void setChildListFlag(int flag) { childListFlag_ = flag; }
    int isChildListField() const { return childListFlag_; }

    void notify(SoNotList* list) override;
    void fixCopy(SbBool copyConnections) override;

protected:
    void writeValue(SoOutput* out) const override;
    // "NULL" or a node.
    SbBool read1Value(SoInput* in, int index) override;
    void write1Value(SoOutput* out, int index) const override;

private:
    static inline int copyNodes = 0;

    int childListFlag_ = 0;
    SoTypeList validTypes_;
};
