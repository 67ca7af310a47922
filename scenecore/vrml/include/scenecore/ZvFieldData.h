#pragma once
// Per-instance field table of the VRML97 nodes whose interface is declared
// in the file itself (PROTO definitions and instances, Script nodes): every
// field with its name, access kind and a count of its holders. Reads and
// writes the interface declarations, creates fields of any field type, and
// lets fields be added and removed while a world is edited (with undo:
// a removed field that is still held comes back with its count).

#include <vector>

#include <scenecore/SoFieldData.h>
#include <scenecore/ZvNode.h>

class ZvFieldData : public SoFieldData {
public:
    explicit ZvFieldData(ZvNode* node);
    // Deletes the fields it owns (those past the built-in ones, and removed
    // ones still held).
    ~ZvFieldData();
    ZvFieldData(const ZvFieldData&) = delete;
    ZvFieldData& operator=(const ZvFieldData&) = delete;

    ZvNode* getNode() const { return node_; }
    // The leading entries that are members of the node class itself.
    void setNumBuiltInFields(int count);
    int getNumBuiltInFields() const { return numBuiltIn_; }

    // Enters an existing field; its count is 1, or one more than a removed
    // entry of the same field kept. Announced (type 8) when notify is set.
    void addField(const SbName& name, SoField* field, ZvNode::FieldAccess access, int notify);
    // A new field of the type with its empty value; null for a type that is
    // no creatable field type.
    SoField* addField(const SbName& name, SoType type, ZvNode::FieldAccess access, int notify);
    // FALSE when no field has that name.
    SbBool removeField(const SbName& name);
    // Fields in neither the table nor the removed ones are ignored.
    void refField(SoField* field);
    void unrefField(SoField* field);

    // Entry index, or -1.
    int findFieldByName(const SbName& name) const;
    int findFieldByPointer(const SoField* field) const;
    ZvNode::FieldAccess getFieldAccess(int index) const;
    // How many holders keep the entry's field (0 for a bad index).
    int getFieldRefCount(int index) const;

    // Declarations ("eventIn SFBool set_on" ...) up to the first word that
    // is none of the four keywords; values for fields and exposedFields when
    // readValues is set; IS mappings when allowIS is set.
    SbBool readDescriptions(SoInput* in, SbBool readValues, SbBool allowIS);
    using SoFieldData::write;
    // The declarations grouped by kind (eventIn, eventOut, exposedField,
    // field), then the built-in fields that are to be written.
    void write(SoOutput* out, SbBool writeValues) const;
    void writeDescription(SoOutput* out, int index, SbBool writeValues) const;
    // A PROTO instance's values (and IS lines) in the order its declarations
    // are written, so a world read back writes its instances the same.
    void writeValuesByKind(SoOutput* out, const SoFieldContainer* container) const;
    // Adds the source's declared fields (new ones, without values).
    void copyFieldDescriptions(const ZvFieldData* source);

    static const char* getAccessKeyword(int access);

private:
    struct Removed {
        SoField* field;
        int count;
        SbName name;
    };

    void enter(const SbName& name, SoField* field, ZvNode::FieldAccess access, int refCount,
               int notify);
    void reallyRemoveField(int index);
    int findRemoved(const SoField* field) const;
    SbBool readDescription(SoInput* in, const SbName& keyword, ZvNode::FieldAccess access,
                           SbBool readValues, SbBool allowIS);

    ZvNode* node_;
    int numBuiltIn_ = 0;
    // Every field entered, as a pointer: the base table keeps offsets, and a
    // table that lives for the process (extension node definitions) must
    // still show its fields as held. Never read.
    std::vector<const SoField*> entered_;
    std::vector<ZvNode::FieldAccess> access_;
    std::vector<int> refCounts_;
    std::vector<Removed> removed_;
};
