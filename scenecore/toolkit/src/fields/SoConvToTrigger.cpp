/*
 * Lets a field of another type set off a trigger field. No value is passed on: the notification
 * alone carries the event.
 */
#include <scenecore/SoConvToTrigger.h>

#include <scenecore/SoSFTrigger.h>

SO_ENGINE_SOURCE(SoConvToTrigger, SoFieldConverter)

void SoConvToTrigger::initClass() {
    SO_ENGINE_INIT_CLASS(SoConvToTrigger, SoFieldConverter, "ConvToTrigger");
}

SoConvToTrigger::SoConvToTrigger() {
    SO_ENGINE_CONSTRUCTOR(SoConvToTrigger);
    SO_ENGINE_ADD_OUTPUT(output, SoSFTrigger);
    myInputData_ = new SoFieldData(inputData);
}

SoConvToTrigger::~SoConvToTrigger() {
    delete input_;
    delete myInputData_;
}

SoField* SoConvToTrigger::getInput(SoType type) {
    // There is one input per converter, so a later call returns it whatever type it asks for.
    if (input_ != nullptr || !type.canCreateInstance()) return input_;
    input_ = static_cast<SoField*>(type.createInstance());
    input_->setContainer(this);
    myInputData_->addField(this, "input", input_);
    return input_;
}

// Evaluating at once clears the input's stale mark; a field that stays stale ignores further
// notices, and later changes would not get through.
void SoConvToTrigger::inputChanged(SoField*) {
    if (input_ != nullptr) input_->evaluate();
}

void SoConvToTrigger::evaluate() {
    // The change itself is the event; there is no value to write.
    if (input_ != nullptr) input_->evaluate();
}
