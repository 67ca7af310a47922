/*
 * Implements engines, which compute output values on demand, together with their outputs and the
 * tables describing them. A change at an input reaches notify, which marks the engine as needing
 * evaluation and passes the notice to the fields on enabled outputs without computing anything.
 * When such a field needs its value, it calls evaluateWrapper, which updates the inputs and runs
 * evaluate, and evaluate writes straight into the connected fields. Each connected field holds a
 * reference on the engine, so the engine lives as long as its results are used.
 */
#include <scenecore/SoEngine.h>

#include <scenecore/SoEngineList.h>
#include <scenecore/SoError.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldConverter.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSFName.h>
#include <scenecore/SoUnknownEngine.h>

#include "SoMemberOffset.h"

SoType SoEngine::classTypeId = SoType::badType();

void SoEngineList::append(SoEngine* engine) { SoBaseList::append(engine); }

// ---- SoEngine --------------------------------------------------------------

void SoEngine::initClass() {
    classTypeId = SoType::createType(SoFieldContainer::getClassTypeId(), "Engine");
}

void SoEngine::initClasses() {
    SoEngine::initClass();
    SoFieldConverter::initClass();
    SoUnknownEngine::initClass();
}

SoEngine::SoEngine() = default;

SoEngine::~SoEngine() = default;

int SoEngine::getOutputs(SoEngineOutputList& list) const {
    const SoEngineOutputData* data = getOutputData();
    if (data == nullptr) return 0;
    for (int i = 0; i < data->getNumOutputs(); ++i) list.append(data->getOutput(this, i));
    return data->getNumOutputs();
}

SoEngineOutput* SoEngine::getOutput(const SbName& outputName) const {
    const SoEngineOutputData* data = getOutputData();
    if (data == nullptr) return nullptr;
    for (int i = 0; i < data->getNumOutputs(); ++i)
        if (data->getOutputName(i) == outputName) return data->getOutput(this, i);
    return nullptr;
}

SbBool SoEngine::getOutputName(const SoEngineOutput* output, SbName& outputName) const {
    const SoEngineOutputData* data = getOutputData();
    if (data == nullptr) return FALSE;
    for (int i = 0; i < data->getNumOutputs(); ++i) {
        if (data->getOutput(this, i) == output) {
            outputName = data->getOutputName(i);
            return TRUE;
        }
    }
    return FALSE;
}

SoEngine* SoEngine::getByName(const SbName& name) {
    return static_cast<SoEngine*>(getNamedBase(name, classTypeId));
}

int SoEngine::getByName(const SbName& name, SoEngineList& list) {
    return getNamedBases(name, list, classTypeId);
}

void SoEngine::notify(SoNotList* list) {
    if (notifying_) return;  // outputs feeding the engine's own inputs
    notifying_ = TRUE;
    // Set before anyone downstream hears, because a notified field may ask for its value at once,
    // and evaluateWrapper would return without computing it.
    needsEvaluation_ = TRUE;
    // SoField::notify sets the CONTAINER type when a notice leaves a field for its container, so
    // this picks out changes of the engine's own inputs.
    if (list->getLastRec() != nullptr && list->getLastRec()->getType() == SoNotRec::CONTAINER)
        inputChanged(list->getLastField());
    SoFieldContainer::notify(list);

    SoNotRec rec(this);
    // The record lives in this stack frame, so the list and its copies are of use only until
    // notify returns.
    list->append(&rec);
    list->setLastType(SoNotRec::ENGINE);
    const SoEngineOutputData* data = getOutputData();
    for (int i = 0; data != nullptr && i < data->getNumOutputs(); ++i) {
        SoEngineOutput* output = data->getOutput(this, i);
        if (!output->isEnabled()) continue;
        for (int c = 0; c < output->getNumConnections(); ++c) {
            // Every target gets a list of its own, since a field appends its records to the list
            // it is given and the next target must not see them.
            SoNotList copy(*list);
            copy.clearFirstAtNode();
            (*output)[c]->notify(&copy);
        }
    }
    notifying_ = FALSE;
}

