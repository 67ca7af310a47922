#pragma once
// Converter between the toolkit's own field types: numbers among each other,
// any value to and from text, times and floats, colours and vectors,
// rotations and matrices, and single to list values of one kind. Start-up
// registers it for no pair; a program that wants these conversions
// registers the class and its pairs with the database.

#include <scenecore/SoFieldConverter.h>

class SoBuiltinFieldConverter : public SoFieldConverter {
    SO_ENGINE_INSTANCE_HEADER(SoBuiltinFieldConverter)

public:
    SoBuiltinFieldConverter();
    static void initClass();

    SoField* getInput(SoType type) override;
    SoEngineOutput* getOutput(SoType type) override;
    const SoFieldData* getFieldData() const override { return myInputData_; }
    const SoEngineOutputData* getOutputData() const override { return myOutputData_; }

    // Kind code of a field type: 1 to 20 for list kinds, 1025 to 1044 for
    // single-value kinds, 0 for types without a rule.
    static int getKindCode(SoType type);

protected:
    ~SoBuiltinFieldConverter() override;
    void evaluate() override;

private:
    SoField* input_ = nullptr;
    SoEngineOutput* output_ = nullptr;
    int inType_ = 0;
    int outType_ = 0;
    SoFieldData* myInputData_;
    SoEngineOutputData* myOutputData_;
};
