/*
 * Engine that sends the value at position index of its multi-value input to the fields connected
 * to its output. The input type is chosen per instance, so each engine extends its own copies of
 * the input and output descriptions. That happens in setup, called by the constructor or, for an
 * engine read from a file, by readInstance.
 */
#include <scenecore/SoSelectOne.h>

#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMField.h>
#include <scenecore/SoOutput.h>

#include "SoEngineCases.h"

SO_ENGINE_SOURCE(SoSelectOne, SoEngine)

void SoSelectOne::initClass() { SO_ENGINE_INIT_CLASS(SoSelectOne, SoEngine, "SelectOne"); }

SoSelectOne::SoSelectOne() : SoSelectOne(SoType::badType()) {}

SoSelectOne::SoSelectOne(SoType inputType) : conversionCase_(SoEngineCases::kUnsupported) {
    SO_ENGINE_CONSTRUCTOR(SoSelectOne);
    SO_ENGINE_ADD_INPUT(index, (0));
    myInputData_ = new SoFieldData(inputData);
    myOutputData_ = new SoEngineOutputData(outputData);
    setup(inputType);
}

SoSelectOne::~SoSelectOne() {
    delete input;
    delete output;
    delete myInputData_;
    delete myOutputData_;
}

void SoSelectOne::setup(SoType inputType) {
    SoType type = SoEngineCases::creatableListType(inputType);
    // An unusable type leaves the engine without input and output, so setup can still succeed
    // later; once the input exists, further calls do nothing.
    if (type.isBad() || input != nullptr) return;
    input = static_cast<SoMField*>(type.createInstance());
    input->setContainer(this);
    myInputData_->addField(this, "input", input);
    conversionCase_ = SoEngineCases::caseOf(input->getTypeId());
    output = new SoEngineOutput;
    output->setContainer(this);
    myOutputData_->addOutput(this, "output", output, SoEngineCases::singleTypeOf(conversionCase_));
    typeField_.setValue(input->getTypeId().getName());
}

void SoSelectOne::evaluate() {
    if (output == nullptr || !output->isEnabled()) return;
    int which = index.getValue();
    // An index outside the list leaves the connected fields unchanged.
    if (which < 0 || which >= input->getNum()) return;
    for (int i = 0; i < output->getNumConnections(); ++i) {
        SoField* field = (*output)[i];
        if (!field->isReadOnly()) SoEngineCases::setSingle(conversionCase_, field, input, which);
    }
}

void SoSelectOne::writeInstance(SoOutput* out) { writeInstanceWithType(out, typeField_); }

bool SoSelectOne::readInstance(SoInput* in, unsigned short flags) {
    SoType type = SoType::badType();
    if (!SoEngineCases::readListType(in, typeField_, "SoSelectOne", type)) return false;
    // The input must exist before the base class reads the field values.
    setup(type);
    return SoEngine::readInstance(in, flags);
}
