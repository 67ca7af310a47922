/*
 * Joins the values of several list fields of one type into a single list for the fields connected
 * to the output. The type is known only at run time, so setup creates the inputs and the output,
 * called either by the constructor or by readInstance once the type name has been read. Each
 * engine therefore has its own input and output tables, which setup fills and the destructor
 * frees.
 */
#include <scenecore/SoConcatenate.h>

#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMField.h>
#include <scenecore/SoOutput.h>

#include <cstdio>

#include "SoEngineCases.h"

SO_ENGINE_SOURCE(SoConcatenate, SoEngine)

void SoConcatenate::initClass() { SO_ENGINE_INIT_CLASS(SoConcatenate, SoEngine, "Concatenate"); }

SoConcatenate::SoConcatenate() : SoConcatenate(SoType::badType()) {}

SoConcatenate::SoConcatenate(SoType inputType) : conversionCase_(SoEngineCases::kUnsupported) {
    SO_ENGINE_CONSTRUCTOR(SoConcatenate);
    myInputData_ = new SoFieldData(inputData);
    myOutputData_ = new SoEngineOutputData(outputData);
    setup(inputType);
}

SoConcatenate::~SoConcatenate() {
    for (SoMField* field : input) delete field;
    delete output;
    delete myInputData_;
    delete myOutputData_;
}

void SoConcatenate::setup(SoType inputType) {
    SoType type = SoEngineCases::creatableListType(inputType);
    // An engine gets its type once: after a successful setup, output is set and later calls change
    // nothing.
    if (type.isBad() || output != nullptr) return;
    for (int i = 0; i < kNumInputs; ++i) {
        input[i] = static_cast<SoMField*>(type.createInstance());
        input[i]->setContainer(this);
        char name[32];
        snprintf(name, sizeof name, "input%d", i);
        myInputData_->addField(this, name, input[i]);
    }
    output = new SoEngineOutput;
    output->setContainer(this);
    myOutputData_->addOutput(this, "output", output, input[0]->getTypeId());
    conversionCase_ = SoEngineCases::caseOf(input[0]->getTypeId());
    typeField_.setValue(input[0]->getTypeId().getName());
}

void SoConcatenate::evaluate() {
    if (output == nullptr || !output->isEnabled()) return;
    for (int i = 0; i < output->getNumConnections(); ++i) {
        // The cast relies on connectFrom, which puts a converter in between when a field's type
        // differs from the output's.
        auto* field = static_cast<SoMField*>((*output)[i]);
        if (field->isReadOnly()) continue;
        int position = 0;
        for (SoMField* part : input) {
            int count = part->getNum();
            if (count == 0) continue;
            // Inputs of 2, 0 and 3 values are copied to positions 0 and 2, and position ends at 5.
            SoEngineCases::copyValues(conversionCase_, field, position, part);
            position += count;
        }
        // Drops values left over from a longer earlier result.
        field->setNum(position);
    }
}

void SoConcatenate::writeInstance(SoOutput* out) { writeInstanceWithType(out, typeField_); }

bool SoConcatenate::readInstance(SoInput* in, unsigned short flags) {
    SoType type = SoType::badType();
    if (!SoEngineCases::readListType(in, typeField_, "SoConcatenate", type)) return false;
    // The fields must exist before the base class reads their values through the table that setup
    // fills.
    setup(type);
    return SoEngine::readInstance(in, flags);
}
