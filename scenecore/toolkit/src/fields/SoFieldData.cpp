/*
 * Keeps a table of a container's named fields and a table of enum names and values, and uses them
 * to read, write, compare and copy field values. Entries hold offsets, not pointers, so one table
 * can serve many containers and callers pass in the container they mean. Reading starts at the
 * container level, which deals with format versions and field descriptions, and ends at the read
 * by name, which handles one field. Writing emits the count in binary, then any descriptions, then
 * the values. A container that is not built in gets its table from the descriptions, so those have
 * to come before its values.
 */
#include <scenecore/SoFieldData.h>

#include <scenecore/SoEngine.h>
#include <scenecore/SoError.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoFieldConverter.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoVRMLHooks.h>

#include <cctype>
#include <cstring>
#include <string>

#include "SoMemberOffset.h"

// A field at address 0x1040 in a container at 0x1000 has offset 0x40. The offset is signed because
// a field created on the heap may lie below its container.
struct SoFieldData::FieldEntry {
    SbName name;
    // The field's address minus the container's.
    intptr_t offset;
};

// One enum type with its values and names in parallel arrays: names[i] belongs to values[i]. Slots
// from num up to arraySize are allocated but hold nothing meaningful.
struct SoFieldData::EnumEntry {
    SbName typeName;
    int num = 0;
    int arraySize = 0;
    int* values = nullptr;
    SbName* names = nullptr;

    EnumEntry() = default;
    // Allocates the full capacity of the source but copies only the used slots. Each entry needs
    // arrays of its own, because the destructor frees them.
    EnumEntry(const EnumEntry& other)
        : typeName(other.typeName),
          num(other.num),
          arraySize(other.arraySize),
          values(new int[other.arraySize]),
          names(new SbName[other.arraySize]) {
        for (int i = 0; i < num; ++i) {
            values[i] = other.values[i];
            names[i] = other.names[i];
        }
    }
    // Memberwise assignment would leave two entries freeing the same arrays.
    EnumEntry& operator=(const EnumEntry&) = delete;
    ~EnumEntry() {
        delete[] values;
        delete[] names;
    }
};

namespace {

// Names in enum tables carry no surrounding blanks.
SbName trimmedName(const char* text) {
    while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
    // Measured after the leading blanks are skipped, so text made only of blanks ends up with
    // length 0 and an empty name.
    size_t length = std::strlen(text);
    while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1]))) --length;
    return SbName(std::string(text, length).c_str());
}

// Whether a "[" follows (left in the input): only then is "fields" or
// "inputs" the keyword of a description list, not a child of that class.
bool startsList(SoInput* in) {
    char c;
    if (!in->read(c)) return false;
    in->putBack(c);
    return c == '[';
}

// With no hook installed, no container counts as a VRML node and the checks that depend on it are
// skipped.
bool isVRMLNode(const SoFieldContainer* container) {
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    return hooks.isVRMLNode != nullptr && hooks.isVRMLNode(container);
}

}  // namespace

SoFieldData::SoFieldData(const SoFieldData& other) { copy(&other); }

// A null source gives an empty table.
SoFieldData::SoFieldData(const SoFieldData* other) {
    if (other != nullptr) copy(other);
}

SoFieldData::~SoFieldData() { clear(); }

// Assigning a table to itself must do nothing, since clear() would destroy the entries before they
// could be copied.
SoFieldData& SoFieldData::operator=(const SoFieldData& other) {
    if (this != &other) {
        clear();
        copy(&other);
    }
    return *this;
}

// The lists hold untyped pointers, so each one is cast back to let the right destructor run. Only
// the entries are freed; the fields they refer to are left alone.
void SoFieldData::clear() {
    for (int i = 0; i < fields_.getLength(); ++i) delete static_cast<FieldEntry*>(fields_.get(i));
    for (int i = 0; i < enums_.getLength(); ++i) delete static_cast<EnumEntry*>(enums_.get(i));
    fields_.truncate(0);
    enums_.truncate(0);
}

// For a field that is a member of its class, the offset is the same in every instance. For a field
// allocated separately it holds for this container alone, so a table with such entries must not be
// used with another container.
void SoFieldData::addField(SoFieldContainer* container, const char* name, const SoField* field) {
    fields_.append(new FieldEntry{SbName(name), SoMemberOffset::of(field, container)});
}

// An index out of range is ignored. The entry goes, but the field object itself is not deleted.
void SoFieldData::removeField(int index) {
    if (index < 0 || index >= fields_.getLength()) return;
    delete static_cast<FieldEntry*>(fields_.get(index));
    fields_.remove(index);
}

