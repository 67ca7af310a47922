#include <scenecore/SoSFTrigger.h>

SoType SoSFTrigger::classTypeId = SoType::badType();

SO_FIELD_INIT_CLASS(SoSFTrigger, SoSField)
SO_SFIELD_CONSTRUCTOR_SOURCE(SoSFTrigger)

void* SoSFTrigger::createInstance() { return new SoSFTrigger; }

void SoSFTrigger::copyFrom(const SoField&) { touch(); }

SbBool SoSFTrigger::isSame(const SoField& field) const { return field.getTypeId() == getTypeId(); }

const SoSFTrigger& SoSFTrigger::operator=(const SoSFTrigger&) {
    touch();
    return *this;
}

void SoSFTrigger::touch() { SoField::startNotify(); }

void SoSFTrigger::startNotify() {
    // Changes other than a touch reach neither container nor auditors.
    SoFieldContainer* container = getContainer();
    SbBool notifying = isNotifyEnabled();
    setContainer(nullptr);
    enableNotify(notifying);
    SoField::startNotify();
    setContainer(container);
}

void SoSFTrigger::notify(SoNotList* list) {
    SoField::notify(list);
    // A trigger never stays stale, so the next event gets through.
    evaluate();
}

SbBool SoSFTrigger::readValue(SoInput*) { return TRUE; }

void SoSFTrigger::writeValue(SoOutput*) const {}
