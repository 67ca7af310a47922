#pragma once
// Stand-in for a node of a class this program does not know, read from a
// file that describes its fields. It keeps the class name, fields and
// children so they are written back unchanged; its visible child, when it
// has one, is an alternate representation (its "alternateRep" field, or a
// node of the first known class its "isA" field names).

#include <scenecore/SbString.h>
#include <scenecore/SoGroup.h>

class SoUnknownNode : public SoGroup {
public:
    SoUnknownNode();

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    void setClassName(const char* name) { className_ = name; }
    // The class name as read, so the node is written back under it.
    const char* getFileFormatName() const override { return className_.getString(); }
    // The fields described by the file the node was read from.
    const SoFieldData* getFieldData() const override { return instanceFieldData_; }

    // The node itself only: what it stands for is not part of the scene's content.
    void search(SoSearchAction* action) override { SoNode::search(action); }
    void write(SoWriteAction* action) override;
    SoNode* addToCopyDict() const override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

protected:
    ~SoUnknownNode() override;

    bool readInstance(SoInput* in, unsigned short flags) override;

    // The children read from the file; actions see only the visible child.
    SoChildList* hiddenChildren_;
    // Whether the node is written as a group.
    bool hasChildren_ = true;

private:
    // Makes the alternate representation the one visible child.
    void showAlternate();

    static SoType classTypeId;
    SbString className_;
    SoFieldData* instanceFieldData_;
};
