#pragma once
// The VRML97 Inline node: shows the world its url names, read once per URL
// into shared data and copied into a group of the node's own, or a wire
// box while there is none. The authoring side edits inlined worlds in
// place: it is told of changes inside them, marks them dirty and saves them
// under a file name of its choosing.

#include <scenecore/SbString.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvSFNode.h>

class ZvGroup;
class ZvInlineData;
class ZvProtoDict;
class ZvTransform;

class ZvInline : public ZvChildNode {
    SO_NODE_HEADER(ZvInline);

public:
    // Answers non-zero when the change makes the inlined world dirty.
    using ChangeCB = int(void* data, ZvInline* node);

    static void initClass();
    ZvInline();

    SoMFString url;
    SoSFVec3f bboxCenter;
    SoSFVec3f bboxSize;
    ZvSFNode childField;  // the own group or the box; never written

    // The shared group of the data (not the node's copy); null without data.
    ZvGroup* getGroupNode() const;
    int getGroupNodeIndex() const { return showBBox ? -1 : 0; }
    ZvProtoDict* getPrototypeDictionary() const;
    void displayAsBoundingBox(int show);
    int isDisplayedAsBoundingBox() const { return showBBox; }

    int isDirty() const;
    void setDirty(int flag);
    int hasWriteableFile() const;
    SbString getFetchedURLString() const;
    SbString getFetchedFile() const;
    int wasConverted() const;
    int wasGzipped() const;
    void setWriteFile(const SbString& file) { writeFile = file; }
    const SbString& getWriteFile() const { return writeFile; }
    void setChangeCallback(ChangeCB* function, void* userData);
    void getChangeCallback(ChangeCB*& function, void*& userData) const;

    static void refetchCB(void* data, SoField* field);
    static void dataChangedCB(void* data, int flag);

    void notify(SoNotList* list) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;
    void write(SoWriteAction* action) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    FieldExposure getFieldExposure(const SoField* field) const override;

protected:
    ~ZvInline() override;
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    void URLFieldChanged(SoInput* in);
    void dataChanged(int flag);
    void attachData(ZvInlineData* newData);
    void buildBBoxGraph();
    // The box's size and centre from the fields (or the data's bounds).
    void sizeBBox();
    // Whether the change comes up from inside the inlined world, and not
    // from a nested Inline or an editable object there.
    SbBool isChangeFromInside(const SoNotList* list) const;

    SbString writeFile;
    ZvInlineData* data = nullptr;
    ZvGroup* group = nullptr;
    ZvTransform* bboxGraph = nullptr;
    int showBBox = 0;
    ChangeCB* changeCallback = nullptr;
    void* changeData = nullptr;
};
