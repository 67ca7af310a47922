/*
 * Implements what fields have in common: connections, updating on demand, notification, copying
 * and the file format. A change travels first as a notice: notify marks a field stale and tells
 * its container and then its auditors, while no value moves. A stale field fetches its value when
 * it is evaluated, by copying the source field or by making the source engine run. A field has at
 * most one source, and where the types differ a converter stands in between. Both ends record a
 * connection, so connecting and disconnecting must update the two together.
 */
#include <scenecore/SoField.h>

#include <scenecore/SoAuditorList.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoDataSensor.h>
#include <scenecore/SoEngine.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoFieldConverter.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoGlobalField.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoVRMLHooks.h>

#include "SoExpect.h"
#include "SoTextBuffer.h"

#include <cstdlib>
#include <cstring>
#include <string>

SoType SoField::classTypeId = SoType::badType();

// Extra data that a field needs only once it is connected or has auditors. Other fields save the
// space: container_ then points to the container itself, and kHasAuditors tells which of the two
// it holds.
struct SoField::AuditorInfo {
    SoFieldContainer* container = nullptr;
    SoAuditorList auditors;
    // The source: a field, or an engine output (also a converter's).
    SoField* field = nullptr;
    SoEngineOutput* output = nullptr;
};

namespace {

SbBool isConverter(const SoFieldContainer* container) {
    return container != nullptr && container->isOfType(SoFieldConverter::getClassTypeId());
}

}  // namespace

void SoField::initClass() { classTypeId = SoType::createType(SoType::badType(), "Field"); }

void SoField::initClasses() {
    // The general types come first, because a type can be registered only under a parent that
    // already exists.
    SoField::initClass();
    SoSField::initClass();
    SoMField::initClass();
    SoSFBool::initClass();
    SoSFColor::initClass();
    SoSFEngine::initClass();
    SoSFEnum::initClass();
    SoSFBitMask::initClass();
    SoSFFloat::initClass();
    SoSFImage::initClass();
    SoSFInt32::initClass();
    SoSFMatrix::initClass();
    SoSFName::initClass();
    SoSFNode::initClass();
    SoSFPath::initClass();
    SoSFPlane::initClass();
    SoSFRotation::initClass();
    SoSFShort::initClass();
    SoSFString::initClass();
    SoSFTime::initClass();
    SoSFTrigger::initClass();
    SoSFUInt32::initClass();
    SoSFUShort::initClass();
    SoSFVec2f::initClass();
    SoSFVec3f::initClass();
    SoSFVec4f::initClass();
    SoMFBool::initClass();
    SoMFColor::initClass();
    SoMFEngine::initClass();
    SoMFEnum::initClass();
    SoMFBitMask::initClass();
    SoMFFloat::initClass();
    SoMFInt32::initClass();
    SoMFMatrix::initClass();
    SoMFName::initClass();
    SoMFNode::initClass();
    SoMFPath::initClass();
    SoMFPlane::initClass();
    SoMFRotation::initClass();
    SoMFShort::initClass();
    SoMFString::initClass();
    SoMFTime::initClass();
    SoMFUInt32::initClass();
    SoMFUShort::initClass();
    SoMFVec2f::initClass();
    SoMFVec3f::initClass();
    SoMFVec4f::initClass();
}

SoField::SoField() : flags_(kDefault | kConnectionEnabled) {}

SoField::~SoField() { prepareForDestruction(); }

void SoField::prepareForDestruction() {
    if (isConnected()) {
        setFlag(kStale, FALSE);  // the value is not wanted any more
        disconnect();
    }
    AuditorInfo* info = auditorInfo();
    if (info == nullptr) return;
    SoAuditorList& auditors = info->auditors;
    // Goes backwards because each auditor dealt with removes its own entry. One step may remove
    // several: if the list shrinks to 2 entries while i is 4, i is set to 2 and the loop's
    // decrement continues with entry 1.
    for (int i = auditors.getLength() - 1; i >= 0; --i) {
        if (i >= auditors.getLength()) {
            i = auditors.getLength();
            continue;
        }
        void* auditor = auditors.getObject(i);
        switch (auditors.getType(i)) {
            case SoNotRec::SENSOR: static_cast<SoDataSensor*>(auditor)->dyingReference(); break;
            case SoNotRec::FIELD: {
                SoField* target = static_cast<SoField*>(auditor);
                SoFieldContainer* targetContainer = target->getContainer();
                if (isConverter(targetContainer)) {
                    // Disconnect what the converter feeds; that releases it.
                    auto* converter = static_cast<SoFieldConverter*>(targetContainer);
                    // Disconnecting the last fed field drops the converter's last connection. This
                    // reference keeps the converter alive until the loop below is done.
                    converter->ref();
                    // The fields are gathered first, since disconnecting them changes the
                    // connection lists being walked.
                    SoFieldList fed;
                    SoEngineOutputList outputs;
                    converter->getOutputs(outputs);
                    for (int o = 0; o < outputs.getLength(); ++o)
                        for (int c = 0; c < outputs[o]->getNumConnections(); ++c)
                            fed.append((*outputs[o])[c]);
                    for (int f = 0; f < fed.getLength(); ++f) fed[f]->disconnect();
                    converter->unref();
                } else {
                    target->disconnect();
                }
                break;
            }
            default:
                SoDebugError::post("(internal) SoField::~SoField", "Got an auditor of type %d",
                                   static_cast<int>(auditors.getType(i)));
                break;
        }
    }
    // The plain container pointer goes back before the record is deleted, so getContainer still
    // works afterwards.
    container_ = info->container;
    setFlag(kHasAuditors, FALSE);
    delete info;
}

