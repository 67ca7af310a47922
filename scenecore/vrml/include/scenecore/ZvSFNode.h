#pragma once
// Field holding one node of a VRML97 node (a Shape's geometry, an interface
// field of a PROTO). Adds to the toolkit's node field the node types it
// accepts (checked on demand with readable messages), a flag that makes its
// value a child of its node, copying by ZvDB::copyNode's depth, and the
// VRML97 layout when written.

#include <scenecore/SoSFNode.h>
#include <scenecore/SoType.h>

class SbStringList;
class SoNodeList;

class ZvSFNode : public SoSFNode {
    SO_FIELD_TYPE_HEADER(ZvSFNode)

public:
    using SoSFNode::operator=;

    ZvSFNode();
    ~ZvSFNode() override;

    // Whether a graph copy copies the nodes of ZvSFNode fields (set by
    // ZvDB::copyNode for one copy).
    static void setCopyNodes(int flag) { copyNodes = flag; }
    static int shouldCopyNodes() { return copyNodes; }

    void setValidType(const SoType& type);
    void setValidTypes(const SoTypeList& types);
    const SoTypeList& getValidTypes() const { return validTypes_; }
    // TRUE when the type derives from one of the valid types.
    SbBool isValidType(const SoType& type) const;
    // The value, checked against the valid types and in turn by itself.
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) const;
    // The value, or the node a PROTO instance stands for.
    SoNode* getRealValue() const;
    // Set by the node that takes the value as a child.
    void setChildListFlag(int flag) { childListFlag_ = flag; }
    int isChildListField() const { return childListFlag_; }

    void notify(SoNotList* list) override;
    void fixCopy(SbBool copyConnections) override;

protected:
    SbBool readValue(SoInput* in) override;
    void writeValue(SoOutput* out) const override;

private:
    static inline int copyNodes = 0;

    int childListFlag_ = 0;
    SoTypeList validTypes_;
};
