#pragma once
// Editable object of an Inline opened for editing in place: its child
// objects are the objects of the inlined world's top-level nodes, a change
// inside makes it dirty (with an undo item), and `writeData` saves the
// world to the write file or back to the local file it came from.

#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SbString.h>
#include <scenecore/SoFields.h>

class JwClosedInlineObject;
class ZvInline;

class JwOpenInlineObject : public JwGroupingObject {
    SO_NODE_HEADER(JwOpenInlineObject);

public:
    static void initClass();
    JwOpenInlineObject();

    // Wraps the inline, objectifies its world's nodes and listens for
    // changes inside.
    void setNode(ZvNode* node) override;
    void addInternalNodes(SoNodeList& list) override;
    ZvBaseGroup* getGroupNode() const override;
    SoPath* getPathToGroupNode() const override;
    // Each also rebuilds what every Inline of the world shows, which is a
    // copy of the world's top-level list.
    void addChild(JwObject* object) override;
    void insertChild(JwObject* object, int index) override;
    void removeChild(int index) override;
    void replaceChild(int index, JwObject* object) override;

    ZvInline* getInlineNode() const { return inlineNode; }
    int isDirty() const;
    // With saveUndo a JwOpenInlineDirtyUndo of the former state is saved.
    void setDirty(int dirty, int saveUndo);
    SbString getFetchedFile() const;
    void setWriteFile(const SbString& file);
    SbString getWriteFile() const;
    // Writes the world to the write file or, without one, back to the
    // fetched file, which must be a local one (a download is a temporary
    // copy). FALSE, with nothing written and the state kept, otherwise.
    int writeData();
    int canBeClosed();
    // The closed object now on the wrapper; this object is released.
    JwClosedInlineObject* close(int);

    // The inline's change callback: TRUE makes it dirty.
    static int changeCB(void* data, ZvInline* node);

protected:
    ~JwOpenInlineObject() override;

private:
    void setInlineNode(ZvInline* node);
    // Whether the world was fetched from a file of this machine.
    int isFetchedFromLocalFile() const;
    void showEditedContents();

    ZvInline* inlineNode = nullptr;
};

// Restores an open inline object's dirty state, without a new undo item.
class JwOpenInlineDirtyUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwOpenInlineDirtyUndo);

public:
    static void initClass();
    JwOpenInlineDirtyUndo(JwOpenInlineObject* object, int wasDirty);
    void undo() override;

    SoSFNode object;
    SoSFBool wasDirty;

protected:
    ~JwOpenInlineDirtyUndo() override;
};
