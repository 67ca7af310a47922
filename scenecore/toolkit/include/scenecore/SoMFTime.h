#pragma once
// List field of times, written as seconds.

#include <scenecore/SbTime.h>
#include <scenecore/SoSubField.h>

class SoMFTime : public SoMField {
    SO_MFIELD_HEADER(SoMFTime, SbTime, const SbTime&)
};
