#pragma once
// A field whose value is another field of some node: an undo item remembers
// through it which field it restores. The referenced field (and its node) is
// kept alive while held. Its text form is descriptive and is not read back.

#include <scenecore/SoSubField.h>

class JwSFField : public SoSField {
    SO_SFIELD_REQUIRED_HEADER(JwSFField);
    SO_SFIELD_CONSTRUCTOR_HEADER(JwSFField);
    SO_SFIELD_VALUE_HEADER(JwSFField, SoField*, SoField*);
};
