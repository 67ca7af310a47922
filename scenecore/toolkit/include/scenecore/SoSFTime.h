#pragma once
// Field holding one time, written as seconds.

#include <scenecore/SbTime.h>
#include <scenecore/SoSubField.h>

class SoSFTime : public SoSField {
    SO_SFIELD_HEADER(SoSFTime, SbTime, const SbTime&)

public:
};
