/*
 * Keeps the fields of one node as an indexed list: built-in fields take the indices below
 * numBuiltIn_, and interface fields added at run time follow them. Access kinds and reference
 * counts lie in vectors parallel to that list, so a field is entered and removed in step with
 * them. An interface field removed while others still hold it moves to removed_, where addField
 * can bring it back or the last unrefField deletes it. Declarations read from a file become new
 * entries and are written out again grouped by kind.
 */
#include <scenecore/ZvFieldData.h>

#include <scenecore/SoError.h>
#include <scenecore/SoField.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoVRMLHooks.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvSFNode.h>

#include <cstdio>

ZvFieldData::ZvFieldData(ZvNode* node) : node_(node) {}

ZvFieldData::~ZvFieldData() {
    // Interface fields are deleted here whatever their count; those below numBuiltIn_ are skipped
    // because they belong to the node object. Fields in removed_ have already left the list, so
    // the two loops do not meet the same field.
    for (int i = getNumFields() - 1; i >= numBuiltIn_; --i) delete getField(node_, i);
    for (const Removed& entry : removed_) delete entry.field;
}

// A negative count becomes zero, which removeField relies on: a failed lookup gives -1, and that
// must lie below numBuiltIn_.
void ZvFieldData::setNumBuiltInFields(int count) { numBuiltIn_ = count < 0 ? 0 : count; }

const char* ZvFieldData::getAccessKeyword(int access) {
    switch (access) {
        case ZvNode::FIELD: return "field";
        case ZvNode::EXPOSED_FIELD: return "exposedField";
        case ZvNode::EVENT_IN: return "eventIn";
        case ZvNode::EVENT_OUT: return "eventOut";
        default: return "???";
    }
}

// ---- entries ----

void ZvFieldData::addField(const SbName& name, SoField* field, ZvNode::FieldAccess access,
                           int notify) {
    // Putting back a field that was removed while still held restores its count. A field removed
    // at count 3 waits in removed_ with 2 and returns here with 2 + 1 = 3. Its removed_ entry has
    // to go, or the destructor would delete the field twice.
    if (field == nullptr) return;
    int refCount = 1;
    int removed = findRemoved(field);
    if (removed >= 0) {
        refCount = removed_[static_cast<size_t>(removed)].count + 1;
        removed_.erase(removed_.begin() + removed);
    }
    enter(name, field, access, refCount, notify);
}

SoField* ZvFieldData::addField(const SbName& name, SoType type, ZvNode::FieldAccess access,
                               int notify) {
    if (type.isBad() || !type.isDerivedFrom(SoField::getClassTypeId())) return nullptr;
    auto* field = static_cast<SoField*>(type.createInstance());
    if (field == nullptr) return nullptr;
    ZvDB::initializeFieldValue(field);
    field->setContainer(node_);
    field->setDefault(FALSE);
    enter(name, field, access, 1, notify);
    return field;
}

void ZvFieldData::enter(const SbName& name, SoField* field, ZvNode::FieldAccess access,
                        int refCount, int notify) {
    SoFieldData::addField(node_, name.getString(), field);
    entered_.push_back(field);
    access_.push_back(access);
    refCounts_.push_back(refCount);
    // A node-valued interface field holds children of the node.
    if (field->isOfType(ZvSFNode::getClassTypeId()))
        node_->registerSFNode(static_cast<ZvSFNode*>(field));
    else if (field->isOfType(ZvMFNode::getClassTypeId()))
        node_->registerMFNode(static_cast<ZvMFNode*>(field));
    if (notify && getNumFields() - 1 >= numBuiltIn_) {
        ZvDBChangeData data;
        data.type = ZvDBChangeData::INTERFACE_FIELD_ADDED;
        data.node = node_;
        data.field = field;
        ZvDB::invokeChangeCallbacks(&data);
    }
}

SbBool ZvFieldData::removeField(const SbName& name) {
    int index = findFieldByName(name);
    // Built-in fields are members of the node class: they stay.
    if (index < numBuiltIn_) return FALSE;
    reallyRemoveField(index);
    return TRUE;
}

// Drops the list's own reference along with the entry. At count 1 nobody else holds the field and
// it is deleted; at count 3 it goes to removed_ with 2 left for the other holders.
void ZvFieldData::reallyRemoveField(int index) {
    // The change callbacks run while the field still has its index, name and registration with the
    // node, so a listener can look it up.
    SoField* field = getField(node_, index);
    ZvDBChangeData data;
    data.type = ZvDBChangeData::INTERFACE_FIELD_REMOVED;
    data.node = node_;
    data.field = field;
    ZvDB::invokeChangeCallbacks(&data);
    if (field->isOfType(ZvSFNode::getClassTypeId()))
        node_->unregisterSFNode(static_cast<ZvSFNode*>(field));
    else if (field->isOfType(ZvMFNode::getClassTypeId()))
        node_->unregisterMFNode(static_cast<ZvMFNode*>(field));

    const int refCount = refCounts_[static_cast<size_t>(index)];
    const SbName name = getFieldName(index);
    SoFieldData::removeField(index);
    access_.erase(access_.begin() + index);
    refCounts_.erase(refCounts_.begin() + index);
    // Still held (by undo records): kept with the other holders' count.
    if (refCount != 1)
        removed_.push_back({field, refCount - 1, name});
    else
        delete field;
}

