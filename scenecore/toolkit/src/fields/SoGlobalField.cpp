/*
 * Keeps a process-wide registry of fields that are found by name, each wrapped in a container of
 * its own. The wrapper's field table has a single entry, which holds both the name and the value,
 * so renaming means building a new table. create() and read() go through the registry, which keeps
 * a reference to each global field entered by create(). In a file the type comes first, then the
 * name with the value.
 */
#include <scenecore/SoGlobalField.h>

#include <scenecore/SbDict.h>
#include <scenecore/SoError.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>

SoType SoGlobalField::classTypeId = SoType::badType();

SbDict& SoGlobalField::nameDict() {
    // Global fields live until the process ends, and so does their registry.
    static SbDict* dict = new SbDict(20);
    return *dict;
}

void SoGlobalField::initClass() {
    classTypeId = SoType::createType(SoFieldContainer::getClassTypeId(), "GlobalField");
    nameDict();
}

// Takes over the field, which the destructor deletes. The constructor enters itself in the
// registry but does not take the registry's reference; create() does that.
SoGlobalField::SoGlobalField(const SbName& name, SoField* field)
    : value_(field), fieldData_(new SoFieldData) {
    type_.setValue(field->getTypeId().getName());
    field->setContainer(this);
    field->setDefault(FALSE);  // the value is always written
    nameDict().enter(SbDict::keyOf(name.getString()), this);
    fieldData_->addField(this, name.getString(), field);
}

SoGlobalField::~SoGlobalField() {
    // The name lives in fieldData_, so it must be fetched before that is deleted.
    SbName name = getName();
    void* registered;
    // Another global field may have taken this name through changeName() while this one was still
    // referenced, and its entry must stay.
    if (nameDict().find(SbDict::keyOf(name.getString()), registered) && registered == this)
        nameDict().remove(SbDict::keyOf(name.getString()));
    delete value_;
    delete fieldData_;
}

SbName SoGlobalField::getName() const { return fieldData_->getFieldName(0); }

SoGlobalField* SoGlobalField::find(const SbName& name) {
    void* global;
    if (nameDict().find(SbDict::keyOf(name.getString()), global))
        return static_cast<SoGlobalField*>(global);
    return nullptr;
}

// Returns the existing global field if its type is the requested one or derived from it. A
// conflict of types returns null without setting alreadyExists, so callers must test the result
// first.
SoGlobalField* SoGlobalField::create(const SbName& name, SoType type, SbBool& alreadyExists) {
    if (SoGlobalField* existing = find(name)) {
        SoType existingType = SoType::fromName(existing->type_.getValue());
        if (existingType.isDerivedFrom(type)) {
            alreadyExists = TRUE;
            return existing;
        }
        SoDebugError::post("SoGlobalField::create", "Global field %s has two types (%s, %s)",
                           name.getString(), existing->type_.getValue().getString(),
                           type.getName().getString());
        return nullptr;
    }
    alreadyExists = FALSE;
    if (!type.isDerivedFrom(SoField::getClassTypeId())) {
        SoDebugError::post("SoGlobalField::create", "(field %s) Type %s is not a field type",
                           name.getString(), type.getName().getString());
        return nullptr;
    }
    auto* field = type.canCreateInstance() ? static_cast<SoField*>(type.createInstance()) : nullptr;
    if (field == nullptr) {
        SoDebugError::post("SoGlobalField::create", "Cannot create field %s of type %s",
                           name.getString(), type.getName().getString());
        return nullptr;
    }
    auto* global = new SoGlobalField(name, field);
    global->ref();  // the registry's reference
    return global;
}

// Null means that the field was null or the name is taken; the field then still belongs to the
// caller.
SoGlobalField* SoGlobalField::create(const SbName& name, SoField* field) {
    if (field == nullptr || find(name) != nullptr) return nullptr;
    auto* global = new SoGlobalField(name, field);
    global->ref();  // the registry's reference
    return global;
}

void SoGlobalField::changeName(const SbName& newName) {
    SbName oldName = getName();
    nameDict().remove(SbDict::keyOf(oldName.getString()));
    delete fieldData_;
    fieldData_ = new SoFieldData;
    fieldData_->addField(this, newName.getString(), value_);
    // Renaming "a" to "b" displaces an existing "b". It loses its entry and the registry's
    // reference, but lives on while others hold references to it.
    if (SoGlobalField* other = find(newName)) {
        nameDict().remove(SbDict::keyOf(newName.getString()));
        other->unref();
    }
    nameDict().enter(SbDict::keyOf(newName.getString()), this);
}

// The flag passed in is ignored, so every reference is counted in the same way.
void SoGlobalField::addWriteReference(SoOutput* out, bool) {
    SoFieldContainer::addWriteReference(out, false);
}

void SoGlobalField::writeInstance(SoOutput* out) {
    if (out->getStage() == SoOutput::COUNT_REFS) {
        addWriteReference(out, false);
        return;
    }
    // A true result means that nothing more is to be written for this instance.
    if (writeHeader(out, FALSE, FALSE)) return;
    // read() expects the type before the name, because it needs the type to create the field that
    // parses the value.
    type_.write(out, "type");
    value_->write(out, getName());
    writeFooter(out);
}

// Returns null if any part cannot be read. A new global field takes its value from the input.
SoGlobalField* SoGlobalField::read(SoInput* in) {
    SbName keyword;
    if (!in->read(keyword, TRUE) || keyword != "type") return nullptr;
    SoSFName typeField;
    if (!typeField.read(in, "type")) return nullptr;
    SoType type = SoType::fromName(typeField.getValue());
    if (type.isBad() || !type.isDerivedFrom(SoField::getClassTypeId())) {
        SoReadError::post(in, "\"%s\" is not a type of field", typeField.getValue().getString());
        return nullptr;
    }
    SbName name;
    if (!in->read(name)) return nullptr;
    SbBool alreadyExists;
    SoGlobalField* global = create(name, type, alreadyExists);
    if (global == nullptr) return nullptr;
    if (!alreadyExists) {
        if (!global->value_->read(in, name)) {
            // Drops the registry's reference, so a global field with no other holder is deleted
            // and its name becomes free again.
            global->unref();
            return nullptr;
        }
        return global;
    }
    // An existing global field keeps its value.
    auto* scratch = static_cast<SoField*>(type.createInstance());
    if (scratch == nullptr) return nullptr;
    scratch->setContainer(global);
    // The value still has to be parsed to move the input past it. Notification is off so that this
    // throwaway field does not report changes to the global field.
    scratch->enableNotify(FALSE);
    SbBool ok = scratch->read(in, name);
    // Reading may have connected the field, so the connection is cut before it is deleted.
    scratch->disconnect();
    delete scratch;
    return ok ? global : nullptr;
}
