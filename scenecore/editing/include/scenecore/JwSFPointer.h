#pragma once
// A field holding an untyped pointer for the editor's own bookkeeping. A
// pointer read from a file means nothing in this process, so reading keeps
// the number's place in the file but stores null.

#include <scenecore/SoSubField.h>

class JwSFPointer : public SoSField {
    SO_SFIELD_HEADER(JwSFPointer, void*, void*);
};
