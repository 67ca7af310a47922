#include <scenecore/JwSFSelection.h>

SO_SFIELD_SOURCE(JwSFSelection, JwSelection*, JwSelection*)

void JwSFSelection::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId = SoType::createType(SoSField::getClassTypeId(), "SFSelection",
                                     &JwSFSelection::createInstance);
}

SbBool JwSFSelection::readValue(SoInput*) { return TRUE; }

void JwSFSelection::writeValue(SoOutput*) const {}