SoField::AuditorInfo* SoField::auditorInfo() const {
    return has(kHasAuditors) ? static_cast<AuditorInfo*>(container_) : nullptr;
}

SoField::AuditorInfo* SoField::createAuditorInfo() {
    if (has(kHasAuditors)) return static_cast<AuditorInfo*>(container_);
    auto* info = new AuditorInfo;
    info->container = static_cast<SoFieldContainer*>(container_);
    container_ = info;
    setFlag(kHasAuditors, TRUE);
    return info;
}

SoFieldContainer* SoField::getContainer() const {
    AuditorInfo* info = auditorInfo();
    return info != nullptr ? info->container : static_cast<SoFieldContainer*>(container_);
}

void SoField::setContainer(SoFieldContainer* container) {
    if (AuditorInfo* info = auditorInfo())
        info->container = container;
    else
        container_ = container;
    setDefault(TRUE);
    enableNotify(TRUE);
}

void SoField::setIgnored(SbBool ignore) {
    if (isIgnored() == (ignore != FALSE)) return;
    setFlag(kIgnored, ignore);
    valueChanged(FALSE);
}

SbBool SoField::enableNotify(SbBool flag) {
    SbBool old = isNotifyEnabled();
    if (old == (flag != FALSE)) return old;
    // A pending value is fetched while the field is still silent. Otherwise the field would come
    // back stale and ignore the next notice. The connectFrom methods count on this to fill a
    // converter's input.
    if (flag) evaluate();
    setFlag(kNotifyEnabled, flag);
    return old;
}

void SoField::touch() {
    evaluate();
    valueChanged(FALSE);
}

// Announces a value that was set on the field itself. Pass FALSE to leave the default flag as it
// is, as touch and read do.
void SoField::valueChanged(SbBool resetDefault) {
    if (resetDefault) setDefault(FALSE);
    setFlag(kStale, FALSE);
    // No pulling from the source while the field's own change is announced.
    setFlag(kReadOnly, TRUE);
    startNotify();
    // The notice has marked this field stale as well, though its own value is the newest. The call
    // removes the mark, and because the field is read-only just now, it does not copy a source
    // field's value over the new one.
    if (has(kStale)) evaluateConnection();
    // A field whose connection is disabled stays read-only for its source.
    setFlag(kReadOnly, !isConnectionEnabled());
}

void SoField::startNotify() {
    if (!isNotifyEnabled() || has(kEngineWriting)) return;
    // The pair brackets the whole notification, so immediate sensors wait until the outermost one
    // has ended.
    SoDB::startNotify();
    {
        SoNotList list;
        notify(&list);
    }
    SoDB::endNotify();
}

SbBool SoField::ignoresNotification(const SoNotList* list) const {
    // A stale field has passed on a notice already and has not been evaluated since, so a second
    // one would bring nothing new. This also stops notices that run in a circle of connected
    // fields.
    if (has(kStale) || !isNotifyEnabled() || has(kEngineWriting)) return TRUE;
    if (!isConnectionEnabled() && list->getLastRec() != nullptr) {
        SoNotRec::Type type = list->getLastRec()->getType();
        if (type == SoNotRec::FIELD || type == SoNotRec::ENGINE)
            return TRUE;  // came through the disabled connection
    }
    return FALSE;
}