void SoEngine::evaluateWrapper() {
    if (!needsEvaluation_) return;
    // Cleared before the work starts, so that a cycle leading back to this engine returns at once
    // instead of evaluating it again.
    needsEvaluation_ = FALSE;
    // Fields may disconnect during evaluation; keep the engine alive.
    ref();
    const SoEngineOutputData* outputs = getOutputData();
    const int numOutputs = outputs != nullptr ? outputs->getNumOutputs() : 0;
    // While marked, the connected fields neither send notices nor pull from their source, so
    // evaluate can set them like ordinary fields without starting a new round of notification. The
    // marks must come off again after evaluate, or the fields would stay deaf to changes.
    for (int i = 0; i < numOutputs; ++i) outputs->getOutput(this, i)->prepareToWrite();
    // Inputs are brought up to date before evaluate reads them, which may run further engines
    // upstream.
    if (const SoFieldData* inputs = getFieldData())
        for (int i = 0; i < inputs->getNumFields(); ++i) inputs->getField(this, i)->evaluate();
    evaluate();
    for (int i = 0; i < numOutputs; ++i) outputs->getOutput(this, i)->doneWriting();
    // Gives the reference back without destroying the engine, even if its last connection went
    // away meanwhile.
    unrefNoDelete();
}

// An engine needs a copy of its own only if some input is connected to an engine, to a converter
// or to something that is itself being copied. Otherwise copyThroughConnection hands out the
// original, and the copied fields share it.
SbBool SoEngine::shouldCopy() const {
    const SoFieldData* inputs = getFieldData();
    if (inputs == nullptr) return FALSE;
    for (int i = 0; i < inputs->getNumFields(); ++i)
        if (inputs->getField(this, i)->referencesCopy()) return TRUE;
    return FALSE;
}

SoFieldContainer* SoEngine::copyThroughConnection() const {
    if (SoFieldContainer* copy = findCopy(this, TRUE)) return copy;
    if (!shouldCopy()) return const_cast<SoEngine*>(this);
    auto* copy = static_cast<SoEngine*>(getTypeId().createInstance());
    if (copy == nullptr) return const_cast<SoEngine*>(this);
    copy->ref();
    // Registered before its contents are filled in, so that connections leading back to this
    // engine find this copy and do not make a second one.
    addCopy(this, copy);
    copy->unrefNoDelete();
    return findCopy(this, TRUE);
}

SoEngine* SoEngine::copy() const {
    initCopyDict();
    auto* copy = static_cast<SoEngine*>(getTypeId().createInstance());
    if (copy == nullptr) {
        // The dictionary opened by initCopyDict has to be closed on the failure path too.
        copyDone();
        return nullptr;
    }
    copy->ref();
    addCopy(this, copy);
    findCopy(this, TRUE);  // fills the copy
    copyDone();
    // The caller receives the copy without a reference and has to take one to keep it.
    copy->unrefNoDelete();
    return copy;
}

void SoEngine::writeInstance(SoOutput* out) {
    if (out->getStage() == SoOutput::COUNT_REFS) {
        addWriteReference(out, false);
        return;
    }
    // TRUE means that the engine was written before and a reference to it was enough, so no body
    // follows.
    if (writeHeader(out, FALSE, TRUE)) return;
    if (const SoFieldData* inputs = getFieldData()) inputs->write(out, this);
    // An engine that is not built in also describes its outputs, so that a reader without the
    // class can recreate them.
    if (!getIsBuiltIn() && getOutputData() != nullptr)
        getOutputData()->writeDescriptions(out, this);
    writeFooter(out);
}

void SoEngine::writeInstanceWithType(SoOutput* out, const SoSFName& typeField) {
    if (out->getStage() == SoOutput::COUNT_REFS) {
        addWriteReference(out, false);
        return;
    }
    if (writeHeader(out, FALSE, TRUE)) return;
    // The type goes ahead of the fields because readInstance must create them from it before it
    // can read their values.
    typeField.write(out, "type");
    if (const SoFieldData* inputs = getFieldData()) inputs->write(out, this);
    writeFooter(out);
}

// In binary this gives the keyword, a 32-bit count and then pairs of type and name, the layout
// that readDescriptions accepts from files older than version 2.1.
void SoEngine::writeOutputTypes(SoOutput* out) const {
    const SoEngineOutputData* data = getOutputData();
    const int count = data != nullptr ? data->getNumOutputs() : 0;
    const bool ascii = !out->isBinary();
    out->write("outputs");
    out->write(static_cast<int32_t>(count));
    if (ascii) out->write(" [ ");
    for (int i = 0; i < count; ++i) {
        out->write(data->getType(i).getName().getString());
        if (ascii) out->write(' ');
        out->write(data->getOutputName(i).getString());
        if (ascii && i < count - 1) out->write(",\n");
    }
    if (ascii) out->write(" ]");
}

