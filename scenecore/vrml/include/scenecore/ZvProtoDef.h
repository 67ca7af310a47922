#pragma once
// A PROTO definition: a node type that a VRML97 file defines itself, under
// its own name, with an interface of declared fields (the definition's own
// field table, whose values are the interface defaults).

#include <scenecore/ZvFieldData.h>
#include <scenecore/ZvNode.h>

class ZvProtoDef : public ZvNode {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    ZvProtoDef();

    const SbName& getProtoName() const { return name_; }
    void setProtoName(const SbName& name) { name_ = name; }
    ZvFieldData* getInterface() { return &interface_; }
    const SoFieldData* getFieldData() const override { return &interface_; }
    // The declared kind of an interface field.
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvProtoDef() override;

private:
    static inline SoType classTypeId = SoType::badType();

    SbName name_;
    ZvFieldData interface_;
};