// Like notify, but leaves the container out and does not ask ignoresNotification. FALSE means that
// nobody was told and the field was not marked stale.
SbBool SoField::notifyAuditorsOnly(SoNotList* list) {
    AuditorInfo* info = auditorInfo();
    SoFieldContainer* container = getContainer();
    if (info == nullptr || info->auditors.getLength() == 0 || container == nullptr) return FALSE;
    setFlag(kStale, TRUE);
    SoNotRec rec(container);
    list->appendField(&rec, this);
    list->setLastType(SoNotRec::CONTAINER);
    info->auditors.notify(list);
    return TRUE;
}

void SoField::notify(SoNotList* list) {
    if (ignoresNotification(list)) return;
    setFlag(kStale, TRUE);

    SoFieldContainer* container = getContainer();
    // A field outside a container ends the notice here, after being marked stale.
    if (container == nullptr) return;
    SoNotRec rec(container);
    list->appendField(&rec, this);
    list->setLastType(SoNotRec::CONTAINER);

    AuditorInfo* info = auditorInfo();
    if (info == nullptr) {
        container->notify(list);
        return;
    }
    // The container hears first; the auditors get the list as it was before.
    SoNotList copy(*list);
    container->notify(list);
    if (auditorInfo() != nullptr) auditorInfo()->auditors.notify(&copy);
}

void SoField::evaluateConnection() const {
    // Cleared first, so that a circle of connections leading back here ends instead of recursing.
    setFlag(kStale, FALSE);
    if (has(kEngineWriting) || !isConnected() || !isConnectionEnabled()) return;
    AuditorInfo* info = auditorInfo();
    if (has(kFromEngine) || has(kConverted)) {
        // There is nothing to copy in this case: the engine, or the converter, writes its result
        // into this field while it evaluates.
        if (info->output != nullptr && info->output->getContainer() != nullptr)
            info->output->getContainer()->evaluateWrapper();
        return;
    }
    if (has(kReadOnly) || info->field == nullptr) return;
    SoField* self = const_cast<SoField*>(this);
    SbBool notifying = isNotifyEnabled();
    // The copy is made in silence, since the dependents were told when this field became stale.
    setFlag(kNotifyEnabled, FALSE);
    self->copyFrom(*info->field);
    setFlag(kNotifyEnabled, notifying);
}

// Connects to a field, through a new converter if the types differ. Whatever the outcome, the old
// connection is gone afterwards, because disconnect comes before the checks.
SbBool SoField::connectFrom(SoField* field) {
    disconnect();
    if (field == nullptr) return FALSE;
    if (field->getTypeId() != getTypeId()) {
        SoType converterType = SoDB::getConverter(field->getTypeId(), getTypeId());
        if (converterType.isBad()) return FALSE;
        auto* converter = static_cast<SoFieldConverter*>(converterType.createInstance());
        if (converter == nullptr) return FALSE;
        converter->ref();
        SoField* input = converter->getInput(field->getTypeId());
        SoEngineOutput* output = converter->getOutput(getTypeId());
        if (input == nullptr || output == nullptr) {
            converter->unref();
            return FALSE;
        }
        // With a converter, info->output belongs to that converter, so kFromEngine records what
        // lies behind it: FALSE here for a field, TRUE in the other overload for an engine. Both
        // flags must be set before connectFrom(output), which leaves them alone when it finds
        // kConverted on a field not yet connected.
        setFlag(kConverted, TRUE);
        setFlag(kFromEngine, FALSE);
        // Keeps the half-built chain from sending notices until this field is attached to its far
        // end.
        input->enableNotify(FALSE);
        input->connectFrom(field);
        // The input takes the source's current value when notification
        // comes back on, not only after the source's next change.
        input->setFlag(kStale, TRUE);
        connectFrom(output);
        input->enableNotify(TRUE);
        // By now the output's connection holds a reference on the converter, so it lives exactly
        // as long as this field stays connected to it, unless others hold it too.
        converter->unref();
        return TRUE;
    }

    AuditorInfo* info = createAuditorInfo();
    setFlag(kConnected, TRUE);
    if (!has(kConverted)) setFlag(kFromEngine, FALSE);
    info->field = field;
    info->output = nullptr;
    field->addAuditor(this, SoNotRec::FIELD);
    // A disabled connection is only recorded. The value and the default flag stay as they are
    // until enableConnection turns it on.
    if (isConnectionEnabled()) {
        setDefault(FALSE);
        startNotify();
    }
    return TRUE;
}

