/*
 * Manages the life, names, notification and write marks of objects derived from SoBase. A
 * reference count that drops to zero runs destroy(), which tells sensors before deleting. Names
 * live in two dictionaries that addName and removeName change together with a flag bit, so lookups
 * work in both directions. During a write, addWriteReference marks objects while counting, and
 * shouldWrite reads those marks to decide what is written and what is shared.
 */
#include <scenecore/SoBase.h>

#include <scenecore/SbDict.h>
#include <scenecore/SoBaseList.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoDataSensor.h>
#include <scenecore/SoError.h>
#include <scenecore/SoVRMLHooks.h>

#include <string>

SoType SoBase::classTypeId = SoType::badType();
uint32_t SoBase::currentWriteCounter = 0;
SbString SoBase::instancePrefix("+");

namespace {

// Name text -> list of the objects bearing it, in the order they were named.
SbDict& nameObjDict() {
    static SbDict dict(251);
    return dict;
}

// Object -> its name text.
SbDict& objNameDict() {
    static SbDict dict(251);
    return dict;
}

}  // namespace

void SoBase::initClass() {
    classTypeId = SoType::createType(SoType::badType(), "Base");
}

SoBase::SoBase() = default;

SoBase::~SoBase() {
    // The name dictionary holds bare pointers, so a dying object must take itself out.
    if ((state_ & kHasNameBit) != 0) {
        SbName name = getName();
        if (!!name)
            removeName(this, name.getString());
    }
}

void SoBase::unref() const {
    if (--refCount_ == 0)
        const_cast<SoBase*>(this)->destroy();
}

void SoBase::destroy() {
    // Sensors usually detach themselves, so re-clamp to the shrinking list.
    for (int i = auditors_.getLength() - 1; i >= 0; --i) {
        // One dyingReference() can detach several sensors. If five auditors shrink to two, i
        // becomes 3, is set to 2, and the loop's decrement resumes at 1, the last one left.
        if (i >= auditors_.getLength()) {
            i = auditors_.getLength();
            continue;
        }
        SoNotRec::Type type = auditors_.getType(i);
        if (type == SoNotRec::SENSOR)
            static_cast<SoDataSensor*>(auditors_.getObject(i))->dyingReference();
        else
            SoDebugError::post("(internal) SoBase::destroy", "Got an auditor of type %d", static_cast<int>(type));
    }
    delete this;
}

void SoBase::startNotify() {
    SoNotList list;
    SoNotRec rec(this);
    SoDB::startNotify();
    list.append(&rec);
    notify(&list);
    SoDB::endNotify();
}

void SoBase::notify(SoNotList* list) {
    auditors_.notify(list);
}

void SoBase::removeAuditor(void* auditor, SoNotRec::Type type) {
    auditors_.remove(auditors_.find(auditor, type));
}

SbName SoBase::getName() const {
    if ((state_ & kHasNameBit) == 0)
        return SbName();
    void* text;
    if (!objNameDict().find(SbDict::keyOf(this), text))
        return SbName();
    return SbName(static_cast<const char*>(text));
}

void SoBase::setName(const SbName& newName) {
    // The old name goes first, so an object has at most one; an empty new name leaves it unnamed.
    SbName oldName = getName();
    if (!!oldName)
        removeName(this, oldName.getString());
    if (!newName)
        return;

    const char* text = newName.getString();
    bool valid = SbName::isBaseNameStartChar(text[0]);
    for (const char* c = text + 1; valid && *c != '\0'; ++c)
        valid = SbName::isBaseNameChar(*c);
    if (valid) {
        addName(this, text);
        return;
    }
    std::string corrected;
    // A bad first character gets an underscore in front and is itself kept if valid further on:
    // where a digit may not start a name but may follow, "3d" becomes "_3d".
    if (!SbName::isBaseNameStartChar(text[0]))
        corrected += '_';
    for (const char* c = text; *c != '\0'; ++c)
        corrected += SbName::isBaseNameChar(*c) ? *c : '_';
    addName(this, SbName(corrected.c_str()).getString());
}

void SoBase::addName(SoBase* object, const char* name) {
    // The interned text is the key, so equal names share one list.
    const char* interned = SbName(name).getString();
    object->state_ |= kHasNameBit;
    void* list;
    // The first bearer of a name creates its list; removeName deletes the list with the last
    // bearer.
    if (!nameObjDict().find(SbDict::keyOf(interned), list)) {
        list = new SbPList;
        nameObjDict().enter(SbDict::keyOf(interned), list);
    }
    static_cast<SbPList*>(list)->append(object);
    objNameDict().enter(SbDict::keyOf(object), const_cast<char*>(interned));
}

void SoBase::removeName(SoBase* object, const char* name) {
    const char* interned = SbName(name).getString();
    object->state_ &= ~kHasNameBit;
    void* list;
    if (nameObjDict().find(SbDict::keyOf(interned), list)) {
        SbPList* objects = static_cast<SbPList*>(list);
        objects->remove(objects->find(object));
        if (objects->getLength() == 0) {
            nameObjDict().remove(SbDict::keyOf(interned));
            delete objects;
        }
    }
    objNameDict().remove(SbDict::keyOf(object));
}

SoBase* SoBase::getNamedBase(const SbName& name, SoType type) {
    void* list;
    if (!nameObjDict().find(SbDict::keyOf(name.getString()), list))
        return nullptr;
    SbPList* objects = static_cast<SbPList*>(list);
    // Searched from the end, so the most recently named object of a fitting type wins.
    for (int i = objects->getLength() - 1; i >= 0; --i) {
        SoBase* object = static_cast<SoBase*>(objects->get(i));
        if (object->isOfType(type))
            return object;
    }
    return nullptr;
}

int SoBase::getNamedBases(const SbName& name, SoBaseList& result, SoType type) {
    void* list;
    if (!nameObjDict().find(SbDict::keyOf(name.getString()), list))
        return 0;
    SbPList* objects = static_cast<SbPList*>(list);
    int count = 0;
    for (int i = objects->getLength() - 1; i >= 0; --i) {
        SoBase* object = static_cast<SoBase*>(objects->get(i));
        if (object->isOfType(type)) {
            result.append(object);
            ++count;
        }
    }
    return count;
}

const char* SoBase::getFileFormatName() const {
    return getTypeId().getName().getString();
}

void SoBase::addWriteReference(SoOutput*, bool isFromField) {
    if (isFromField) {
        // A field reference leaves only this bit: it neither counts the object into the write nor
        // marks it as shared.
        state_ |= kConnectionRefBit;
        return;
    }
    if (countedInThisWrite()) {
        state_ |= kMultiRefBit;
    } else {
        // The first plain reference stamps the current counter and clears the multiple mark of an
        // earlier write; a second one finds the stamp and sets the mark.
        state_ = (state_ & ~(kWriteCounterMask | kMultiRefBit)) | (currentWriteCounter & kWriteCounterMask);
    }
}

bool SoBase::shouldWrite() {
    if (countedInThisWrite()) {
        // A field reference on top of a counted one makes a second use, so the object becomes
        // shared.
        if ((state_ & kConnectionRefBit) != 0) {
            state_ &= ~kConnectionRefBit;
            state_ |= kMultiRefBit;
        }
        return true;
    }
    // Not counted, so not written; the bit is dropped to keep it from affecting a later write.
    state_ &= ~kConnectionRefBit;
    return false;
}

SoVRMLHooks& SoVRMLHooks::get() {
    static SoVRMLHooks hooks;
    return hooks;
}