bool SoEngine::readInstance(SoInput* in, unsigned short) {
    const SoFieldData* inputs = getFieldData();
    SbBool notBuiltIn = FALSE;
    if (in->isBinary()) {
        SbBool ok = inputs == nullptr || inputs->read(in, this, TRUE, notBuiltIn);
        if (ok && notBuiltIn && getOutputData() != nullptr)
            ok = getOutputData()->readDescriptions(in, this);
        return ok != FALSE;
    }
    if (inputs != nullptr && !inputs->read(in, this, FALSE, notBuiltIn)) return false;
    SbName word;
    // The descriptions are optional in text. Any other word belongs to whatever follows and is put
    // back.
    if (in->read(word, TRUE)) {
        if (word == "outputs")
            return getOutputData() != nullptr && getOutputData()->readDescriptions(in, this);
        in->putBack(word.getString());
    }
    return true;
}

// ---- SoEngineOutput --------------------------------------------------------

SoType SoEngineOutput::getConnectionType() const {
    // An output does not store its own type. It finds itself in its engine's table and takes the
    // type from there, so without a container or an entry the answer is the bad type.
    const SoEngineOutputData* data = container_ != nullptr ? container_->getOutputData() : nullptr;
    if (data == nullptr) return SoType::badType();
    for (int i = 0; i < data->getNumOutputs(); ++i)
        if (data->getOutput(container_, i) == this) return data->getType(i);
    return SoType::badType();
}

// Looks through converters: the fields behind a converter are listed instead of the converter's
// own input. With one direct field and one converter feeding two fields, the result is 3.
int SoEngineOutput::getForwardConnections(SoFieldList& list) const {
    int count = 0;
    for (int i = 0; i < getNumConnections(); ++i) {
        SoField* field = (*this)[i];
        SoFieldContainer* container = field->getContainer();
        if (container != nullptr && container->isOfType(SoFieldConverter::getClassTypeId())) {
            count += static_cast<SoFieldConverter*>(container)->getForwardConnections(list);
        } else {
            list.append(field);
            ++count;
        }
    }
    return count;
}

void SoEngineOutput::enable(SbBool flag) {
    if (enabled_ == (flag != FALSE)) return;
    enabled_ = flag;
    // Fields on a disabled output missed earlier notices, so they are told now. If the engine
    // enables the output from inputChanged, nothing is sent here, because the notify in progress
    // reaches the connected fields afterwards.
    if (!flag || (container_ != nullptr && container_->isNotifying())) return;
    for (int i = 0; i < getNumConnections(); ++i) {
        SoField* field = (*this)[i];
        if (!field->has(SoField::kEngineWriting)) field->startNotify();
    }
}

// Takes one reference on the engine per field, which removeConnection gives back. A null field is
// allowed and adds no connection; SoField::enableConnection passes it just to force a new
// evaluation.
void SoEngineOutput::addConnection(SoField* field) {
    if (field != nullptr) {
        connections_.append(field);
        container_->ref();
    }
    // A field that has just been connected holds no result yet, even when the engine itself is up
    // to date.
    container_->needsEvaluation_ = TRUE;
}

void SoEngineOutput::removeConnection(SoField* field) {
    int index = connections_.find(field);
    if (index < 0) return;
    connections_.remove(index);
    // This may destroy the engine, so neither it nor this output may be used afterwards.
    container_->unref();
}

void SoEngineOutput::prepareToWrite() const {
    for (int i = 0; i < getNumConnections(); ++i) (*this)[i]->setEngineWriting(TRUE);
}

void SoEngineOutput::doneWriting() const {
    for (int i = 0; i < getNumConnections(); ++i) (*this)[i]->setEngineWriting(FALSE);
}

// ---- SoEngineOutputData ----------------------------------------------------

struct SoEngineOutputData::Entry {
    SbName name;
    // The output's address minus the engine's.
    intptr_t offset;
    SoType type;
};

// Entries are duplicated because each table deletes its own. The outputs themselves are not
// copied, only their names, offsets and types.
SoEngineOutputData::SoEngineOutputData(const SoEngineOutputData& other) {
    for (int i = 0; i < other.outputs_.getLength(); ++i)
        outputs_.append(new Entry(*static_cast<const Entry*>(other.outputs_.get(i))));
}

SoEngineOutputData::SoEngineOutputData(const SoEngineOutputData* other) {
    if (other == nullptr) return;
    for (int i = 0; i < other->outputs_.getLength(); ++i)
        outputs_.append(new Entry(*static_cast<const Entry*>(other->outputs_.get(i))));
}

