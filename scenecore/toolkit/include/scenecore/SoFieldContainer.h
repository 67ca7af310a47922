#pragma once
// Base of every object that owns fields: nodes, engines, global fields and
// the editing layer's commands. Finds fields by name through the class's
// field table, reads and writes them with the object, sets and gets them as
// text, compares, copies and resets them, and keeps the copy dictionary
// through which a graph of containers is duplicated with its connections.

#include <scenecore/SbBasic.h>
#include <scenecore/SoBase.h>

class SoField;
class SoFieldData;
class SoFieldList;

class SoFieldContainer : public SoBase {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }

    // Field values of a fresh instance of the same type, without connections.
    void setToDefaults();
    // Compares values with a fresh instance (not the default flags).
    SbBool hasDefaultValues() const;
    SbBool fieldsAreEqual(const SoFieldContainer* other) const;
    void copyFieldValues(const SoFieldContainer* from, SbBool copyConnections = FALSE);

    // Fields as text in the file syntax ("name value name value").
    // set() stops, with TRUE, before a name that is not a field.
    SbBool set(const char* fieldDataString) { return set(fieldDataString, nullptr); }
    SbBool set(const char* fieldDataString, SoInput* dictIn);
    void get(SbString& fieldDataString) { get(fieldDataString, nullptr); }
    void get(SbString& fieldDataString, SoOutput* dictOut);

    // Appends the fields in table order; returns how many.
    virtual int getFields(SoFieldList& list) const;
    virtual SoField* getField(const SbName& fieldName) const;
    SbBool getFieldName(const SoField* field, SbName& fieldName) const;

    // Returns the previous state.
    SbBool enableNotify(SbBool flag) {
        SbBool old = notifyEnabled_;
        notifyEnabled_ = flag;
        return old;
    }
    SbBool isNotifyEnabled() const { return notifyEnabled_; }
    SbBool getIsBuiltIn() const { return isBuiltIn; }

    // Changes reach the container from its fields (type 0) and, for group
    // nodes, from children (type 1); others are ignored.
    void notify(SoNotList* list) override;
    void addWriteReference(SoOutput* out, bool isFromField = false) override;
    virtual void writeInstance(SoOutput* out);

    // The table describing the class's fields; null without fields.
    virtual const SoFieldData* getFieldData() const { return nullptr; }

    // Graph copies. Copies are registered in the innermost dictionary; a
    // copy's contents are filled the first time findCopy() hands it out.
    static void initCopyDict();
    static void addCopy(const SoFieldContainer* original, const SoFieldContainer* copy);
    static SoFieldContainer* checkCopy(const SoFieldContainer* original);
    static SoFieldContainer* findCopy(const SoFieldContainer* original, SbBool copyConnections);
    static void copyDone();
    virtual void copyContents(const SoFieldContainer* from, SbBool copyConnections);
    // What a copied connection from this container should lead to.
    virtual SoFieldContainer* copyThroughConnection() const;

protected:
    SoFieldContainer();
    ~SoFieldContainer() override;

    bool readInstance(SoInput* in, unsigned short flags) override;

    // The class's fields are known in code (FALSE for containers whose
    // fields come from a file, which then write field descriptions).
    SbBool isBuiltIn = FALSE;

private:
    static SoType classTypeId;

    // Also marks a registered copy whose contents are not copied yet.
    SbBool notifyEnabled_ = TRUE;
};
