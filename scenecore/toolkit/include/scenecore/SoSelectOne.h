#pragma once
// Engine picking value "index" of a list input; its output is the
// single-value type of the same kind. Made by code with the list field type
// it works on; not registered.

#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFName.h>
#include <scenecore/SoSubEngine.h>

class SoSelectOne : public SoEngine {
    SO_ENGINE_INSTANCE_HEADER(SoSelectOne)

public:
    // For reading: the type comes from the file.
    SoSelectOne();
    explicit SoSelectOne(SoType inputType);
    static void initClass();

    SoSFInt32 index;
    // Of the type; null for a type that is not a list field type.
    SoMField* input = nullptr;
    SoEngineOutput* output = nullptr;

    const SoFieldData* getFieldData() const override { return myInputData_; }
    const SoEngineOutputData* getOutputData() const override { return myOutputData_; }
    void writeInstance(SoOutput* out) override;

protected:
    ~SoSelectOne() override;
    void evaluate() override;
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    void setup(SoType inputType);

    SoSFName typeField_;
    int conversionCase_;
    SoFieldData* myInputData_;
    SoEngineOutputData* myOutputData_;
};
