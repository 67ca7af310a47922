#include <scenecore/JwSFField.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/ZvDB.h>

SO_SFIELD_REQUIRED_SOURCE(JwSFField)

void JwSFField::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId =
        SoType::createType(SoSField::getClassTypeId(), "SFField", &JwSFField::createInstance);
}

JwSFField::JwSFField() : value(nullptr) {}

JwSFField::~JwSFField() {
    prepareForDestruction();
    SoField* old = value;
    value = nullptr;
    if (old != nullptr) ZvDB::unrefField(old);
}

void JwSFField::setValue(SoField* newValue) {
    // Reference the new field first: it may be the one already held.
    if (newValue != nullptr) ZvDB::refField(newValue);
    SoField* old = value;
    value = newValue;
    if (old != nullptr) ZvDB::unrefField(old);
    valueChanged(TRUE);
}

int JwSFField::operator==(const JwSFField& field) const { return getValue() == field.getValue(); }

SbBool JwSFField::readValue(SoInput* in) {
    SbName name;
    if (!in->read(name)) {
        setValue(nullptr);
        return FALSE;
    }
    if (name == "NULL") setValue(nullptr);
    return TRUE;
}

void JwSFField::writeValue(SoOutput* out) const {
    if (value == nullptr) {
        out->write("NULL");
        return;
    }
    SbString text("field '");
    SoFieldContainer* container = value->getContainer();
    if (container == nullptr) {
        text += "(no container)";
    } else {
        SbName name;
        text += container->getFieldName(value, name) ? name.getString() : "(not in field data)";
        SbString valueText;
        value->get(valueText);
        text += "', value = '";
        text += valueText;
        text += "'";
    }
    out->write(text);
}