void ZvFieldData::refField(SoField* field) {
    int index = findFieldByPointer(field);
    if (index >= 0) {
        ++refCounts_[static_cast<size_t>(index)];
        return;
    }
    int removed = findRemoved(field);
    if (removed >= 0) ++removed_[static_cast<size_t>(removed)].count;
}

void ZvFieldData::unrefField(SoField* field) {
    int index = findFieldByPointer(field);
    if (index >= 0) {
        // Count 1 is the list's own reference, so giving it up removes and deletes an interface
        // field. A built-in field stays at 1, since it lives as long as the node.
        if (refCounts_[static_cast<size_t>(index)] == 1) {
            if (index >= numBuiltIn_) reallyRemoveField(index);
        } else {
            --refCounts_[static_cast<size_t>(index)];
        }
        return;
    }
    int removed = findRemoved(field);
    if (removed < 0) return;
    Removed& entry = removed_[static_cast<size_t>(removed)];
    // In removed_ the count covers outside holders only, so the field goes at 0 and not at 1.
    if (--entry.count > 0) return;
    delete entry.field;
    removed_.erase(removed_.begin() + removed);
}

int ZvFieldData::findFieldByName(const SbName& name) const {
    for (int i = 0; i < getNumFields(); ++i)
        if (getFieldName(i) == name) return i;
    return -1;
}

int ZvFieldData::findFieldByPointer(const SoField* field) const {
    for (int i = 0; i < getNumFields(); ++i)
        if (getField(node_, i) == field) return i;
    return -1;
}

int ZvFieldData::findRemoved(const SoField* field) const {
    for (size_t i = 0; i < removed_.size(); ++i)
        if (removed_[i].field == field) return static_cast<int>(i);
    return -1;
}

ZvNode::FieldAccess ZvFieldData::getFieldAccess(int index) const {
    // The bounds are those of access_, and the -1 of a failed search also ends up as NO_ACCESS.
    if (index < 0 || index >= static_cast<int>(access_.size())) return ZvNode::NO_ACCESS;
    return access_[static_cast<size_t>(index)];
}

int ZvFieldData::getFieldRefCount(int index) const {
    if (index < 0 || index >= static_cast<int>(refCounts_.size())) return 0;
    return refCounts_[static_cast<size_t>(index)];
}

void ZvFieldData::copyFieldDescriptions(const ZvFieldData* source) {
    if (source == nullptr) return;
    // Only descriptions travel: each interface field is made anew from its type with a count of 1,
    // so source and copy share no field and no value.
    for (int i = source->numBuiltIn_; i < source->getNumFields(); ++i) {
        addField(source->getFieldName(i), source->getField(source->node_, i)->getTypeId(),
                 source->getFieldAccess(i), FALSE);
    }
}

// ---- reading ----

SbBool ZvFieldData::readDescriptions(SoInput* in, SbBool readValues, SbBool allowIS) {
    for (;;) {
        SbName keyword;
        if (!in->read(keyword, TRUE) || !keyword) return TRUE;
        ZvNode::FieldAccess access;
        if (keyword == "eventIn")
            access = ZvNode::EVENT_IN;
        else if (keyword == "eventOut")
            access = ZvNode::EVENT_OUT;
        else if (keyword == "exposedField")
            access = ZvNode::EXPOSED_FIELD;
        else if (keyword == "field")
            access = ZvNode::FIELD;
        else {
            // The caller reads "]" or the node's fields next.
            in->putBack(keyword.getString());
            return TRUE;
        }
        if (!readDescription(in, keyword, access, readValues, allowIS)) return FALSE;
    }
}

