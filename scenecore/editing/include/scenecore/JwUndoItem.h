#pragma once
// One recorded change of the edited world: a field container whose fields
// hold what is needed to put the change back, so one dump prints every kind.
// Commands own the items recorded while they ran; the undo buffer counts
// their weights against its limit.

#include <scenecore/JwSubContainer.h>

class SoField;
class SbString;

class JwUndoItem : public SoFieldContainer {
    JW_CONTAINER_ABSTRACT_HEADER(JwUndoItem);

public:
    static void initClass();

    virtual void undo() = 0;
    // Items answering TRUE are undone after all others of their command.
    virtual int alwaysUndoLast() { return FALSE; }
    virtual void dump();
    virtual long getWeight() { return weight; }
    void setWeight(long newWeight) { weight = newWeight; }

    // How dumps show a node ("(Type, "name", 0x...)") and a field's value.
    static void nodeText(const SoBase* node, SbString& text);
    static void fieldValueText(const SoField* field, SbString& text);

protected:
    explicit JwUndoItem(long weight = 0);
    ~JwUndoItem() override;

private:
    long weight;
};

// Registers an undo item class the first time one of its items is made.
#define JW_UNDO_ITEM_INIT_CLASS(className, parentClass)                              \
    void className::initClass() {                                                    \
        if (!classTypeId.isBad()) return;                                            \
        parentClass::initClass();                                                    \
        classTypeId = SoType::createType(parentClass::getClassTypeId(), #className); \
    }
