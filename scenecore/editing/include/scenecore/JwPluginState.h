#pragma once
// The settings of one editor component, kept as a VRML97 "PluginState" node
// whose fields are the settings: it tells its owner when a field changes,
// records an undo item for each change of an undoable field, and remembers
// per field whether the value came from stored state. The state manager
// owns, writes and reads them.

#include <vector>

#include <scenecore/SoBaseList.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvFieldData.h>

class JwStateManager;

class JwPluginState : public ZvChildNode {
public:
    using FieldChangedCB = void(void* userData, JwPluginState* state, SoField* field);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    JwPluginState();

    // Owners wrap their addField calls in these.
    void beginAddingFields() { enableChangeCallback(FALSE); }
    void endAddingFields() { enableChangeCallback(TRUE); }
    // An existing field of that name stays as it is; otherwise a new one of
    // the type's initial value. The flags are set in both cases.
    SoField* addField(const SbName& name, SoType type, int persistent, int autoUndoable);
    void removeField(const SbName& name);
    using ZvChildNode::getField;

    int fieldHadStoredValue(const SoField* field) const { return flag(hadStored_, field); }
    int isFieldPersistent(const SoField* field) const { return flag(persistent_, field); }
    int isFieldAutoUndoable(const SoField* field) const { return flag(autoUndoable_, field); }
    void setFieldPersistent(const SoField* field, int on) { setFlag(persistent_, field, on); }
    void setFieldAutoUndoable(const SoField* field, int on) { setFlag(autoUndoable_, field, on); }
    // The owner sets its default only when nothing was stored and the field
    // still holds its initial value.
    int shouldSetDefaultValue(const SoField* field) const;

    void addFieldChangedCallback(FieldChangedCB* function, void* userData);
    void removeFieldChangedCallback(FieldChangedCB* function, void* userData);

    ZvFieldData* getInstanceFieldData() { return &fields_; }
    const SoFieldData* getFieldData() const override { return &fields_; }
    FieldAccess getFieldAccess(const SoField* field) const override { return EXPOSED_FIELD; }
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;
    void write(SoWriteAction* action) override;

    SoSFString version;

protected:
    friend class JwStateManager;
    ~JwPluginState() override;
    bool readInstance(SoInput* in, unsigned short flags) override;

    void setFieldHadPersistent(const SoField* field, int on) { setFlag(hadStored_, field, on); }
    // Turning callbacks on takes a fresh snapshot of the values, from which
    // undo items learn the value before a change.
    void enableChangeCallback(int flag);
    // A change of one of its fields, reported by the state manager.
    void fieldChanged(SoField* field);

private:
    struct Callback {
        FieldChangedCB* function;
        void* userData;
    };
    int flag(const std::vector<int>& flags, const SoField* field) const;
    void setFlag(std::vector<int>& flags, const SoField* field, int on);
    void dropSnapshot();

    static inline SoType classTypeId = SoType::badType();
    ZvFieldData fields_;
    std::vector<int> persistent_;
    std::vector<int> autoUndoable_;
    std::vector<int> hadStored_;
    JwPluginState* snapshot = nullptr;
    std::vector<Callback> callbacks_;
    int changeCallbackEnabled = TRUE;
};

// The plug-in states of the running editor, each referenced by the list.
class JwPluginStateList : public SoBaseList {
public:
    JwPluginState* operator[](int index) const { return static_cast<JwPluginState*>(get(index)); }
};
