#pragma once
// The undoable change of one field of an asset or an effect, named by the
// element's id and the field's name in the element's property table. The
// effects' property pages and the paste-properties command build one
// command per changed value; each class below sets one kind of field.
// A command whose element or field is gone (or is of another kind) by the
// time it runs fails (result 0) and changes nothing.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <cstdint>

class KxFieldSheetElement;
class SoField;
class SoNode;

class KxSetSFCmd : public KxCmd {
public:
    KxSetSFCmd(const QbString& name, KxMetaMgr* meta);
    KxSetSFCmd(const KxSetSFCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    // The caller's own name when it set one, else string 1 (2 for the tool
    // tip) of "fieldsheet" followed directly by the field name.
    QbString getLocalName() const override;
    QbString getToolTip() const override;

    void setElementId(const KxElementId* newId);
    const KxElementId& getElementId() const { return elementId; }
    void setFieldName(const char* name);
    const QbString& getFieldName() const { return fieldName; }

protected:
    // Assets and effects only: any other kind of id finds nothing.
    KxFieldSheetElement* findElement() const;
    // The named field of the command's element, with the element; null
    // when either is gone.
    SoField* findField(KxFieldSheetElement*& element) const;
    // Lets the element's open pages show the field's value.
    void refreshPages(KxFieldSheetElement* element) const;

private:
    QbString withFieldName(unsigned int fallbackId, const QbString& own) const;

    QbString fieldName;
    KxElementId elementId;
};

// One value, by index, of a multiple-value field. A value written beyond the
// field's end grows the field; undo shrinks it back to the count it had.
class KxSet1MFCmd : public KxSetSFCmd {
public:
    KxSet1MFCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the index, not what the latest execution found.
    KxSet1MFCmd(const KxSet1MFCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;

    void setIndex(uint32_t newIndex) { index = newIndex; }
    uint32_t getIndex() const { return index; }

protected:
    // Number of values before the latest execution.
    int oldCount = 0;

private:
    uint32_t index = 0;
};

// A node value kept by a command: one reference while it is held.
class KxFieldCmdNode {
public:
    KxFieldCmdNode() = default;
    KxFieldCmdNode(const KxFieldCmdNode& other);
    KxFieldCmdNode& operator=(const KxFieldCmdNode& other);
    ~KxFieldCmdNode();
    void set(SoNode* node);
    SoNode* get() const { return node; }

private:
    SoNode* node = nullptr;
};

// The new value and the saved one of a concrete command; execution and undo
// are shared by the family, the field kind decides how the value is read
// and written.
template <class Base, class V>
class KxSetFieldValueCmd : public Base {
public:
    KxSetFieldValueCmd(const QbString& name, KxMetaMgr* meta) : Base(name, meta) {}
    // The copy takes the new value, never the saved one.
    KxSetFieldValueCmd(const KxSetFieldValueCmd& other) : Base(other), newValue(other.newValue) {}

    QbCmd::Result doExecute() override;
    QbCmd::Result doUnexecute() override;

protected:
    V newValue{};
    V oldValue{};

private:
    // The command's field when it is of this command's kind, else null.
    SoField* findFieldOfKind(KxFieldSheetElement*& element) const;
};

// Declares what every concrete command of the family has of its own.
#define KX_FIELD_CMD_HEADER(Class, Parent)                               \
public:                                                                  \
    Class(const QbString& name, KxMetaMgr* meta) : Parent(name, meta) {} \
    static const QbString& doGetType();                                  \
    bool isOfType(const QbString& name) const override;                  \
    QbCmd* clone() const override;
