#pragma once
// The VRML97 Script node on the authoring side: reads, keeps, copies and
// writes a Script with the interface declared in the file, so that worlds
// with scripts are written back as they were read. Running scripts is the
// player's work.

#include <scenecore/SoMFString.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvFieldData.h>

class ZvScript : public ZvChildNode {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    ZvScript();

    SoMFString url;
    SoSFBool mustEvaluate;
    SoSFBool directOutput;

    // The built-in fields, then the declarations.
    const SoFieldData* getFieldData() const override { return &fields_; }
    ZvFieldData* getScriptFieldData() { return &fields_; }
    FieldAccess getFieldAccess(const SoField* field) const override;
    void write(SoWriteAction* action) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

protected:
    ~ZvScript() override;
    // Declarations and field values in any order.
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    static inline SoType classTypeId = SoType::badType();

    ZvFieldData fields_;
};
