#pragma once
// Editable object of an Inline shown as one unit; `open` replaces it on the
// same wrapper by a JwOpenInlineObject whose child objects are the inlined
// world's nodes, and `close` goes back.

#include <scenecore/JwTransformableObject.h>

class JwOpenInlineObject;
class ZvInline;

class JwClosedInlineObject : public JwTransformableObject {
    SO_NODE_HEADER(JwClosedInlineObject);

public:
    static void initClass();
    JwClosedInlineObject();

    void setNode(ZvNode* node) override;
    void addInternalNodes(SoNodeList& list) override;
    // Child 0 of the wrapper.
    ZvInline* getInlineNode() const;
    // FALSE: a writable local file and no bounding-box display; TRUE:
    // loaded contents.
    int canBeOpened(int flag) const;
    // The open object now on the wrapper; this object is released.
    JwOpenInlineObject* open(int);
    // The inline or any inline inside its contents is dirty.
    int containsDirtyInline() const;

    static int canCreate(ZvNode* node);

protected:
    ~JwClosedInlineObject() override;
};
