/*
 * Passes a list of values from input to output while enabled, or for one evaluation after a
 * trigger. The input and output exist only once setup() knows the list type, either from the
 * constructor or from a file through readInstance(). inputChanged() opens or closes the output,
 * and evaluate() copies the values and then restores the state that "enable" asks for.
 */
#include <scenecore/SoGate.h>

#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMField.h>
#include <scenecore/SoOutput.h>

#include "SoEngineCases.h"

SO_ENGINE_SOURCE(SoGate, SoEngine)

void SoGate::initClass() { SO_ENGINE_INIT_CLASS(SoGate, SoEngine, "Gate"); }

// Leaves the gate without input and output until readInstance() supplies a type.
SoGate::SoGate() : SoGate(SoType::badType()) {}

SoGate::SoGate(SoType inputType) : conversionCase_(SoEngineCases::kUnsupported) {
    SO_ENGINE_CONSTRUCTOR(SoGate);
    SO_ENGINE_ADD_INPUT(enable, (FALSE));
    SO_ENGINE_ADD_INPUT(trigger, ());
    // The input type differs from gate to gate, so each one extends its own copy of the class's
    // tables instead of the shared ones.
    myInputData_ = new SoFieldData(inputData);
    myOutputData_ = new SoEngineOutputData(outputData);
    setup(inputType);
}

SoGate::~SoGate() {
    delete input;
    delete output;
    delete myInputData_;
    delete myOutputData_;
}

// Takes effect once: a bad type or a second call changes nothing. The input is made first because
// the output takes its type from it.
void SoGate::setup(SoType inputType) {
    SoType type = SoEngineCases::creatableListType(inputType);
    if (type.isBad() || input != nullptr) return;
    input = static_cast<SoMField*>(type.createInstance());
    input->setContainer(this);
    myInputData_->addField(this, "input", input);
    output = new SoEngineOutput;
    output->setContainer(this);
    myOutputData_->addOutput(this, "output", output, input->getTypeId());
    output->enable(enable.getValue());
    conversionCase_ = SoEngineCases::caseOf(input->getTypeId());
    typeField_.setValue(input->getTypeId().getName());
}

void SoGate::inputChanged(SoField* whichInput) {
    if (output == nullptr) return;
    // Switching "enable" applies its value, while a trigger opens the output even when "enable" is
    // FALSE.
    if (whichInput == &enable)
        output->enable(enable.getValue());
    else if (whichInput == &trigger)
        output->enable(TRUE);
}

void SoGate::evaluate() {
    if (output == nullptr || !output->isEnabled()) return;
    const int count = input->getNum();
    for (int i = 0; i < output->getNumConnections(); ++i) {
        auto* field = static_cast<SoMField*>((*output)[i]);
        if (field->isReadOnly()) continue;
        SoEngineCases::copyValues(conversionCase_, field, 0, input);
        // Fits the length to the input: a field that held five values and receives three ends with
        // three.
        field->setNum(count);
    }
    // Back to what "enable" says: a trigger lets one evaluation through.
    output->enable(enable.getValue());
}

void SoGate::writeInstance(SoOutput* out) { writeInstanceWithType(out, typeField_); }

bool SoGate::readInstance(SoInput* in, unsigned short flags) {
    // The type has to be read and set up before the base class reads the fields, or "input" would
    // not yet be in the table.
    SoType type = SoType::badType();
    if (!SoEngineCases::readListType(in, typeField_, "SoGate", type)) return false;
    setup(type);
    return SoEngine::readInstance(in, flags);
}