SbBool SoField::connectFrom(SoEngineOutput* engineOutput) {
    if (engineOutput == nullptr) return FALSE;
    SoEngine* engine = engineOutput->getContainer();
    // If this field is already the engine's only user, the disconnect below would destroy the
    // engine before it is connected again.
    engine->ref();
    // TRUE only when another connectFrom has just set the mark and is now attaching this field to
    // its converter. The mark of an older connection still in place does not count and is dropped.
    SbBool keepConverted = has(kConverted) && !isConnected();
    disconnect();
    setFlag(kConverted, keepConverted);

    SoType outputType = engineOutput->getConnectionType();
    if (outputType != getTypeId()) {
        SoType converterType = SoDB::getConverter(outputType, getTypeId());
        auto* converter = converterType.isBad()
                              ? nullptr
                              : static_cast<SoFieldConverter*>(converterType.createInstance());
        if (converter == nullptr) {
            // Without deletion, so that an engine nobody has referenced yet is left to the caller
            // when the connection fails.
            engine->unrefNoDelete();
            return FALSE;
        }
        converter->ref();
        SoField* input = converter->getInput(outputType);
        SoEngineOutput* output = converter->getOutput(getTypeId());
        if (input == nullptr || output == nullptr) {
            converter->unref();
            engine->unrefNoDelete();
            return FALSE;
        }
        setFlag(kConverted, TRUE);
        setFlag(kFromEngine, TRUE);
        input->enableNotify(FALSE);
        input->connectFrom(engineOutput);
        input->setFlag(kStale, TRUE);
        connectFrom(output);
        input->enableNotify(TRUE);
        converter->unref();
        engine->unrefNoDelete();
        return TRUE;
    }

    AuditorInfo* info = createAuditorInfo();
    setFlag(kConnected, TRUE);
    if (!has(kConverted)) setFlag(kFromEngine, TRUE);
    info->output = engineOutput;
    info->field = nullptr;
    engineOutput->addConnection(this);
    if (isConnectionEnabled() && engineOutput->isEnabled()) {
        setDefault(FALSE);
        startNotify();
    }
    engine->unrefNoDelete();
    return TRUE;
}

void SoField::disconnect() {
    if (!isConnected()) return;
    // Fetches a pending value while the source is still there, so the field keeps the latest one
    // after the connection is gone.
    evaluate();
    AuditorInfo* info = auditorInfo();
    SoField* field = info->field;
    SoEngineOutput* output = info->output;
    // The record is emptied before the source hears of it, because removing the connection may
    // destroy the engine, and nothing reached from there may find the old pointers.
    info->field = nullptr;
    info->output = nullptr;
    setFlag(kConnected, FALSE);
    setFlag(kConverted, FALSE);
    setFlag(kFromEngine, FALSE);
    if (output != nullptr)
        output->removeConnection(this);  // may destroy a converter
    else if (field != nullptr)
        field->removeAuditor(this, SoNotRec::FIELD);
}

// Null when the converter's input is not connected or its source is an engine.
SoField* SoField::converterSourceField(const SoField* converterInput) {
    SoField* source = nullptr;
    return converterInput->getConnectedField(source) ? source : nullptr;
}

SbBool SoField::getConnectedEngine(SoEngineOutput*& engineOutput) const {
    if (!isConnectedFromEngine()) return FALSE;
    SoEngineOutput* output = auditorInfo()->output;
    // The output recorded here is the converter's. The real source is the one its input is
    // connected to, so the question is passed on there, and again if another converter follows.
    // getConnectedField and getConnectionInfo work the same way.
    if (has(kConverted)) {
        auto* converter = static_cast<SoFieldConverter*>(output->getContainer());
        SoField* input = converter->getConnectedInput();
        if (input == nullptr) return FALSE;
        return input->getConnectedEngine(engineOutput);
    }
    engineOutput = output;
    return TRUE;
}

SbBool SoField::getConnectedField(SoField*& field) const {
    if (!isConnectedFromField()) return FALSE;
    AuditorInfo* info = auditorInfo();
    if (has(kConverted)) {
        auto* converter = static_cast<SoFieldConverter*>(info->output->getContainer());
        SoField* input = converter->getConnectedInput();
        if (input == nullptr) return FALSE;
        return input->getConnectedField(field);
    }
    field = info->field;
    return TRUE;
}

// Lists the fields this one feeds, going through converters to the fields behind them, and returns
// how many were added. Entries already in the list stay.
int SoField::getForwardConnections(SoFieldList& list) const {
    AuditorInfo* info = auditorInfo();
    if (info == nullptr) return 0;
    int count = 0;
    const SoAuditorList& auditors = info->auditors;
    for (int i = 0; i < auditors.getLength(); ++i) {
        // Sensors are auditors too, but they are not connections.
        if (auditors.getType(i) != SoNotRec::FIELD) continue;
        auto* target = static_cast<SoField*>(auditors.getObject(i));
        SoFieldContainer* container = target->getContainer();
        if (isConverter(container)) {
            count += static_cast<SoFieldConverter*>(container)->getForwardConnections(list);
        } else {
            list.append(target);
            ++count;
        }
    }
    return count;
}

