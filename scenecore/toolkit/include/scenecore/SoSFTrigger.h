#pragma once
// Field that carries no value, only the event of being touched. Touching it
// notifies its container and auditors; reading, connecting or ignoring it
// does not, and it is never written as a value.

#include <scenecore/SoSubField.h>

class SoSFTrigger : public SoSField {
    SO_SFIELD_REQUIRED_HEADER(SoSFTrigger)
    SO_SFIELD_CONSTRUCTOR_HEADER(SoSFTrigger)

public:
    // Same as touch().
    void setValue() { touch(); }
    void getValue() const {}
    int operator==(const SoSFTrigger&) const { return TRUE; }
    int operator!=(const SoSFTrigger&) const { return FALSE; }

    void touch() override;
    void startNotify() override;
    void notify(SoNotList* list) override;

protected:
    SbBool readValue(SoInput* in) override;
    void writeValue(SoOutput* out) const override;
};
