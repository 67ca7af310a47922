#pragma once
// Editable object of a PROTO instance in its wrapper transform. When the
// instance's actual node has no place in space the wrapper is written as
// its child alone.

#include <scenecore/JwTransformableObject.h>

class ZvProtoUse;

class JwProtoObject : public JwTransformableObject {
    SO_NODE_HEADER(JwProtoObject);

public:
    static void initClass();
    JwProtoObject();

    void setNode(ZvNode* node) override;
    void addInternalNodes(SoNodeList& list) override;
    // Child 0 of the wrapper.
    ZvProtoUse* getProtoUse() const;

    static int canCreate(ZvNode* node);

protected:
    ~JwProtoObject() override;
};