void SoField::enableConnection(SbBool flag) {
    if (isConnectionEnabled() == (flag != FALSE)) return;
    AuditorInfo* info = auditorInfo();
    bool fromField = isConnected() && !has(kConverted) && !has(kFromEngine);
    if (!flag) {
        // Takes the current value while the connection still works, since evaluateConnection
        // fetches nothing once it is off.
        evaluate();
        setFlag(kConnectionEnabled, FALSE);
        setFlag(kReadOnly, TRUE);
        // The source counts one listener fewer, although the auditor entry remains and is only
        // reported again when the connection is turned on.
        if (fromField) info->field->connectionStatusChanged(-1);
        return;
    }
    setFlag(kReadOnly, FALSE);
    setFlag(kConnectionEnabled, TRUE);
    // Notices from the source were ignored while the connection was off, so the value may be out
    // of date without the field being marked.
    setFlag(kStale, TRUE);
    if (isConnected()) {
        // The null field adds no connection. It makes the engine evaluate again even if its inputs
        // are unchanged, because this field may have missed its last result.
        if (info->output != nullptr)
            info->output->addConnection(nullptr);
        else if (fromField)
            info->field->connectionStatusChanged(1);
    }
    evaluate();
}

void SoField::addAuditor(void* auditor, SoNotRec::Type type) {
    createAuditorInfo()->auditors.append(auditor, type);
    connectionStatusChanged(1);
}

// Type and pointer must both match an entry. Without a match, nothing changes and
// connectionStatusChanged is not called.
void SoField::removeAuditor(void* auditor, SoNotRec::Type type) {
    AuditorInfo* info = auditorInfo();
    if (info == nullptr) return;
    int index = info->auditors.find(auditor, type);
    if (index < 0) return;
    info->auditors.remove(index);
    connectionStatusChanged(-1);
}

// Finds the container and the field or output name by which a file can refer to the source.
// Converters never appear in the answer.
SbBool SoField::getConnectionInfo(SoFieldContainer*& container, SbName& name) const {
    if (!isConnected()) return FALSE;
    AuditorInfo* info = auditorInfo();
    if (has(kConverted)) {
        auto* converter = static_cast<SoFieldConverter*>(info->output->getContainer());
        SoField* input = converter->getConnectedInput();
        return input != nullptr && input->getConnectionInfo(container, name);
    }
    if (has(kFromEngine)) {
        SoEngine* engine = info->output->getContainer();
        container = engine;
        return engine->getOutputName(info->output, name);
    }
    // A source field outside a container has no name to refer to, so the answer is FALSE.
    container = info->field->getContainer();
    return container != nullptr && container->getFieldName(info->field, name);
}

SbBool SoField::referencesCopy() const {
    if (!isConnected()) return FALSE;
    AuditorInfo* info = auditorInfo();
    // Answers TRUE without looking at the engine. Whether it is really copied or shared is settled
    // later in copyThroughConnection.
    if (has(kFromEngine) || has(kConverted)) return TRUE;
    SoFieldContainer* container = info->field->getContainer();
    if (container == nullptr) return FALSE;
    if (SoFieldContainer::checkCopy(container) != nullptr) return TRUE;
    // The source may be an input field of an engine that has no copy yet but is going to get one.
    return container->isOfType(SoEngine::getClassTypeId()) &&
           static_cast<SoEngine*>(container)->shouldCopy();
}