SbBool ZvFieldData::readDescription(SoInput* in, const SbName& keyword, ZvNode::FieldAccess access,
                                    SbBool readValues, SbBool allowIS) {
    SbName typeName, fieldName;
    if (!in->read(typeName, TRUE) || !typeName || !in->read(fieldName, TRUE) || !fieldName) {
        SoReadError::post(in, "Bad %s description", keyword.getString());
        return FALSE;
    }
    SoType type = SoType::fromName(typeName);
    if (type.isBad() || !type.isDerivedFrom(SoField::getClassTypeId()) ||
        !type.canCreateInstance()) {
        SoReadError::post(in, "Bad type for %s: \"%s\"", keyword.getString(), typeName.getString());
        return FALSE;
    }
    // The search covers built-in fields as well, so a declaration cannot reuse the name of one.
    if (findFieldByName(fieldName) >= 0) {
        SoReadError::post(in, "Duplicate interface field name: \"%s\"", fieldName.getString());
        return FALSE;
    }
    SoField* field = addField(fieldName, type, access, FALSE);
    if (field == nullptr) return FALSE;

    // The hook needs the field object, which is why the field is entered first. If the hook takes
    // an IS, no value is read; a nonzero error fails the declaration, and otherwise an ordinary
    // value may follow.
    if (allowIS) {
        SoVRMLHooks& hooks = SoVRMLHooks::get();
        int error = 0;
        if (hooks.readIS != nullptr && hooks.readIS(in, fieldName, field, error)) return TRUE;
        if (error != 0) return FALSE;
    }
    if (!readValues || (access != ZvNode::FIELD && access != ZvNode::EXPOSED_FIELD)) return TRUE;
    // Notification is off while the value is read, so that filling a field from the file does not
    // look like a change to the node. The former setting returns even when reading fails.
    SbBool notifying = node_->enableNotify(FALSE);
    SbBool ok = field->read(in, fieldName);
    node_->enableNotify(notifying);
    return ok;
}

// ---- writing ----

namespace {
// Declarations are grouped in this order and keep index order within a kind: field a, eventIn b,
// eventOut c, field d are written as b, c, a, d.
const ZvNode::FieldAccess kDeclarationOrder[] = {ZvNode::EVENT_IN, ZvNode::EVENT_OUT,
                                                 ZvNode::EXPOSED_FIELD, ZvNode::FIELD};
}  // namespace

void ZvFieldData::write(SoOutput* out, SbBool writeValues) const {
    const int count = getNumFields();
    // The counting stage visits values under the same access test that writeDescription uses. The
    // two must agree, or references inside the values would be counted for output that never
    // comes.
    if (out->getStage() == SoOutput::COUNT_REFS) {
        for (int i = numBuiltIn_; i < count; ++i) {
            ZvNode::FieldAccess access = getFieldAccess(i);
            if (writeValues && (access == ZvNode::FIELD || access == ZvNode::EXPOSED_FIELD))
                getField(node_, i)->countWriteRefs(out);
        }
    } else {
        for (ZvNode::FieldAccess kind : kDeclarationOrder) {
            for (int i = numBuiltIn_; i < count; ++i)
                if (getFieldAccess(i) == kind) writeDescription(out, i, writeValues);
        }
    }
    for (int i = 0; i < numBuiltIn_ && i < count; ++i) {
        SoField* field = getField(node_, i);
        if (field->shouldWrite()) field->write(out, getFieldName(i));
    }
}

void ZvFieldData::writeValuesByKind(SoOutput* out, const SoFieldContainer* container) const {
    const int count = getNumFields();
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    for (ZvNode::FieldAccess kind : kDeclarationOrder) {
        for (int i = 0; i < count; ++i) {
            // Access kinds come from this table but fields from container, so container must have
            // its fields at the same indices.
            if (getFieldAccess(i) != kind) continue;
            SoField* field = getField(container, i);
            if (hooks.writeIS != nullptr) {
                bool mapsValue = false;
                if (hooks.writeIS(out, field, getFieldName(i), nullptr, mapsValue) && mapsValue)
                    continue;
            }
            // A container that is not built in gets each remaining field written, even one whose
            // shouldWrite() is false.
            if (!container->getIsBuiltIn() || field->shouldWrite())
                field->write(out, getFieldName(i));
        }
    }
}

void ZvFieldData::writeDescription(SoOutput* out, int index, SbBool writeValues) const {
    if (index < 0 || index >= getNumFields()) return;
    const ZvNode::FieldAccess access = getFieldAccess(index);
    const char* keyword = getAccessKeyword(access);
    SoField* field = getField(node_, index);
    const SbName& name = getFieldName(index);

    // Inside a PROTO body being written, a field mapped by IS is declared
    // with its IS statement.
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    bool mapsValue = false;
    if (hooks.writeIS != nullptr && hooks.writeIS(out, field, name, keyword, mapsValue)) return;

    out->indent();
    if (ZvDB::isIndentationEnabled()) {
        // The pad width is the length of exposedField, so field gets seven blanks and the type
        // names line up. The buffer easily holds 12 characters and the terminator.
        char padded[32];
        std::snprintf(padded, sizeof padded, "%-12s", keyword);
        out->write(padded);
    } else {
        out->write(keyword);
    }
    out->write(' ');
    out->write(field->getTypeId().getName().getString());
    out->write('\t');
    out->write(name.getString());
    if (writeValues && (access == ZvNode::FIELD || access == ZvNode::EXPOSED_FIELD)) {
        out->write('\t');
        field->writeValueOnly(out);
    }
    out->write('\n');
}