// Appends to what is already there, which is why assignment clears first. Entries are duplicated,
// so the two tables can be changed and destroyed independently.
void SoFieldData::copy(const SoFieldData* other) {
    for (int i = 0; i < other->fields_.getLength(); ++i)
        fields_.append(new FieldEntry(*static_cast<const FieldEntry*>(other->fields_.get(i))));
    for (int i = 0; i < other->enums_.getLength(); ++i)
        enums_.append(new EnumEntry(*static_cast<const EnumEntry*>(other->enums_.get(i))));
}

// The index is not checked here, so it must lie between 0 and getNumFields() - 1.
const SbName& SoFieldData::getFieldName(int index) const {
    return static_cast<const FieldEntry*>(fields_.get(index))->name;
}

// Adds the stored offset to the given container, which must therefore be of the class, or the very
// instance, that the table was built for.
SoField* SoFieldData::getField(const SoFieldContainer* container, int index) const {
    return SoMemberOffset::at<SoField>(container,
                                       static_cast<const FieldEntry*>(fields_.get(index))->offset);
}

// Compares offsets, not names, so it finds the entry for exactly this field object and gives -1
// for a field the table does not know.
int SoFieldData::getIndex(const SoFieldContainer* container, const SoField* field) const {
    intptr_t offset = SoMemberOffset::of(field, container);
    for (int i = 0; i < fields_.getLength(); ++i)
        if (static_cast<const FieldEntry*>(fields_.get(i))->offset == offset) return i;
    return -1;
}

// Values are kept in the order of the calls, and the first value for a type name creates its
// entry. A value name given twice is stored twice.
void SoFieldData::addEnumValue(const char* typeName, const char* valueName, int value) {
    SbName type = trimmedName(typeName);
    SbName name = trimmedName(valueName);
    EnumEntry* entry = nullptr;
    for (int i = 0; i < enums_.getLength() && entry == nullptr; ++i) {
        auto* candidate = static_cast<EnumEntry*>(enums_.get(i));
        if (candidate->typeName == type) entry = candidate;
    }
    if (entry == nullptr) {
        entry = new EnumEntry;
        entry->typeName = type;
        entry->arraySize = 6;
        entry->values = new int[6];
        entry->names = new SbName[6];
        enums_.append(entry);
    }
    // The arrays grow by six slots when full: the seventh value of a type moves the first six into
    // arrays of 12.
    if (entry->num == entry->arraySize) {
        int size = entry->arraySize + 6;
        auto* values = new int[size];
        auto* names = new SbName[size];
        for (int i = 0; i < entry->num; ++i) {
            values[i] = entry->values[i];
            names[i] = entry->names[i];
        }
        // Pointers that getEnumData handed out earlier for this type dangle from here on.
        delete[] entry->values;
        delete[] entry->names;
        entry->values = values;
        entry->names = names;
        entry->arraySize = size;
    }
    entry->values[entry->num] = value;
    entry->names[entry->num] = name;
    ++entry->num;
}

// The name is trimmed as in addEnumValue, so both spellings meet. The arrays returned still belong
// to the table; an unknown type gives a count of 0 and null pointers.
void SoFieldData::getEnumData(const char* typeName, int& num, const int*& values,
                              const SbName*& names) const {
    SbName type = trimmedName(typeName);
    for (int i = 0; i < enums_.getLength(); ++i) {
        const auto* entry = static_cast<const EnumEntry*>(enums_.get(i));
        if (entry->typeName == type) {
            num = entry->num;
            values = entry->values;
            names = entry->names;
            return;
        }
    }
    num = 0;
    values = nullptr;
    names = nullptr;
}