// Gives this field, which belongs to a copy, the counterpart of the connection that from has.
// Sources are found again by position: the index in the original container's table picks the same
// field or output in the container's copy.
void SoField::copyConnection(const SoField* from) {
    if (!from->isConnected()) return;
    SoFieldContainer* myContainer = getContainer();

    // The copy of a source's container, asked for while this field's
    // container counts as copied already (so a cycle ends here).
    auto copyOf = [&](SoFieldContainer* container) {
        SbBool wasOn = myContainer == nullptr || myContainer->enableNotify(TRUE);
        SoFieldContainer* copy = container->copyThroughConnection();
        if (myContainer != nullptr) myContainer->enableNotify(wasOn);
        return copy;
    };
    auto fromCopyOfField = [&](SoField* source) {
        SoFieldContainer* sourceContainer = source->getContainer();
        const SoFieldData* data =
            sourceContainer != nullptr ? sourceContainer->getFieldData() : nullptr;
        int index = data != nullptr ? data->getIndex(sourceContainer, source) : -1;
        if (index < 0) return;
        // This may be the original itself, as for an engine that needs no copy; the new field then
        // shares the old source.
        SoFieldContainer* copy = copyOf(sourceContainer);
        SoField* copiedSource = copy->getFieldData()->getField(copy, index);
        SoVRMLHooks& hooks = SoVRMLHooks::get();
        // A connection that stands for a VRML route is set up again as a route, not as a plain
        // connection.
        if (hooks.isRoute != nullptr && hooks.addRoute != nullptr && hooks.isRoute(source, from))
            hooks.addRoute(copiedSource, this, true, true, true);
        else
            connectFrom(copiedSource);
    };
    auto fromCopyOfOutput = [&](SoEngineOutput* output) {
        SoEngine* engine = output->getContainer();
        int index = engine->getOutputData()->getIndex(engine, output);
        auto* copy = static_cast<SoEngine*>(copyOf(engine));
        connectFrom(copy->getOutputData()->getOutput(copy, index));
    };

    AuditorInfo* fromInfo = from->auditorInfo();
    if (fromInfo->output == nullptr) {
        fromCopyOfField(fromInfo->field);
    } else if (!fromInfo->output->getContainer()->isOfType(SoFieldConverter::getClassTypeId())) {
        fromCopyOfOutput(fromInfo->output);
    } else {
        // Converters are not copied: the copy gets its own when it connects.
        SoFieldList inputs;
        fromInfo->output->getContainer()->getFields(inputs);
        for (int i = 0; i < inputs.getLength(); ++i) {
            AuditorInfo* inputInfo = inputs[i]->auditorInfo();
            if (!inputs[i]->isConnected() || inputInfo == nullptr) continue;
            if (inputInfo->output != nullptr)
                fromCopyOfOutput(inputInfo->output);
            else
                fromCopyOfField(inputInfo->field);
        }
    }
    if (!from->isConnectionEnabled()) enableConnection(FALSE);
}

SbBool SoField::set(const char* valueString) {
    SoInput in;
    in.setBuffer(valueString, valueString != nullptr ? std::strlen(valueString) : 0);
    // The name is used only in error messages.
    return read(&in, SbName("<field passed to SoField::set>"));
}

void SoField::get(SbString& valueString) {
    SoOutput out;
    SoTextBuffer<0>::attach(out);

    SbBool wasDefault = isDefault();
    // The value is wanted even from a field at its default, so the flag is off during writing and
    // restored at the end.
    setDefault(FALSE);
    evaluate();
    SoBase::incrementCurrentWriteCounter();
    // Writing relies on references counted beforehand, so the counting stage has to run before the
    // value is written, as it does for a file.
    out.setStage(SoOutput::COUNT_REFS);
    countWriteRefs(&out);
    out.setStage(SoOutput::WRITE);
    writeValue(&out);
    SoBase::decrementCurrentWriteCounter();
    out.setStage(SoOutput::COUNT_REFS);
    countWriteRefs(&out);

    valueString = SoTextBuffer<0>::text(out);
    setDefault(wasDefault);
}

SbBool SoField::shouldWrite() const {
    // Written even at its default value, since the ignored flag would be lost otherwise.
    if (isIgnored()) return TRUE;
    if (isDefault()) return FALSE;
    SoFieldContainer* container = getContainer();
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    if (container == nullptr || hooks.isVRMLNode == nullptr || !hooks.isVRMLNode(container))
        return TRUE;
    // Without the access hook, the 4 fails the test below, and fields of VRML nodes are not
    // written.
    int access = hooks.getFieldAccess != nullptr ? hooks.getFieldAccess(container, this) : 4;
    return access == 0 || access == 1;
}

