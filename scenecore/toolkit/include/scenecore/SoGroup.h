#pragma once
// Node holding an ordered list of children and handing every action on to
// them in order. Most grouping nodes of the toolkit and the VRML97 layer
// derive from it.

#include <scenecore/SoAction.h>
#include <scenecore/SoNode.h>

class SoGroup : public SoNode {
public:
    SoGroup();
    explicit SoGroup(int numChildren);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    void addChild(SoNode* child);
    // Inserts before `index`; past the end, appends.
    void insertChild(SoNode* child, int index);
    SoNode* getChild(int index) const;
    int getNumChildren() const;
    int findChild(const SoNode* child) const;
    // Negative indices and nodes that are not children are ignored.
    void removeChild(int index);
    void removeChild(SoNode* child) { removeChild(findChild(child)); }
    void removeAllChildren();
    void replaceChild(int index, SoNode* newChild);
    void replaceChild(SoNode* oldChild, SoNode* newChild) {
        replaceChild(findChild(oldChild), newChild);
    }

    // Empty, but there: binary files give a group's field count.
    const SoFieldData* getFieldData() const override;
    SoChildList* getChildren() const override { return children_; }
    // Children in order; on a path, those up to the last one on the path.
    void doAction(SoAction* action) override;
    // Off a path only the children that change the state are drawn.
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    // The children's boxes; the centre is the mean of the centres they set.
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    // The group itself first, then its children.
    void search(SoSearchAction* action) override;
    void write(SoWriteAction* action) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

protected:
    ~SoGroup() override;

    // Fields, then (in ASCII, or when the record is marked as a group) children.
    bool readInstance(SoInput* in, unsigned short flags) override;
    virtual SbBool readChildren(SoInput* in);
    // Writes the node as a group whose children are `children`: those up to
    // the last on the path, or with allChildren every one.
    void writeGroup(SoWriteAction* action, SoChildList* children, bool allChildren = false);
    // The last child to visit: the last one on the path when in a path.
    int lastChildToVisit(SoAction* action, SoAction::PathCode& code) const;
    // Renders one child the given way, or drops the open caches when the
    // render is stopping.
    static void renderChild(SoGLRenderAction* action, SoNode* child,
                            void (SoNode::*how)(SoGLRenderAction*) = &SoNode::GLRender);

    SoChildList* children_;

private:
    static SoType classTypeId;
};
