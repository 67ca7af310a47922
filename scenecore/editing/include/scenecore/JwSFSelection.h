#pragma once
// A field pointing at a selection of the edited world; never read from or
// written to files.

#include <scenecore/SoSubField.h>

class JwSelection;

class JwSFSelection : public SoSField {
    SO_SFIELD_HEADER(JwSFSelection, JwSelection*, JwSelection*);
};