// Reads what write produced: a value, the ignored and default flags, and a connection. In text, a
// tilde after the value marks the field as ignored and an equals sign introduces a connection;
// both may also appear without a value. Notification stays off until everything is read, so
// dependents hear of one finished change.
SbBool SoField::read(SoInput* in, const SbName& name) {
    SbBool notifying = enableNotify(FALSE);
    // Brings notification back on the error returns as well.
    struct Restore {
        SoField* field;
        SbBool notifying;
        ~Restore() { field->enableNotify(notifying); }
    } restore{this, notifying};

    SbBool readValueOk = FALSE;
    SbBool readConnectionToo = FALSE;

    if (in->isBinary()) {
        if (!readValue(in)) {
            SoReadError::post(in, "Couldn't read binary value for field \"%s\"", name.getString());
            return FALSE;
        }
        uint16_t flags;
        if (!in->read(flags)) {
            SoReadError::post(in, "Couldn't read binary flags for field \"%s\"", name.getString());
            return FALSE;
        }
        // The bits match those in write: 1 for ignored, 2 for a connection, 4 for default. Flags
        // of 5 thus mean an ignored field at its default value without a connection.
        setFlag(kIgnored, (flags & 1) != 0);
        setFlag(kDefault, (flags & 4) != 0);
        readConnectionToo = (flags & 2) != 0;
        readValueOk = TRUE;
    } else {
        char c = 0;
        SbBool got = in->read(c);
        if (got && c == '~') {
            // A tilde in place of a value is how write stores an ignored field that is at its
            // default.
            setFlag(kDefault, TRUE);
            setFlag(kIgnored, TRUE);
            if (in->read(c)) {
                if (c == '=')
                    readConnectionToo = TRUE;
                else
                    in->putBack(c);
            }
        } else {
            setFlag(kIgnored, FALSE);
            if (got && c == '=') {
                // No value was stored, so it comes from the connection alone.
                readConnectionToo = TRUE;
            } else {
                if (got) in->putBack(c);
                if (!readValue(in)) {
                    SoReadError::post(in, "Couldn't read value for field \"%s\"", name.getString());
                    return FALSE;
                }
                readValueOk = TRUE;
                setFlag(kDefault, FALSE);
                got = in->read(c);
                if (got && c == '~') {
                    setFlag(kIgnored, TRUE);
                    got = in->read(c);
                }
                if (got && c == '=')
                    readConnectionToo = TRUE;
                else if (got)
                    in->putBack(c);
            }
        }
    }

    if (readConnectionToo && !readConnection(in)) return FALSE;

    enableNotify(notifying);
    restore.notifying = notifying;
    // FALSE keeps the default flag that was just read. Without a value, there is only the
    // connection to announce.
    if (readValueOk)
        valueChanged(FALSE);
    else
        startNotify();
    return TRUE;
}

SbBool SoField::readConnection(SoInput* in) {
    SoBase* base = nullptr;
    if (!SoBase::readConnectionSource(in, base, SoFieldContainer::getClassTypeId())) return FALSE;
    if (base == nullptr) {
        SoReadError::post(in, "Missing node or engine name in connection specification");
        return FALSE;
    }
    auto* container = static_cast<SoFieldContainer*>(base);
    // Holds the source during the attempt. The count seen at the end then shows whether anything
    // else refers to it.
    container->ref();
    auto connect = [&]() -> SbBool {
        // Text has a period between the source and the name; binary data goes straight to the
        // name.
        if (!in->isBinary() && !soExpectChar(in, '.')) return FALSE;
        SbName name;
        if (!in->read(name, TRUE)) {
            SoReadError::post(in, "Premature end of file before connection was read");
            return FALSE;
        }

        const char* typeName = container->getTypeId().getName().getString();
        if (container->isOfType(SoGlobalField::getClassTypeId())) {
            auto* global = static_cast<SoGlobalField*>(container);
            // A global field's container is reached by the name of its one field, so the name
            // after the period has to repeat it.
            if (name != global->getName()) {
                SoReadError::post(in, "Wrong field name (\"%s\") for global field \"%s\"",
                                  name.getString(), global->getName().getString());
                return FALSE;
            }
            if (!connectFrom(global->getMyField())) {
                SoReadError::post(in, "Can't connect to global field \"%s\"", name.getString());
                return FALSE;
            }
            return TRUE;
        }
        // Fields are looked up before outputs, so if an engine uses one name for both, the field
        // wins.
        SoField* field = container->getField(name);
        if (container->isOfType(SoEngine::getClassTypeId())) {
            if (field == nullptr) {
                SoEngineOutput* output = static_cast<SoEngine*>(container)->getOutput(name);
                if (output == nullptr) {
                    SoReadError::post(in, "No such field or output \"%s\" in engine %s",
                                      name.getString(), typeName);
                    return FALSE;
                }
                if (!connectFrom(output)) {
                    SoReadError::post(in, "Can't connect to engine output \"%s.%s\"", typeName,
                                      name.getString());
                    return FALSE;
                }
                return TRUE;
            }
        } else if (!container->isOfType(SoNode::getClassTypeId())) {
            SoReadError::post(in, "Trying to connect to a %s", typeName);
            return FALSE;
        } else if (field == nullptr) {
            SoReadError::post(in, "No such field \"%s\" in node %s", name.getString(), typeName);
            return FALSE;
        }
        if (!connectFrom(field)) {
            SoReadError::post(in, "Can't connect to field \"%s.%s\"", typeName, name.getString());
            return FALSE;
        }
        return TRUE;
    };
    SbBool ok = connect();
    if (ok) {
        // Being connected to a field takes no reference on that field's container. A count of 1
        // therefore means that nothing else holds the source yet, and the input keeps it until it
        // is closed, which gives the rest of the file time to use it.
        if (container->getRefCount() == 1) in->holdUntilClosed(container);
        container->unrefNoDelete();
    } else {
        // A source read only for this connection goes with it.
        if (container->getRefCount() == 1) in->removeReferencesTo(container);
        container->unref();
    }
    return ok;
}