// Reads all fields of one container. On return, notBuiltIn tells whether the input held field
// descriptions. In text the end of the fields is found by meeting a word that is no field; in
// binary a count gives it.
SbBool SoFieldData::read(SoInput* in, SoFieldContainer* container, SbBool errorOnUnknownField,
                         SbBool& notBuiltIn) const {
    notBuiltIn = FALSE;
    if (in->isBinary()) {
        if (in->getOTVersion() >= 2.1f) {
            uint16_t count;
            if (!in->read(count)) return FALSE;
            // The bit 0x4000 in the count says that descriptions come first. A stored 0x4003 thus
            // means three descriptions followed by three fields.
            if ((count & 0x4000) != 0) {
                count &= static_cast<uint16_t>(~0x4000);
                notBuiltIn = TRUE;
                if (!readFieldDescriptions(in, container, count)) return FALSE;
            }
            return readFieldsByCount(in, container, count);
        }
        // Before 2.1 the descriptions carry a count of their own, and whether they are present
        // depends on the container, not on a flag bit.
        if (in->getOTVersion() > 1.0f && !container->getIsBuiltIn()) {
            int32_t descriptions;
            if (!in->read(descriptions)) return FALSE;
            notBuiltIn = TRUE;
            if (!readFieldDescriptions(in, container, descriptions)) return FALSE;
        }
        // In this older layout a container without fields has no field count either, so reading
        // one would swallow data that belongs to what follows. The test has to come after the
        // descriptions, which may just have filled the table.
        if (getNumFields() == 0) return TRUE;
        int32_t count;
        if (!in->read(count)) return FALSE;
        return readFieldsByCount(in, container, count);
    }

    for (bool first = true;; first = false) {
        SbName name;
        if (!in->read(name, TRUE) || !name) return TRUE;
        // Only the first word can open a description list; later on, the same words are looked up
        // as ordinary field names.
        if (first && (name == "fields" || name == "inputs") && startsList(in)) {
            notBuiltIn = TRUE;
            if (!readFieldDescriptions(in, container, 0)) return TRUE;
            continue;
        }
        SbBool found;
        if (!read(in, container, name, found)) return FALSE;
        if (!found) {
            if (errorOnUnknownField) {
                SoReadError::post(in, "Unknown field \"%s\"", name.getString());
                return FALSE;
            }
            // The word may start something the caller understands, such as a child node, so it
            // goes back into the input and the fields end here without an error.
            in->putBack(name.getString());
            return TRUE;
        }
    }
}

// The count promises exactly this many fields, so a missing or unknown name is an error here,
// unlike in text, where it can end the list.
SbBool SoFieldData::readFieldsByCount(SoInput* in, SoFieldContainer* container, int count) const {
    if (count < 0) return FALSE;
    for (int i = 0; i < count; ++i) {
        SbName name;
        if (!in->read(name, TRUE) || !name) return FALSE;
        SbBool found;
        if (!read(in, container, name, found)) return FALSE;
        if (!found) {
            SoReadError::post(in, "Unknown field \"%s\"", name.getString());
            return FALSE;
        }
    }
    return TRUE;
}

// Reads the value of one named field. An unknown name returns TRUE with foundName FALSE and
// consumes nothing more, leaving the caller to decide whether that is an error.
SbBool SoFieldData::read(SoInput* in, SoFieldContainer* container, const SbName& fieldName,
                         SbBool& foundName) const {
    const SoFieldData* table = this;
    auto indexOf = [table](const SbName& name) {
        for (int i = 0; i < table->getNumFields(); ++i)
            if (table->getFieldName(i) == name) return i;
        return -1;
    };
    int index = indexOf(fieldName);
    SbBool viaEvent = FALSE;
    if (index < 0) {
        const char* text = fieldName.getString();
        size_t length = std::strlen(text);
        // The exact name was tried first. Now "set_size" and "size_changed" both lead to the field
        // "size", while a bare "set_" or "_changed" has no field name left and matches nothing.
        if (length > 4 && std::strncmp(text, "set_", 4) == 0)
            index = indexOf(SbName(text + 4));
        else if (length > 8 && std::strcmp(text + length - 8, "_changed") == 0)
            index = indexOf(SbName(std::string(text, length - 8).c_str()));
        viaEvent = index >= 0;
    }
    foundName = index >= 0;
    if (!foundName) return TRUE;

    SoField* field = table->getField(container, index);
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    // In text an IS reference may stand in place of a value. When the hook takes one there is no
    // value left to read; a nonzero error means that it tried and failed.
    if (!in->isBinary() && hooks.readIS != nullptr) {
        int error = 0;
        if (hooks.readIS(in, fieldName, field, error)) return TRUE;
        if (error != 0) return FALSE;
    }
    // The event spellings are accepted with IS alone, so without one the read fails and no value
    // is parsed.
    if (viaEvent) return FALSE;
    if (isVRMLNode(container) && hooks.getFieldAccess != nullptr) {
        int access = hooks.getFieldAccess(container, field);
        if (access == 2 || access == 3) {
            SoReadError::post(in, "Expected IS statement for event \"%s\"", fieldName.getString());
            return FALSE;
        }
    }
    return field->read(in, fieldName);
}

