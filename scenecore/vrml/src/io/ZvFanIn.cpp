/*
 * Joins several inputs of one field type into a single output. The first input to change under a
 * newer time stamp becomes the selected one, and evaluate copies its value to the fields connected
 * to the output. For this, notify must arm the selection before inputChanged runs. Inputs are
 * created on demand with addInput, so each engine carries its own field and output tables.
 */
#include <scenecore/ZvFanIn.h>

#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoNotification.h>
#include <scenecore/ZvDB.h>

#include <string>

SO_ENGINE_SOURCE(ZvFanIn, SoEngine)

void ZvFanIn::initClass() {
    // No creation function: a file cannot make one by name.
    if (classTypeId.isBad()) SO_ENGINE_INIT_ABSTRACT_CLASS(ZvFanIn, SoEngine, "FanIn");
}

// A bad type gives an engine without an output, on which addInput returns null.
ZvFanIn::ZvFanIn() : ZvFanIn(SoType::badType()) {}

ZvFanIn::ZvFanIn(SoType fieldType) : fieldType_(fieldType) {
    SO_ENGINE_CONSTRUCTOR(ZvFanIn);
    // Starts from the class-wide table and adds this instance's own fields, so inputs of one
    // engine do not appear on others.
    inputData_ = std::make_unique<SoFieldData>(inputData);
    outputData_ = std::make_unique<SoEngineOutputData>(outputData);
    if (fieldType_.isBad() || !fieldType_.canCreateInstance()) return;
    output_ = std::make_unique<SoEngineOutput>();
    output_->setContainer(this);
    outputData_->addOutput(this, "output", output_.get(), fieldType_);
}

ZvFanIn::~ZvFanIn() = default;

SoField* ZvFanIn::addInput() {
    if (output_ == nullptr) return nullptr;
    std::unique_ptr<SoField> field(static_cast<SoField*>(fieldType_.createInstance()));
    field->setContainer(this);
    ZvDB::initializeFieldValue(field.get());
    // Names follow the index: input0, input1 and so on.
    const std::string name = "input" + std::to_string(inputs_.size());
    inputData_->addField(this, name.c_str(), field.get());
    inputs_.push_back(std::move(field));
    return inputs_.back().get();
}

SoField* ZvFanIn::getInput(int index) const {
    if (index < 0 || index >= getNumInputs()) return nullptr;
    return inputs_[static_cast<size_t>(index)].get();
}

void ZvFanIn::notify(SoNotList* list) {
    // A notification coming back through the engine's own output.
    if (isNotifying()) return;
    // A newer time stamp marks a new round of changes and reopens the choice. Later notifications
    // with the same stamp leave the selected input alone.
    if (list->getTimeStamp() > lastTimeStamp_) {
        lastTimeStamp_ = list->getTimeStamp();
        awaitingInput_ = true;
    }
    SoEngine::notify(list);
}

void ZvFanIn::inputChanged(SoField* whichInput) {
    if (!awaitingInput_) return;
    for (int i = 0; i < getNumInputs(); ++i) {
        if (inputs_[static_cast<size_t>(i)].get() != whichInput) continue;
        selected_ = i;
        awaitingInput_ = false;
        return;
    }
}

void ZvFanIn::evaluate() {
    for (const auto& input : inputs_) input->evaluate();
    // Null while there are no inputs, in which case nothing is written.
    SoField* chosen = getInput(selected_);
    if (chosen == nullptr || output_ == nullptr || !output_->isEnabled()) return;
    for (int i = 0; i < output_->getNumConnections(); ++i) {
        SoField* target = (*output_)[i];
        if (!target->isReadOnly()) target->copyFrom(*chosen);
    }
}

SoFieldContainer* ZvFanIn::copyThroughConnection() const {
    if (SoFieldContainer* existing = findCopy(this, TRUE)) return existing;
    if (!shouldCopy()) return const_cast<ZvFanIn*>(this);
    // Made by hand: the type has no creation function.
    auto* copy = new ZvFanIn(fieldType_);
    // Gives the copy as many inputs as the original, with the same names and order.
    for (int i = 0; i < getNumInputs(); ++i) copy->addInput();
    // Held while it is registered, so that a reference taken and released there cannot delete it.
    copy->ref();
    addCopy(this, copy);
    copy->unrefNoDelete();
    return findCopy(this, TRUE);
}