void SoField::write(SoOutput* out, const SbName& name) const {
    if (out->getStage() == SoOutput::COUNT_REFS) {
        countWriteRefs(out);
        return;
    }
    // Brings the value and flags up to date before they are examined.
    evaluate();

    SbBool writeConn = FALSE;
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    // VRML97 files carry connections as ROUTE statements, not after values.
    const bool vrml = hooks.isWritingVRML != nullptr && hooks.isWritingVRML();
    if (!vrml && isConnected() && isConnectionEnabled()) {
        AuditorInfo* info = auditorInfo();
        if (has(kFromEngine) || has(kConverted)) {
            writeConn = TRUE;
        } else {
            SoFieldContainer* source = info->field->getContainer();
            // A connection to a field is written only if the container of that field is written
            // too. A source engine has no such condition and is written along with the connection.
            writeConn = source != nullptr && source->shouldWrite();
        }
    }

    if (out->isBinary()) {
        out->write(name.getString());
        // Binary data has the value even for a field at its default, because read expects one
        // ahead of the flags.
        writeValue(out);
        uint16_t flags = 0;
        if (isIgnored()) flags |= 1;
        if (writeConn) flags |= 2;
        if (isDefault()) flags |= 4;
        out->write(flags);
        if (writeConn) writeConnection(out);
        return;
    }

    // Text leaves out a field that is at its default, not ignored and without a connection to
    // write, as reading would give the same state without it.
    if (!writeConn && isDefault() && !isIgnored()) return;
    out->indent();
    out->write(name.getString());
    out->write(out->isCompact() ? ' ' : '\t');
    if (!isDefault()) writeValue(out);
    // Gives a lone tilde for a default field and a value, a space and a tilde for any other; read
    // accepts both.
    if (isIgnored()) out->write(isDefault() ? "~" : " ~");
    if (writeConn) {
        writeConnection(out);  // ends its own line
        return;
    }
    if (out->getAnnotation() & SoOutput::ADDRESSES) {
        char text[48];
        snprintf(text, sizeof text, " # %#lx",
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
        out->write(text);
    }
    out->write(out->isCompact() ? ' ' : '\n');
}

void SoField::writeConnection(SoOutput* out) const {
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    if (hooks.isWritingVRML != nullptr && hooks.isWritingVRML()) return;
    SoFieldContainer* container;
    SbName name;
    if (!getConnectionInfo(container, name)) return;
    const bool annotate = (out->getAnnotation() & SoOutput::ADDRESSES) != 0;
    if (!out->isBinary()) {
        out->write(" =");
        if (annotate) {
            char text[48];
            snprintf(text, sizeof text, " # %#lx",
                     static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
            out->write(text);
        }
        out->write('\n');
    }
    out->incrementIndent();
    // Puts the source in place, either in full or as a reference if it was written before. The
    // period and the name that readConnection looks for come after it.
    container->writeInstance(out);
    if (!out->isBinary()) {
        out->indent();
        out->write(". ");
    }
    out->write(name.getString());
    if (annotate) {
        const void* source = container->getField(name);
        if (source == nullptr && container->isOfType(SoEngine::getClassTypeId()))
            source = static_cast<SoEngine*>(container)->getOutput(name);
        char text[48];
        snprintf(text, sizeof text, " # %#lx",
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(source)));
        out->write(text);
    }
    if (!out->isBinary()) out->write('\n');
    out->decrementIndent();
}

// The counting pass for write. It has to make the same choice of source as writeConnection, so
// that what is written later has been counted.
void SoField::countWriteRefs(SoOutput* out) const {
    if (!isConnected()) return;
    AuditorInfo* info = auditorInfo();
    // An engine source gets an ordinary reference, because the connection writes it. The container
    // of a source field is counted with TRUE, as used by a connection only, and write asks its
    // shouldWrite before storing the connection.
    if (has(kFromEngine) || has(kConverted)) {
        SoFieldContainer* container;
        SbName name;
        if (getConnectionInfo(container, name)) container->addWriteReference(out, false);
    } else {
        SoFieldContainer* source = info->field->getContainer();
        if (source != nullptr) source->addWriteReference(out, true);
    }
}
