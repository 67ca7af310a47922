#include <scenecore/SoFieldContainer.h>

#include <scenecore/SbDict.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>

#include "SoTextBuffer.h"

#include <cstdlib>
#include <cstring>
#include <string>

SoType SoFieldContainer::classTypeId = SoType::badType();

namespace {

// Innermost copy dictionary first; each maps a container to its copy.
SbPList* copyDictList = nullptr;

SbDict* frontDict() {
    return copyDictList != nullptr && copyDictList->getLength() > 0
               ? static_cast<SbDict*>(copyDictList->get(0))
               : nullptr;
}

}  // namespace

void SoFieldContainer::initClass() {
    classTypeId = SoType::createType(SoBase::getClassTypeId(), "FieldContainer");
}

SoFieldContainer::SoFieldContainer() = default;

SoFieldContainer::~SoFieldContainer() = default;

void SoFieldContainer::notify(SoNotList* list) {
    if (!notifyEnabled_) return;
    switch (list->getLastRec()->getType()) {
        case SoNotRec::CONTAINER: SoBase::notify(list); break;
        case SoNotRec::PARENT: {
            SoNotRec rec(this);
            list->append(&rec);
            SoBase::notify(list);
            break;
        }
        default: break;
    }
}

int SoFieldContainer::getFields(SoFieldList& list) const {
    const SoFieldData* data = getFieldData();
    if (data == nullptr) return 0;
    int count = data->getNumFields();
    for (int i = 0; i < count; ++i) list.append(data->getField(this, i));
    return count;
}

SoField* SoFieldContainer::getField(const SbName& fieldName) const {
    const SoFieldData* data = getFieldData();
    if (data == nullptr) return nullptr;
    for (int i = 0; i < data->getNumFields(); ++i)
        if (data->getFieldName(i) == fieldName) return data->getField(this, i);
    return nullptr;
}

SbBool SoFieldContainer::getFieldName(const SoField* field, SbName& fieldName) const {
    const SoFieldData* data = getFieldData();
    if (data == nullptr) return FALSE;
    int index = data->getIndex(this, field);
    if (index < 0) return FALSE;
    fieldName = data->getFieldName(index);
    return TRUE;
}

void SoFieldContainer::setToDefaults() {
    const SoFieldData* data = getFieldData();
    auto* fresh = static_cast<SoFieldContainer*>(getTypeId().createInstance());
    if (data == nullptr || fresh == nullptr) return;
    fresh->ref();
    data->overlay(this, fresh, FALSE);
    fresh->unref();
}

SbBool SoFieldContainer::hasDefaultValues() const {
    auto* fresh = static_cast<SoFieldContainer*>(getTypeId().createInstance());
    if (fresh == nullptr) return FALSE;
    fresh->ref();
    SbBool same = fieldsAreEqual(fresh);
    fresh->unref();
    return same;
}

SbBool SoFieldContainer::fieldsAreEqual(const SoFieldContainer* other) const {
    const SoFieldData* data = getFieldData();
    if (data == nullptr)
        return other->getFieldData() == nullptr || other->getFieldData()->getNumFields() == 0;
    return data->isSame(this, other);
}

void SoFieldContainer::copyFieldValues(const SoFieldContainer* from, SbBool copyConnections) {
    const SoFieldData* data = getFieldData();
    if (data != nullptr) data->overlay(this, from, copyConnections);
}

SbBool SoFieldContainer::set(const char* fieldDataString, SoInput* dictIn) {
    const SoFieldData* data = getFieldData();
    if (data == nullptr) return FALSE;
    SoInput in(dictIn);
    in.setBuffer(fieldDataString, fieldDataString != nullptr ? std::strlen(fieldDataString) : 0);
    SbBool notBuiltIn;
    return data->read(&in, this, FALSE, notBuiltIn);
}

void SoFieldContainer::get(SbString& fieldDataString, SoOutput* dictOut) {
    const SoFieldData* data = getFieldData();
    if (data == nullptr) {
        fieldDataString.makeEmpty();
        return;
    }
    SoOutput out(dictOut);
    SoTextBuffer<2>::attach(out);
    SoBase::incrementCurrentWriteCounter();
    out.setStage(SoOutput::COUNT_REFS);
    data->write(&out, this);
    out.setStage(SoOutput::WRITE);
    data->write(&out, this);
    fieldDataString = SoTextBuffer<2>::text(out);
}

bool SoFieldContainer::readInstance(SoInput* in, unsigned short) {
    const SoFieldData* data = getFieldData();
    if (data == nullptr) return true;
    SbBool notBuiltIn;
    return data->read(in, this, TRUE, notBuiltIn) != FALSE;
}

void SoFieldContainer::writeInstance(SoOutput* out) {
    if (out->getStage() == SoOutput::COUNT_REFS) {
        addWriteReference(out, false);
        return;
    }
    if (writeHeader(out, FALSE, FALSE)) return;
    if (const SoFieldData* data = getFieldData()) data->write(out, this);
    writeFooter(out);
}

void SoFieldContainer::addWriteReference(SoOutput* out, bool isFromField) {
    bool counted = countedInThisWrite();
    SoBase::addWriteReference(out, isFromField);
    if (!isFromField && !counted) {
        if (const SoFieldData* data = getFieldData()) data->write(out, this);
    }
}

void SoFieldContainer::initCopyDict() {
    if (copyDictList == nullptr) copyDictList = new SbPList;
    copyDictList->insert(new SbDict(251), 0);
}

void SoFieldContainer::addCopy(const SoFieldContainer* original, const SoFieldContainer* copy) {
    SbDict* dict = frontDict();
    if (dict == nullptr) return;
    copy->ref();
    // The flag marks the copy's contents as not copied yet.
    const_cast<SoFieldContainer*>(copy)->notifyEnabled_ = FALSE;
    dict->enter(SbDict::keyOf(original), const_cast<SoFieldContainer*>(copy));
}

SoFieldContainer* SoFieldContainer::checkCopy(const SoFieldContainer* original) {
    SbDict* dict = frontDict();
    void* copy;
    if (dict == nullptr || !dict->find(SbDict::keyOf(original), copy)) return nullptr;
    return static_cast<SoFieldContainer*>(copy);
}

SoFieldContainer* SoFieldContainer::findCopy(const SoFieldContainer* original,
                                             SbBool copyConnections) {
    SoFieldContainer* copy = checkCopy(original);
    if (copy == nullptr) return nullptr;
    if (!copy->notifyEnabled_) {
        copy->notifyEnabled_ = TRUE;
        copy->copyContents(original, copyConnections);
    }
    return copy;
}

void SoFieldContainer::copyDone() {
    SbDict* dict = frontDict();
    if (dict == nullptr) return;
    SbPList keys, copies;
    dict->makePList(keys, copies);
    for (int i = 0; i < copies.getLength(); ++i) {
        auto* copy = static_cast<SoFieldContainer*>(copies.get(i));
        copy->notifyEnabled_ = TRUE;
        copy->unref();
    }
    delete dict;
    copyDictList->remove(0);
}

void SoFieldContainer::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    copyFieldValues(from, copyConnections);
    SbName name = from->getName();
    if (!!name) setName(name);
}

SoFieldContainer* SoFieldContainer::copyThroughConnection() const {
    return const_cast<SoFieldContainer*>(this);
}
