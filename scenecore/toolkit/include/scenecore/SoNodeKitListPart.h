#pragma once
// The node a kit uses for a list part: any number of items of permitted
// types, held in one container group of a chosen type. Kits give it its
// container type and item types and then lock them; the VRML97 layer reads
// the items of list parts through it.

#include <scenecore/SoMFName.h>
#include <scenecore/SoSFName.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSubNode.h>

class SoGroup;

class SoNodeKitListPart : public SoNode {
    SO_NODE_HEADER(SoNodeKitListPart)

public:
    SoSFName containerTypeName;
    // At its default (one empty name) any node is permitted.
    SoMFName childTypeNames;
    SoSFNode containerNode;

    SoNodeKitListPart();
    static void initClass();

    SoType getContainerType() const;
    // Only a creatable group type is taken; nothing once the types are locked.
    void setContainerType(SoType newContainerType);
    const SoTypeList& getChildTypes() const { return childTypes; }
    void addChildType(SoType typeToAdd);
    SbBool isTypePermitted(SoType typeToCheck) const;
    SbBool isChildPermitted(const SoNode* child) const;
    // Sets fields of the container (made when needed); the result is not told.
    void containerSet(const char* fieldDataString);
    void lockTypes() { areTypesLocked = TRUE; }
    SbBool isTypeLocked() const { return areTypesLocked; }

    // Items, all kept in the container. Nodes of types not permitted are
    // refused without a word.
    void addChild(SoNode* child);
    void insertChild(SoNode* child, int childIndex);
    SoNode* getChild(int index) const;
    int findChild(const SoNode* child) const;
    int getNumChildren() const;
    void removeChild(int index);
    void removeChild(SoNode* child) { removeChild(findChild(child)); }
    void replaceChild(int index, SoNode* newChild);
    void replaceChild(SoNode* oldChild, SoNode* newChild) {
        replaceChild(findChild(oldChild), newChild);
    }

    bool affectsState() const override;
    // The container, as a group would traverse its children.
    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    // Itself, then always the items.
    void search(SoSearchAction* action) override;
    SoChildList* getChildren() const override { return children; }
    void copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) override;

protected:
    ~SoNodeKitListPart() override;

    // The container, made when there is none; null when the container type
    // name names no group that can be made.
    SoGroup* getContainerNode();
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    friend class SoBaseKit;
    friend class SoNodekitParts;

    // Puts the container at index 0 of the child list.
    void placeContainer(SoNode* container);
    // Keeps a switch container's chosen child within its children.
    static void clampSwitch(SoGroup* container);

    SoChildList* children;
    SoTypeList childTypes;
    SbBool areTypesLocked = FALSE;
};