// Parses pairs of type name and field name. When the table may not be filled, the pairs are still
// consumed so that the input stands at the first value. The count matters in binary only; text
// ends at the closing bracket. The permission to add is worked out once, before the loop, because
// the first field added makes the table nonempty.
SbBool SoFieldData::readFieldDescriptions(SoInput* in, SoFieldContainer* container,
                                          int numDescriptions) const {
    // Only a container whose fields come from the file has a table of its
    // own; a class's shared table is never filled from a file.
    SbBool addToTable = getNumFields() == 0 && !container->getIsBuiltIn();
    if (in->isBinary()) {
        if (numDescriptions < 0) return FALSE;
        for (int i = 0; i < numDescriptions; ++i) {
            SbName typeName, fieldName;
            if (!in->read(typeName, TRUE) || !in->read(fieldName, TRUE)) return FALSE;
            if (addToTable && !addDescribedField(in, container, typeName, fieldName)) return FALSE;
        }
        return TRUE;
    }
    char c = 0;
    if (!in->read(c)) return FALSE;
    // The character goes back so that the caller finds the input as it was.
    if (c != '[') {
        in->putBack(c);
        return FALSE;
    }
    for (;;) {
        if (!in->read(c)) return FALSE;
        if (c == ']') return TRUE;
        in->putBack(c);
        SbName typeName, fieldName;
        if (!in->read(typeName, TRUE) || !in->read(fieldName, TRUE)) return FALSE;
        if (addToTable && !addDescribedField(in, container, typeName, fieldName)) return FALSE;
    }
}

// Creates a field of the described type and enters it in the table. Abstract types and types that
// are not fields are refused before anything is created, since the result is cast to SoField.
SbBool SoFieldData::addDescribedField(SoInput* in, SoFieldContainer* container,
                                      const SbName& typeName, const SbName& fieldName) const {
    SoType type = SoType::fromName(typeName);
    if (type.isBad() || !type.isDerivedFrom(SoField::getClassTypeId()) ||
        !type.canCreateInstance()) {
        SoReadError::post(in, "Unknown field type \"%s\"", typeName.getString());
        return FALSE;
    }
    // A second field of one name could never be read or written by name.
    for (int i = 0; i < getNumFields(); ++i) {
        if (getFieldName(i) == fieldName) {
            SoReadError::post(in, "Field \"%s\" described twice", fieldName.getString());
            return FALSE;
        }
    }
    auto* field = static_cast<SoField*>(type.createInstance());
    if (field == nullptr) return FALSE;
    field->setContainer(container);
    // The container owns the table being filled (see readFieldDescriptions).
    const_cast<SoFieldData*>(this)->addField(container, fieldName.getString(), field);
    return TRUE;
}

namespace {

// A container whose fields come from a file describes and writes all of
// them, so that every declared field survives a round trip.
bool belongsInFile(const SoFieldContainer* container, const SoField* field) {
    return !container->getIsBuiltIn() || field->shouldWrite();
}

}  // namespace

// Runs once for each output stage. The counting pass sends the fields through their own write so
// that they can count what they refer to, and returns before any count or description is written.
void SoFieldData::write(SoOutput* out, const SoFieldContainer* container) const {
    const int count = getNumFields();
    if (out->getStage() == SoOutput::COUNT_REFS) {
        for (int i = 0; i < count; ++i) {
            SoField* field = getField(container, i);
            if (belongsInFile(container, field)) field->write(out, getFieldName(i));
        }
        return;
    }
    if (out->isBinary()) {
        // The count precedes the fields, so it is found beforehand with the same test that later
        // selects them.
        int numToWrite = 0;
        for (int i = 0; i < count; ++i)
            if (belongsInFile(container, getField(container, i))) ++numToWrite;
        // A container that is not built in sets the flag bit that read() looks for: three fields
        // give 3 | 0x4000, which is 0x4003.
        if (container->getIsBuiltIn())
            out->write(static_cast<uint16_t>(numToWrite));
        else
            out->write(static_cast<int32_t>(numToWrite | 0x4000));
    }
    if (!container->getIsBuiltIn()) writeFieldDescriptions(out, container);

    SoVRMLHooks& hooks = SoVRMLHooks::get();
    for (int i = 0; i < count; ++i) {
        SoField* field = getField(container, i);
        if (hooks.writeIS != nullptr) {
            // An IS reference that stands for the value replaces it. If the hook writes one that
            // does not, the value is still written below.
            bool mapsValue = false;
            if (hooks.writeIS(out, field, getFieldName(i), nullptr, mapsValue) && mapsValue)
                continue;
        }
        if (belongsInFile(container, field)) field->write(out, getFieldName(i));
    }
}