SoEngineOutputData::~SoEngineOutputData() {
    for (int i = 0; i < outputs_.getLength(); ++i) delete static_cast<Entry*>(outputs_.get(i));
}

// Storing a distance lets one table serve all engines of a class: an output 64 bytes into its
// engine is stored as 64, and getOutput adds that to the engine it is given. An output allocated
// on its own has an offset that fits just the one engine it was computed for, so its table must
// not be shared.
void SoEngineOutputData::addOutput(const SoEngine* engine, const char* name,
                                   const SoEngineOutput* output, SoType type) {
    outputs_.append(new Entry{SbName(name), SoMemberOffset::of(output, engine), type});
}

const SbName& SoEngineOutputData::getOutputName(int index) const {
    return static_cast<const Entry*>(outputs_.get(index))->name;
}

SoEngineOutput* SoEngineOutputData::getOutput(const SoEngine* engine, int index) const {
    return SoMemberOffset::at<SoEngineOutput>(
        engine, static_cast<const Entry*>(outputs_.get(index))->offset);
}

int SoEngineOutputData::getIndex(const SoEngine* engine, const SoEngineOutput* output) const {
    for (int i = 0; i < outputs_.getLength(); ++i)
        if (getOutput(engine, i) == output) return i;
    SoDebugError::post("(internal) SoEngineOutputData::getIndex", "Did not find engineOutput");
    return 0;
}

SoType SoEngineOutputData::getType(int index) const {
    return static_cast<const Entry*>(outputs_.get(index))->type;
}

SbBool SoEngineOutputData::readDescriptions(SoInput* in, SoEngine* engine) const {
    const bool ascii = !in->isBinary();
    // Text carries no count, so this is only an upper bound and the closing bracket ends the loop.
    int count = 0x8000;
    if (!ascii) {
        if (in->getOTVersion() >= 2.1f) {
            uint16_t word;
            if (!in->read(word)) return FALSE;
            count = word;
        } else {
            SbString keyword;
            int32_t word;
            if (!in->read(keyword) || keyword != "outputs" || !in->read(word)) return FALSE;
            // Limits the count to 0 to 65535, the range of the newer 16-bit form.
            count = word & 0xffff;
        }
    } else {
        char c = 0;
        if (!in->read(c)) return FALSE;
        if (c != '[') {
            in->putBack(c);
            return FALSE;
        }
    }
    // A class's shared table is never filled from a file.
    const bool create = getNumOutputs() == 0 && !engine->getIsBuiltIn();
    for (int i = 0; i < count; ++i) {
        char c = 0;
        if (ascii) {
            if (!in->read(c)) return FALSE;
            // Checked before each entry, which accepts an empty list as well as a comma right
            // before the bracket.
            if (c == ']') return TRUE;
            in->putBack(c);
        }
        SbName typeName, outputName;
        if (!in->read(typeName, TRUE) || !in->read(outputName, TRUE)) return FALSE;
        // When nothing is to be created, the pairs are still read so that the input ends up behind
        // the descriptions.
        if (create) {
            SoType type = SoType::fromName(typeName);
            if (type.isBad() || !type.isDerivedFrom(SoField::getClassTypeId())) return FALSE;
            auto* output = new SoEngineOutput;
            output->setContainer(engine);
            // Engines that read their outputs own the table being filled.
            const_cast<SoEngineOutputData*>(this)->addOutput(engine, outputName.getString(), output,
                                                             type);
        }
        if (ascii) {
            if (!in->read(c)) return FALSE;
            if (c == ']') return TRUE;
            if (c != ',') return FALSE;
        }
    }
    return TRUE;
}

void SoEngineOutputData::writeDescriptions(SoOutput* out, SoEngine*) const {
    const int count = getNumOutputs();
    if (out->isBinary()) {
        out->write(static_cast<uint16_t>(count));
        for (int i = 0; i < count; ++i) {
            out->write(getType(i).getName().getString());
            out->write(getOutputName(i).getString());
        }
        return;
    }
    out->indent();
    out->write("outputs [ ");
    out->incrementIndent(2);
    for (int i = 0; i < count; ++i) {
        out->write(getType(i).getName().getString());
        out->write(' ');
        out->write(getOutputName(i).getString());
        if (i == count - 1) break;
        out->write(',');
        // Puts four outputs on a line: after index 3, (3 + 1) % 4 is 0 and a new line starts.
        if ((i + 1) % 4 == 0) {
            out->write('\n');
            out->indent();
        } else {
            out->write(' ');
        }
    }
    out->write(" ]\n");
    out->decrementIndent(2);
}