void SoFieldData::writeFieldDescriptions(SoOutput* out, const SoFieldContainer* container) const {
    const int count = getNumFields();
    if (out->isBinary()) {
        for (int i = 0; i < count; ++i) {
            SoField* field = getField(container, i);
            if (!belongsInFile(container, field)) continue;
            out->write(field->getTypeId().getName().getString());
            out->write(getFieldName(i).getString());
        }
        return;
    }
    out->indent();
    // Either word is accepted by read(), which does not check it against the kind of container.
    out->write(container->isOfType(SoNode::getClassTypeId()) ? "fields" : "inputs");
    out->write(" [ ");
    out->incrementIndent(2);
    int commas = 0;
    for (int i = 0; i < count; ++i) {
        SoField* field = getField(container, i);
        if (!belongsInFile(container, field)) continue;
        out->write(field->getTypeId().getName().getString());
        out->write(' ');
        out->write(getFieldName(i).getString());
        // No comma follows the last item. Comparing with count - 1 works because this method is
        // called for containers that are not built in, whose fields all pass belongsInFile.
        if (i == count - 1) continue;
        out->write(',');
        // Starts a new line after every fourth comma, so six fields give a line of four and a line
        // of two.
        if (++commas % 4 == 0) {
            out->write('\n');
            out->indent();
        } else {
            out->write(' ');
        }
    }
    out->write(" ]\n");
    out->decrementIndent(2);
}

// Compares fields by position, each through its own container's table. Names are not compared, and
// differing field counts settle the answer at once.
SbBool SoFieldData::isSame(const SoFieldContainer* c1, const SoFieldContainer* c2) const {
    const SoFieldData* other = c2->getFieldData();
    if (other == nullptr || other->getNumFields() != getNumFields()) return FALSE;
    for (int i = 0; i < getNumFields(); ++i)
        if (!getField(c1, i)->isSame(*other->getField(c2, i))) return FALSE;
    return TRUE;
}

// Copies values, flags and, on request, connections between fields at the same index. This table
// must describe the target; the source uses its own, and if the lengths differ the surplus fields
// are left untouched.
void SoFieldData::overlay(SoFieldContainer* to, const SoFieldContainer* from,
                          SbBool copyConnections) const {
    const SoFieldData* fromData = from->getFieldData();
    if (fromData == nullptr) return;
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    const int count =
        fromData->getNumFields() < getNumFields() ? fromData->getNumFields() : getNumFields();
    for (int i = 0; i < count; ++i) {
        SoField* toField = getField(to, i);
        const SoField* fromField = fromData->getField(from, i);
        // Two fields that both hold their defaults need no copying. The flags are set after this
        // step so that they end up as in the source, whatever the copy did to them.
        if (!toField->isDefault() || !fromField->isDefault()) toField->copyFrom(*fromField);
        toField->setIgnored(fromField->isIgnored());
        toField->setDefault(fromField->isDefault());
        toField->enableNotify(fromField->isNotifyEnabled());
        toField->fixCopy(copyConnections);

        if (!fromField->isConnected() || !copyConnections) continue;
        if (isVRMLNode(from) && hooks.shouldCopyFieldConnection != nullptr &&
            !hooks.shouldCopyFieldConnection(from, fromField))
            continue;
        // The target stays quiet while it is being connected; the saved state is then restored,
        // not simply switched on.
        SbBool notifying = toField->enableNotify(FALSE);
        toField->copyConnection(fromField);
        toField->enableNotify(notifying);
        SoEngineOutput* output;
        if (toField->isConnectedFromEngine() && toField->getConnectedEngine(output)) {
            SoEngine* engine = output->getContainer();
            if (!engine->isOfType(SoFieldConverter::getClassTypeId())) engine->evaluateWrapper();
        }
    }
}

// Builds new fields in the target, where overlay() fills existing ones. The entries are offsets
// from "to", so this table must be that container's own.
void SoFieldData::addCopiesOf(SoFieldContainer* to, const SoFieldContainer* from,
                              SbBool copyConnections) {
    const SoFieldData* fromData = from->getFieldData();
    for (int i = 0; fromData != nullptr && i < fromData->getNumFields(); ++i) {
        SoField* sourceField = fromData->getField(from, i);
        auto* field = static_cast<SoField*>(sourceField->getTypeId().createInstance());
        // A type that cannot be instantiated is skipped, so later fields may sit at a lower index
        // than in the source.
        if (field == nullptr) continue;
        field->enableNotify(FALSE);
        field->setContainer(to);
        addField(to, fromData->getFieldName(i).getString(), field);
        field->copyFrom(*sourceField);
        field->setIgnored(sourceField->isIgnored());
        field->setDefault(sourceField->isDefault());
        field->fixCopy(copyConnections);
        if (sourceField->isConnected() && copyConnections) field->copyConnection(sourceField);
    }
}
